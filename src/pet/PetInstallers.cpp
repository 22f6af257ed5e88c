#include "pet/PetInstallers.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "pet/HatchlingAdapter.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Hatchling::Wirework {

namespace {
// Resolves the service at each call; null while no installer registered it, and once the
// container is gone.
template <class T>
std::function<std::shared_ptr<T>()> ResolveEachTime(Runtime::DI::IObjectResolver& resolver) {
    auto* scope = dynamic_cast<Runtime::DI::LifetimeScope*>(&resolver);
    std::weak_ptr<Runtime::DI::LifetimeScope> container =
        scope ? scope->weak_from_this() : std::weak_ptr<Runtime::DI::LifetimeScope>();
    return [container] {
        std::shared_ptr<T> service;
        if (auto alive = container.lock()) alive->TryResolve(service);
        return service;
    };
}
}  // namespace

void HatchlingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The pet and food controllers come with the hatchling pet; until then the adapter finds
    // neither, so a claim answers false and a daily check ends at once.
    builder
        .Register<HatchlingAdapter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<HatchlingAdapter>(ResolveEachTime<Hatchlings::IHatchlingController>(resolver),
                                                          ResolveEachTime<IFoodClaims>(resolver),
                                                          resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<IHatchlingAdapter>();
}

}  // namespace Brask::Tezra::Hatchling::Wirework
