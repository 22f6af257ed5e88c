#pragma once
// Binds a presenter class to the view interface it presents, and declares the
// constructor the presenter factory calls. A presenter describes itself:
//
//     class HomePresenter {
//     public:
//         using Dependencies = std::tuple<std::shared_ptr<IHomeWindow>, std::shared_ptr<IServerTime>>;
//         HomePresenter(std::shared_ptr<IHomeWindow> window, std::shared_ptr<IServerTime> serverTime);
//         static void DescribeType(Runtime::TypeDescription<HomePresenter>& type) {
//             BindToView<IHomeWindow>(type);
//         }
//     };
//
// and its feature loads the presenter type into the program's loaded types
// (Commons::Reflection::LoadedTypes), whose order decides which binding wins.
// Each constructor parameter is a std::shared_ptr<T>: the view itself when it
// is a T, else the container's T. A view handed in that way does not own the
// view (a scene component): the presenter may use it while the view lives.

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/TypeRegistry.h"
#include "ui/windows/IView.h"

namespace Brask::Tezra::UI::Windows {

class BindToViewAttribute final : public Runtime::Annotation {
public:
    using ViewCheck = bool (*)(IView& view);

    // ArgumentException for "viewType" when it is not an interface (an
    // abstract class) or does not derive from IView.
    BindToViewAttribute(const Runtime::TypeInfo& viewType, bool isInterface, bool extendsView,
                        ViewCheck isImplementedBy);

    template <class TView>
    static BindToViewAttribute Of() {
        return BindToViewAttribute(Runtime::TypeOf<TView>(), std::is_abstract_v<TView>, std::is_base_of_v<IView, TView>,
                                   &Implements<TView>);
    }

    const Runtime::TypeInfo& ViewType() const noexcept { return *m_viewType; }
    // Whether the view is an instance of ViewType().
    bool IsImplementedBy(IView& view) const { return m_isImplementedBy(view); }

private:
    template <class TView>
    static bool Implements(IView& view) {
        if constexpr (std::is_polymorphic_v<TView>) {
            return dynamic_cast<TView*>(&view) != nullptr;
        } else {
            return false;
        }
    }

    const Runtime::TypeInfo* m_viewType;
    ViewCheck m_isImplementedBy;
};

// One parameter of a presenter's constructor.
struct PresenterParameter {
    const Runtime::TypeInfo* Type = nullptr;
    // The view as this parameter (sharing no ownership), or empty when the
    // view is not one.
    std::shared_ptr<void> (*FromView)(IView& view) = nullptr;
};

// The constructor the factory calls and its parameters in declaration order.
struct PresenterConstructorMetadata {
    std::shared_ptr<void> (*Info)(const std::vector<std::shared_ptr<void>>& arguments) = nullptr;
    std::vector<PresenterParameter> Parameters;
};

namespace Detail {

template <class P>
struct PresenterArgument {
    static_assert(sizeof(P) == 0, "a presenter's constructor parameter is a std::shared_ptr<T>");
};
template <class T>
struct PresenterArgument<std::shared_ptr<T>> {
    static std::shared_ptr<void> FromView(IView& view) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* typed = dynamic_cast<T*>(&view)) return std::shared_ptr<void>(std::shared_ptr<void>(), typed);
        }
        return nullptr;
    }
    static PresenterParameter Describe() { return {&Runtime::TypeOf<T>(), &FromView}; }
    static std::shared_ptr<T> Take(const std::shared_ptr<void>& argument) {
        return std::static_pointer_cast<T>(argument);
    }
};

template <class TPresenter, class Tuple>
struct PresenterConstructorOf;
template <class TPresenter, class... P>
struct PresenterConstructorOf<TPresenter, std::tuple<P...>> {
    static std::shared_ptr<void> Invoke(const std::vector<std::shared_ptr<void>>& arguments) {
        return Call(arguments, std::index_sequence_for<P...>());
    }
    template <size_t... I>
    static std::shared_ptr<void> Call(const std::vector<std::shared_ptr<void>>& arguments, std::index_sequence<I...>) {
        return std::make_shared<TPresenter>(PresenterArgument<P>::Take(arguments[I])...);
    }
    static PresenterConstructorMetadata Describe() {
        return {&Invoke, std::vector<PresenterParameter>{PresenterArgument<P>::Describe()...}};
    }
};

template <class T, class = void>
struct PresenterDependencies {
    using Type = std::tuple<>;
};
template <class T>
struct PresenterDependencies<T, std::void_t<typename T::Dependencies>> {
    using Type = typename T::Dependencies;
};

}  // namespace Detail

// The annotation that carries a presenter's constructor: the one its
// `Dependencies` tuple lists (none: the default constructor).
class PresenterConstructor final : public Runtime::Annotation {
public:
    explicit PresenterConstructor(PresenterConstructorMetadata metadata) : m_metadata(std::move(metadata)) {}
    const PresenterConstructorMetadata& Metadata() const noexcept { return m_metadata; }

    template <class TPresenter>
    static PresenterConstructor Of() {
        using Dependencies = typename Detail::PresenterDependencies<TPresenter>::Type;
        return PresenterConstructor(Detail::PresenterConstructorOf<TPresenter, Dependencies>::Describe());
    }

private:
    PresenterConstructorMetadata m_metadata;
};

// Binds TPresenter to TView: both annotations, from the presenter's DescribeType.
template <class TView, class TPresenter>
void BindToView(Runtime::TypeDescription<TPresenter>& type) {
    type.Annotate(BindToViewAttribute::Of<TView>());
    type.Annotate(PresenterConstructor::Of<TPresenter>());
}

}  // namespace Brask::Tezra::UI::Windows
