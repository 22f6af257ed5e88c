#pragma once
// The validation context of the events the device schedules itself: it
// serves the validators a fixed list of objects, handed over at construction.
// Resolve<T> answers the first object, in list order, that is a T: its class
// is T or names T among its declared Interfaces (the container's
// convention). A T that no object is raises InvalidOperationException "Could
// not resolve type <full name of T>. Pass it to LocalValidationContext
// constructor."
//
// Fixed after construction; one thread at a time.

#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "server/model/common/ValidationResult.h"

namespace Brask::Tezra::Code::System {

class LocalValidationContext final : public GameServer::Common::Validation::IValidationContext {
public:
    // One object the context serves, seen as its class and as each interface it declares.
    class Object {
    public:
        template <class T>
        Object(std::shared_ptr<T> object) : m_object(std::move(object)), m_viewAs(&ViewAs<T>) {}  // NOLINT: implicit

        std::shared_ptr<void> As(const std::type_info& type) const { return m_viewAs(m_object, std::type_index(type)); }

    private:
        template <class T, class = void>
        struct Declared {
            using Interfaces = std::tuple<>;
        };
        template <class T>
        struct Declared<T, std::void_t<typename T::Interfaces>> {
            using Interfaces = typename T::Interfaces;
        };

        template <class T>
        static std::shared_ptr<void> ViewAs(const std::shared_ptr<void>& object, std::type_index type) {
            T* self = static_cast<T*>(object.get());
            if (type == std::type_index(typeid(T))) return object;
            return [&]<class... I>(std::tuple<I...>*) {
                std::shared_ptr<void> view;
                ((view == nullptr && type == std::type_index(typeid(I))
                      ? void(view = std::shared_ptr<void>(object, static_cast<I*>(self)))
                      : void()),
                 ...);
                return view;
            }(static_cast<typename Declared<T>::Interfaces*>(nullptr));
        }

        std::shared_ptr<void> m_object;
        std::shared_ptr<void> (*m_viewAs)(const std::shared_ptr<void>&, std::type_index);
    };

    explicit LocalValidationContext(std::vector<Object> resolvedTypeObjects)
        : m_resolvedTypeObjects(std::move(resolvedTypeObjects)) {}

protected:
    std::shared_ptr<void> ResolveService(const std::type_info& type) override;

private:
    std::vector<Object> m_resolvedTypeObjects;
};

}  // namespace Brask::Tezra::Code::System
