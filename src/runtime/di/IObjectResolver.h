#pragma once
// Resolves services from a container scope.
//
// Resolve<T>() gives the last registration of T, created or reused under its
// lifetime. ResolveAll<T>() gives every registration of T, in registration
// order (those of enclosing scopes first). Resolving a type that is not
// registered, or one whose construction needs itself, throws
// InvalidOperationException naming the types involved; an error raised while
// building a service (a failing constructor or factory) reaches the caller
// unchanged, and nothing is kept of the failed instance.
//
// Threads: safe from any thread; resolutions are serialized per container, so
// a constructor or factory must not wait for another thread that resolves.

#include <memory>
#include <vector>

#include "runtime/TypeRegistry.h"

namespace Runtime::DI {

class IObjectResolver {
public:
    virtual ~IObjectResolver() = default;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveService(TypeOf<T>()));
    }

    // False, with `service` emptied, when T is not registered. A registered
    // factory that gives nothing answers true with an empty `service`.
    template <class T>
    bool TryResolve(std::shared_ptr<T>& service) {
        std::shared_ptr<void> instance;
        bool found = TryResolveService(TypeOf<T>(), instance);
        service = std::static_pointer_cast<T>(std::move(instance));
        return found;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> services;
        for (auto& instance : ResolveAllServices(TypeOf<T>())) {
            services.push_back(std::static_pointer_cast<T>(std::move(instance)));
        }
        return services;
    }

    // The type-erased forms: each pointer points at an object of `service`.
    virtual std::shared_ptr<void> ResolveService(const TypeInfo& service) = 0;
    virtual bool TryResolveService(const TypeInfo& service, std::shared_ptr<void>& instance) = 0;
    virtual std::vector<std::shared_ptr<void>> ResolveAllServices(const TypeInfo& service) = 0;
};

}  // namespace Runtime::DI
