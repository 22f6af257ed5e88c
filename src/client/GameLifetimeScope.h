#pragma once
// The application's root lifetime scope: registers every feature's installer
// and the services the game wires directly, once, when the scope wakes at
// application start. Everything registered lives as long as the application.
//
// Registration order matters: the container lists the start-up units in the
// order they were registered, and that order breaks the ties of the start-up
// order. So the order below is fixed: the asset and scene frameworks first,
// then the common registrations of the base, the direct registrations, the
// scope's own registration steps, and the feature installers.
//
// A game build may derive from it to add registrations of its own after
// these (the client program adds its console report).
//
// Main thread only.

#include "bootstrap/GameLifetimeScopeBase.h"

namespace Brask::Tezra::Bootstrap {

class GameLifetimeScope : public GameLifetimeScopeBase {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override;
    void InstallSharedUI(Runtime::DI::IContainerBuilder& builder) override;
    void InstallSharedFeatures(Runtime::DI::IContainerBuilder& builder) override;
    void InstallSharedUIFramework(Runtime::DI::IContainerBuilder& builder) override;

private:
    // The steps of Configure, in order.
    static void ConfigureFrameworks(Runtime::DI::IContainerBuilder& builder);
    static void RegisterDirectServices(Runtime::DI::IContainerBuilder& builder);
    static void InstallDeckAndGameStates(Runtime::DI::IContainerBuilder& builder);
    static void InstallEventsAndCostumes(Runtime::DI::IContainerBuilder& builder);
    static void PublishScreenFactories(Runtime::DI::IContainerBuilder& builder);
    static void InstallSagaAndStorage(Runtime::DI::IContainerBuilder& builder);
    static void InstallPlayerAndShell(Runtime::DI::IContainerBuilder& builder);
    static void InstallBackendAndOnline(Runtime::DI::IContainerBuilder& builder);
    static void InstallSocialAndProgression(Runtime::DI::IContainerBuilder& builder);
    static void RegisterAdvisoryBirdPresenter(Runtime::DI::IContainerBuilder& builder);
    static void RegisterTimerService(Runtime::DI::IContainerBuilder& builder);
    static void RegisterConnectionChecker(Runtime::DI::IContainerBuilder& builder);
    static void RegisterHatchlingServices(Runtime::DI::IContainerBuilder& builder);
    static void RegisterAnalyticsService(Runtime::DI::IContainerBuilder& builder);
    static void RegisterBirdPowerIconSpriteHelper(Runtime::DI::IContainerBuilder& builder);
    static void RegisterLowFlockPowerPopup(Runtime::DI::IContainerBuilder& builder);
};

}  // namespace Brask::Tezra::Bootstrap
