#pragma once
// Stand-ins for the launch flow services that start-up already asks for,
// until the start screen, app shell and tutorials bring their own. Every
// launch leads to the start screen, whose state here only holds the key; the
// launch audio and the late launch work have nothing to prepare; the launch
// progress bar has nothing to fade; the saga map has nothing to build; no
// tutorial plan text parses into a plan, so the director runs none, and the
// automation service has no running plan to advance. The tutorials of the
// start screen and app shell subsystem replace them.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/RootServices.h"
#include "game/ports/shell/StateServices.h"

namespace Brask::Tezra::StartScreen {

class StandInLaunchEntryPointProviderFactory final : public ILaunchEntryPointProviderFactory {
public:
    using Interfaces = std::tuple<ILaunchEntryPointProviderFactory>;

    std::shared_ptr<ILaunchEntryPointProvider> Create() override;
};

class StandInLaunchStateAudioInitializer final : public ILaunchStateAudioInitializer {
public:
    using Interfaces = std::tuple<ILaunchStateAudioInitializer>;

    Runtime::Task<void> InitializeAsync(bool flag) override;
};

class StandInLaunchProgressBarHandler final : public ILaunchProgressBarHandler {
public:
    using Interfaces = std::tuple<ILaunchProgressBarHandler>;

    // Ends at its first step.
    std::shared_ptr<Engine::IEnumerator> HandleFadeOut() override;
};

class StandInLaunchStateLateInitializer final : public ILaunchStateLateInitializer {
public:
    using Interfaces = std::tuple<ILaunchStateLateInitializer>;

    Runtime::Task<void> Initialize(LaunchStateLateInitializationType type) override;
};

class StandInSagaController final : public ISagaController {
public:
    using Interfaces = std::tuple<ISagaController>;

    void Init() override {}
    std::shared_ptr<Engine::IEnumerator> Initialize(std::shared_ptr<const GameStates::MenuStateInfo> info) override;
    void End() override {}
};

class StandInAutomationPlans final : public IAutomationPlans {
public:
    using Interfaces = std::tuple<IAutomationPlans>;

    std::shared_ptr<IAutomationPlan> Load(const std::string& json) override;
    void Execute(std::shared_ptr<IAutomationPlan>) override {}
    void CleanupActions() override {}
};

// The application root's per-frame step of the automation plans: no plan ever
// starts here (see StandInAutomationPlans), so there is nothing to advance.
class StandInAutomationService final : public IAutomationService {
public:
    using Interfaces = std::tuple<IAutomationService>;

    void Update(float) override {}
};

// The start screen's state: holds the key and does nothing.
class StandInStartScreenState final : public GameStates::GameStateBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    explicit StandInStartScreenState(std::shared_ptr<GameStates::IEventManager> eventManager);
};

}  // namespace Brask::Tezra::StartScreen
