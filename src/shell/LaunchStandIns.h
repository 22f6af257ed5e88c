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

// The start screen's saga controller as far as a player needs it to start a level: entering the
// map state it has the UI core create the pre-level popup and its world map controller build the
// saga map from "ChapterScreen/World/World" on the map's own interaction layer, then runs the entry
// sequence: the map's splash on the run's first entry (later entries announce it as skipped), the
// loading screen hidden when it is up, the free gacha a rewarded video left pending (after any
// advertisement on screen, then 0.5 s), the map's entry action, and the main-menu popups (one of the
// first group, then the rate prompt). A tap on the pod the avatar stands on runs the road to the
// level: the first level of a
// chapter whose saga quest is open shows the quest popup instead; otherwise, after 0.1 s for a
// completed level and 0.3 s for another, the level lobby opens for a level type whose lobby switch
// is on (the pre-level popup, logged, when no lobby can be made) and the pre-level popup for the
// others, and their play runs StartLevel: StartLevelFromChapterEventArgs, the log line, then the
// level run manager with the level, its chapter, the retry count of its score and the branded
// spell. The tap's operation ends when the popup has been hidden, or when the lobby has been closed
// or destroyed. The start screen and app shell subsystem's controller (main menu, lobby) replaces
// it. Without the saga's levels, the run manager or the map's template
// there is no map.
class StandInSagaController final : public ISagaController {
public:
    using Interfaces = std::tuple<ISagaController>;
    // The player's saved score of a level; none for a level never played.
    using ScoreOf = std::function<std::optional<Player::LevelScore>(const std::string& levelId)>;

    StandInSagaController() : StandInSagaController(nullptr, nullptr, nullptr, nullptr) {}
    StandInSagaController(std::shared_ptr<GameStates::IEventManager> events,
                          std::shared_ptr<Saga::SagaLevelIndex> levels,
                          std::shared_ptr<GameStates::GameLevelRunManager> runManager, ScoreOf scoreOf,
                          std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assets = nullptr);
    ~StandInSagaController() override;

    // Gives the map state its scene: an empty "Menu" scene whose root announces the state.
    void Init() override;
    std::shared_ptr<Engine::IEnumerator> Initialize(std::shared_ptr<const GameStates::MenuStateInfo> info) override;
    void End() override;

    // The road from a pod's press to the screen before the level; the operation ends with it.
    std::shared_ptr<UI::UIOperation> OnLevelTapped(const Saga::SagaLevel& level);
    void StartLevel(const Saga::SagaLevel& level);
    Saga::WorldMapController& MapController() noexcept { return *m_mapController; }

private:
    Engine::Routine EnterMap(std::shared_ptr<const GameStates::MenuStateInfo> info);
    void BuildMap(std::shared_ptr<const GameStates::MenuStateInfo> info);
    Runtime::Task<void> OpenScreenBeforeLevelAsync(Saga::SagaLevel level,
                                                   std::shared_ptr<UI::AsyncOperation> operation);
    // True when the level's chapter quest popup opened instead.
    bool ShowSagaQuestPopup(const Saga::SagaLevel& level);

    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<Saga::SagaLevelIndex> m_levels;
    std::shared_ptr<GameStates::GameLevelRunManager> m_runManager;
    ScoreOf m_scoreOf;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assets;
    std::unique_ptr<Saga::WorldMapController> m_mapController;
    // The popup's exit listener of the current showing.
    int32_t m_exitedListener = 0;
    // Ends the wait of a road still running when the map goes.
    Runtime::CancellationTokenSource m_roads;
    // The splash plays on the first entry of the run only.
    bool m_splashPlayed = false;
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
