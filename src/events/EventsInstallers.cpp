#include "events/EventsInstallers.h"

#include "events/EventsInitializers.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/sources/ServerEventProvider.h"
#include "events/standins/UnsentLiveEventPlayerStatus.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Events::Wirework {

void PersonalEventsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void HatAdventureEventInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void EventsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The event bus is registered here by the composition root, right before this installer.
    builder.Register<Events::Initializers::EventsInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<Events::Initializers::EventsLateInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<UnsentLiveEventPlayerStatus>(Runtime::DI::Lifetime::Singleton)
        .As<ILiveEventPlayerStatusAnalytics>();
    BirdFeverInstaller().Install(builder);
    EventLeaderboardInstaller().Install(builder);
    EventSourcesInstaller().Install(builder);
}

void BirdFeverInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Events::Initializers::BirdFeverInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void EventLeaderboardInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Events::Initializers::EventLeaderboardInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void EventSourcesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<ServerEventProvider>(Runtime::DI::Lifetime::Singleton).AsSelf().As<IServerEventProvider>();
    builder.Register<Events::Initializers::EventSourcesInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PowerGrindInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void WheelOfFortuneInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void BlackPearlWhirlInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Events::Wirework
