#pragma once
// The bridge from code that the container does not build to the application's
// root container scope. The composition root tells it the root scope once the
// scope is built; until then, and once that scope has been disposed or
// destroyed, every resolution answers false.
//
// Ownership: only a weak reference to the scope is kept, so the resolver never
// keeps a torn-down container alive.
//
// Threads: any thread. Resolution runs outside the resolver's own lock, so a
// service built on the way may itself read the locator.

#include <memory>

#include "runtime/TypeRegistry.h"
#include "runtime/di/Fwd.h"

namespace Brask::Tezra::Commons::ServiceLocator {

class WireworkStaticResolver {
public:
    WireworkStaticResolver() = delete;

    // Replaces the scope that resolutions ask; null forgets it.
    static void SetRootScope(const std::shared_ptr<Runtime::DI::LifetimeScope>& scope);
    // The scope in force: null when none was given, or when it has been
    // disposed or destroyed since.
    static std::shared_ptr<Runtime::DI::LifetimeScope> RootScope();

    // True, with the instance in `service` (made or reused under its
    // registration's lifetime), when the root scope registers T; false, with
    // `service` emptied, when it does not or when there is no root scope. An
    // error raised while building the service reaches the caller unchanged.
    template <class T>
    static bool TryResolve(std::shared_ptr<T>& service) {
        std::shared_ptr<void> instance;
        bool found = TryResolveService(Runtime::TypeOf<T>(), instance);
        service = std::static_pointer_cast<T>(std::move(instance));
        return found;
    }

    // The type-erased form: `instance` points at an object of `service`.
    static bool TryResolveService(const Runtime::TypeInfo& service, std::shared_ptr<void>& instance);
};

}  // namespace Brask::Tezra::Commons::ServiceLocator
