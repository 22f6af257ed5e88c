#include "progression/ProgressionInstallers.h"

#include <memory>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "progression/infinite_hearts/InfiniteHeartController.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Progression::Wirework {

namespace {

template <class T>
std::shared_ptr<T> OptionalService(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

// All transient: the controller keeps its state in the player document, so instances are
// interchangeable. A missing analytics service reports nothing.
void InfiniteHeartInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder.Register<InfiniteHeartDataProvider>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<InfiniteHeartDataStorageProvider>(Lifetime::Transient).AsImplementedInterfaces();
    builder
        .Register<InfiniteHeartController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<InfiniteHeartController>(
                    resolver.Resolve<IInfiniteHeartDataProvider>(),
                    resolver.Resolve<IInfiniteHeartDataStorageProvider>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>(),
                    OptionalService<Analytics::IAnalyticsLogger>(resolver),
                    OptionalService<Analytics::IPlayerStateAnalytics>(resolver),
                    OptionalService<Analytics::ISessionAnalytics>(resolver));
            },
            Lifetime::Transient)
        .AsSelf()
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Progression::Wirework
