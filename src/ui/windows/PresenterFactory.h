#pragma once
// Presenters of the window framework's views. The binding provider finds the
// presenter type bound to a view: the first of the program's loaded types, in
// load order, whose BindToViewAttribute names an interface the view
// implements (the search runs again on every call). The factory calls the
// presenter's constructor, filling each parameter with the view when the view
// is an instance of the parameter's type, else with the container's instance.
// Only the constructor choice is cached, per presenter type, for the
// factory's life.
//
// A presenter is not kept here: whoever creates it keeps it (the navigator
// keeps a window's presenters until the window closes).
//
// Main thread only.

#include <memory>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/reflection/TypeProvider.h"
#include "runtime/di/IObjectResolver.h"
#include "ui/windows/BindToViewAttribute.h"

namespace Brask::Tezra::UI::Windows {

struct PresenterBinding {
    const Runtime::TypeInfo* PresenterType = nullptr;
    std::type_index ViewType = typeid(void);
};

class PresenterBindingProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Commons::System::ITypeProvider>>;

    explicit PresenterBindingProvider(std::shared_ptr<Commons::System::ITypeProvider> typeProvider);
    virtual ~PresenterBindingProvider() = default;

    // False, with an empty binding, when no loaded type is bound to the view.
    virtual bool TryGet(IView& view, PresenterBinding& binding);

private:
    std::shared_ptr<Commons::System::ITypeProvider> m_typeProvider;
};

class PresenterFactory {
public:
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&, std::shared_ptr<PresenterBindingProvider>>;

    PresenterFactory(Runtime::DI::IObjectResolver& objectResolver,
                     std::shared_ptr<PresenterBindingProvider> presenterBindingProvider);
    virtual ~PresenterFactory() = default;

    // The new presenter of the view. InvalidOperationException "No presenter
    // binding found for view type {0}" when none is bound; whatever resolving
    // a parameter or the constructor throws.
    virtual std::shared_ptr<void> Create(IView& view);
    std::shared_ptr<void> Create(IView& view, const Runtime::TypeInfo& presenterType);

    // InvalidOperationException when the type declares no presenter constructor.
    const PresenterConstructorMetadata& GetConstructorMetadata(const Runtime::TypeInfo& presenterType);
    std::vector<std::shared_ptr<void>> ResolveParameters(IView& view, const PresenterConstructorMetadata& metadata);
    std::shared_ptr<void> ResolveParameter(const Runtime::TypeInfo& type);

private:
    std::unordered_map<const Runtime::TypeInfo*, PresenterConstructorMetadata> m_presenterConstructors;
    Runtime::DI::IObjectResolver& m_objectResolver;
    std::shared_ptr<PresenterBindingProvider> m_presenterBindingProvider;
};

}  // namespace Brask::Tezra::UI::Windows
