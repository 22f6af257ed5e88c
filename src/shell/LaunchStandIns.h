#pragma once
// Stand-ins for the launch flow services that start-up already asks for,
// until the start screen, app shell and tutorials bring their own. Every
// launch leads to the start screen, whose state here only holds the key; the
// launch audio and the late launch work have nothing to prepare; the launch
// progress bar has nothing to fade; no tutorial plan text parses into a plan, so the director runs none, and the
// automation service has no running plan to advance. The tutorials of the
// start screen and app shell subsystem replace them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/RootServices.h"
#include "game/ports/shell/StateServices.h"
#include "player/document/PlayerProgress.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "engine/routines/Routine.h"
#include "saga/SagaMapStandIns.h"
#include "saga/map/WorldMapController.h"
#include "saga/map/WorldMapLauncher.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Saga {
class ISagaMapInfoProvider;
}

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

// The start screen's state: on entry it shows the least start screen, the saga's map button
// ("WorldMapButton", a GUIWorldMapButton over the saga map's state) on the screen's interaction
// layer, which opens the saga map through the world map launcher; on leaving it takes the screen
// down. The start screen subsystem's state and view
// (Parts of its own: profile, flock, feature buttons, start-up actions) replace it.
class StandInStartScreenState final : public GameStates::GameStateBase {
public:
    static constexpr const char* kWorldMapButtonName = "WorldMapButton";

    explicit StandInStartScreenState(std::shared_ptr<GameStates::IEventManager> eventManager,
                                     std::shared_ptr<Saga::IWorldMapLauncher> launcher = nullptr,
                                     std::shared_ptr<Saga::ISagaMapInfoProvider> mapInfo = nullptr);
    const char* StateTypeName() const override { return "StandInStartScreenState"; }

    void Begin(const GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey previousStateKey) override;
    void End(State<GameStates::GameStateKey>* nextState) override;

private:
    std::shared_ptr<Saga::IWorldMapLauncher> m_launcher;
    std::shared_ptr<Saga::ISagaMapInfoProvider> m_mapInfo;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Engine::GameObject> m_screen;
};

}  // namespace Brask::Tezra::StartScreen
