#pragma once
// The installers of the live events, each called once with the container builder by the composition
// root or by the installer that runs it. For now they register the start-up units of their features
// and the stand-ins that start-up already asks for (some register nothing); the live events fill in
// the rest.

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Events {
class LocalEventScheduler;
namespace FeatherMeter {
class FeatherMeterAccumulator;
}
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::Wirework {

class PersonalEventsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class HatAdventureEventInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class EventsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;

private:
    // The event asset provider, the notification service and the event controller under every
    // live-event interface.
    static void InstallEventController(Runtime::DI::IContainerBuilder& builder);
    static void InstallEventsLateInitializer(Runtime::DI::IContainerBuilder& builder);
    static void InstallLiveEventAnalytics(Runtime::DI::IContainerBuilder& builder);
    // The scheduled-events refresh, then the icon names, the run load's view of the live events and
    // the controller's place in the service locator.
    static void InstallScheduledEventsRefresher(Runtime::DI::IContainerBuilder& builder);
    // The anniversary helper and the run-dependent event provider, kept in the service locator.
    static void InstallEventHelpers(Runtime::DI::IContainerBuilder& builder);
    // The daily challenge's manager and streaks, kept in the service locator while the container lives.
    static void InstallDailyChallenge(Runtime::DI::IContainerBuilder& builder);
};

class BirdFeverInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The feather meter's controller, its accumulator and the handout's meter widget factory.
class FeatherMeterInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
    // Over the container's controller and guest birds and the service locator's reward system.
    static std::shared_ptr<FeatherMeter::FeatherMeterAccumulator> CreateFeatherAccumulator(
        Runtime::DI::IObjectResolver& resolver);
};

class EventLeaderboardInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class EventSourcesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
    // The scheduler over the device's event validation (its seven-object context).
    static std::shared_ptr<LocalEventScheduler> CreateLocalEventScheduler(Runtime::DI::IObjectResolver& resolver);
};

class PowerGrindInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class WheelOfFortuneInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BlackPearlWhirlInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Events::Wirework
