#include "progression/ProgressionInstallers.h"

#include <memory>
#include <tuple>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "progression/infinite_hearts/InfiniteHeartController.h"
#include "progression/infinite_hearts/InfiniteHeartIcon.h"
#include "runtime/di/EntryPoints.h"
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

// The map's and home screen's buttons find the icon factory in the service locator while the
// container lives.
class LocatedIconFactory final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<IInfiniteHeartIconFactory>>;
    explicit LocatedIconFactory(std::shared_ptr<IInfiniteHeartIconFactory> factory) : m_factory(std::move(factory)) {}
    ~LocatedIconFactory() override {
        if (::ServiceLocator<IInfiniteHeartIconFactory>::Service() == m_factory)
            ::ServiceLocator<IInfiniteHeartIconFactory>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<IInfiniteHeartIconFactory>::SetService(m_factory); }

private:
    std::shared_ptr<IInfiniteHeartIconFactory> m_factory;
};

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
    builder.Register<InfiniteHeartIconFactory>(Lifetime::Transient).AsSelf().AsImplementedInterfaces();
    builder.RegisterEntryPoint<LocatedIconFactory>();
}

}  // namespace Brask::Tezra::Progression::Wirework
