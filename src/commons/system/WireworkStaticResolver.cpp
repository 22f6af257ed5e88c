/*
 * Holds one process-wide weak reference to a container scope and forwards type-erased lookups to
 * it. SetRootScope and RootScope touch the reference only under the mutex; TryResolveService works
 * on the strong pointer RootScope gives.
 */
#include "commons/system/WireworkStaticResolver.h"

#include <mutex>

#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Commons::ServiceLocator {

namespace {

std::mutex s_mutex;
std::weak_ptr<Runtime::DI::LifetimeScope> s_lifetimeScope;

}  // namespace

void WireworkStaticResolver::SetRootScope(const std::shared_ptr<Runtime::DI::LifetimeScope>& scope) {
    std::lock_guard lock(s_mutex);
    s_lifetimeScope = scope;
}

std::shared_ptr<Runtime::DI::LifetimeScope> WireworkStaticResolver::RootScope() {
    std::shared_ptr<Runtime::DI::LifetimeScope> scope;
    {
        std::lock_guard lock(s_mutex);
        scope = s_lifetimeScope.lock();
    }
    // A scope can be disposed while somebody still owns it, so a successful lock() alone does not
    // prove it usable.
    if (scope && scope->IsDisposed()) return nullptr;
    return scope;
}

bool WireworkStaticResolver::TryResolveService(const Runtime::TypeInfo& service, std::shared_ptr<void>& instance) {
    instance.reset();
    // This local pointer keeps the scope object from being destroyed while the lookup runs.
    std::shared_ptr<Runtime::DI::LifetimeScope> scope = RootScope();
    if (!scope) return false;
    return scope->TryResolveService(service, instance);
}

}  // namespace Brask::Tezra::Commons::ServiceLocator
