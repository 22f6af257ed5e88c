/*
 * Holds the short game states, which mostly hand their work to services, and the builder for a
 * level-zero run. The scene states load their scene in Begin and continue in OnSceneRootIsLoaded
 * once GameStateBase has adopted its root. RestartState loads no scene itself: its routine resets
 * the tutorial progress, builds the run and gives it to the run entry point.
 */
#include "game/orchestration/states/PlainStates.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/shell/StateServices.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/TutorialSections.h"
#include "runtime/Exception.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::GameStates {

NullState::NullState(std::shared_ptr<IEventManager> eventManager)
    : GameStateBase(GameStateKey::Null, std::move(eventManager)) {}

// Fills a StartRunInfo for the tutorial from the first chapter and the separate level-zero entry.
// The caller supplies the seeds through a callback because they depend on the level definition,
// which is loaded only here. Throws InvalidOperationException when the resources, a chapter, the
// level or its definition is missing, so a returned info always has a definition.
std::shared_ptr<Run::StartRunInfo> LevelZeroRunServices::BuildLevelZeroRun(
    const std::function<std::vector<Run::RunSeed>(const Saga::LevelDefinition&)>& seeds) const {
    std::shared_ptr<const Saga::LevelResources> resources = levels->LevelResources();
    if (!resources || resources->m_chapters.empty() || !resources->m_levelZero) {
        throw Runtime::InvalidOperationException("The level resources hold no tutorial chapter and level.");
    }
    auto info = std::make_shared<Run::StartRunInfo>();
    info->ChapterSettings = resources->m_chapters.front();
    info->LevelDefinition = resources->m_levelZero->LoadDefinition();
    if (!info->LevelDefinition) throw Runtime::InvalidOperationException("The tutorial level has no definition.");
    info->TotalLevelNumber = 0;
    info->RunIndex = 0;
    info->UseUniqueTowersPerRoom = false;
    // Called synchronously, after the null check above, so the callback gets a valid definition
    // and may capture its caller's locals.
    info->RandomizationSeeds = seeds(*info->LevelDefinition);
    info->RunDeckProvider = std::make_shared<Run::AllBirdsRunDeckProvider>(player->CardRepository());
    info->Mode = Run::RunMode::Regular;
    info->GiveBrandedSpell = false;
    info->StartRunTime = serverTime->Now();
    // Comes last because the factory is given the info itself; a field set after this line would
    // not be there for it to read.
    info->RunConfig = runConfigFactory->Create(*info);
    return info;
}

RestartState::RestartState(std::shared_ptr<IEventManager> eventManager,
                           std::shared_ptr<Player::ILevelResourcesProvider> levels,
                           std::shared_ptr<Player::IPlayerController> player,
                           std::shared_ptr<Player::IPlayerDocumentProvider> document,
                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                           std::shared_ptr<Run::IRunSeedContainer> seeds,
                           std::shared_ptr<Run::IRunConfigFromPlayerProgressFactory> runConfigFactory,
                           std::shared_ptr<Run::IRunEntryPoint> runEntryPoint)
    : GameStateBase(GameStateKey::Restart, std::move(eventManager)),
      m_run{std::move(levels), std::move(player), std::move(serverTime), std::move(runConfigFactory)},
      m_document(std::move(document)),
      m_seeds(std::move(seeds)),
      m_runEntryPoint(std::move(runEntryPoint)) {}

// Ignores the request and the previous key: a restart takes the same course wherever it comes
// from.
void RestartState::Begin(const GameStateChangeEventArgs*, GameStateKey) {
    RoutineHelper::RunRoutine(RestartFirstLevel());
}

Engine::Routine RestartState::RestartFirstLevel() {
    // Nothing is reset or built during this first second of the visit.
    co_yield Engine::WaitForSeconds{1.0f};
    // The presets are removed before the run starts. Without an audio service this step is skipped
    // and the restart goes on.
    if (auto audio = ::ServiceLocator<Audio::IAudioManagerControl>::Service()) {
        audio->RemovePreset("MuteMusic");
        audio->RemovePreset("MuteSfx");
    }
    // Empties the completed tutorial actions before the run begins, so the tutorial does not start
    // with steps already marked as done. A missing document or section is passed over.
    if (auto document = m_document->GetDocument(); document && document->FTUEData) {
        document->FTUEData->CompletedActions = {};
    }
    auto info = m_run.BuildLevelZeroRun([this](const Saga::LevelDefinition& level) {
        // The list holds a single seed, picked by the level's ID.
        return std::vector<Run::RunSeed>{m_seeds->GetRandomSeed(level.ID, -1)};
    });
    // The second argument is a task that has already finished with true, so the entry point has
    // nothing to wait for there.
    m_runEntryPoint->PlayFtueRun(info, Runtime::FromResult(true));
}

MenuState::MenuState(std::shared_ptr<IEventManager> eventManager,
                     std::shared_ptr<StartScreen::ISagaController> sagaController)
    : GameStateBase(GameStateKey::Menu, std::move(eventManager)), m_sagaController(std::move(sagaController)) {}

// Never returns null. Missing arguments, a missing StateInfo or one of another type give a default
// with entry action None, so moving to the menu without a request works.
std::shared_ptr<const MenuStateInfo> MenuState::GetMenuStateInfo(const GameStateChangeEventArgs* eventArgs) {
    if (eventArgs != nullptr) {
        if (auto info = std::dynamic_pointer_cast<const MenuStateInfo>(eventArgs->StateInfo())) return info;
    }
    return std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::None, false, 0, false, false);
}

void MenuState::Begin(const GameStateChangeEventArgs* eventArgs, GameStateKey) {
    m_sagaController->Init();
    // Has to be set before the scene is loaded, since OnSceneRootIsLoaded passes it to the saga
    // controller.
    m_menuStateInfo = GetMenuStateInfo(eventArgs);
    // _End drops the old root, so one is present here only if it announced itself earlier in this
    // same _Begin, for instance while the began event was sent. The scene is then not loaded a
    // second time.
    if (CurrentSceneRoot() == nullptr) Engine::SceneManager::LoadScene("Menu");
    if (auto tracker = ::ServiceLocator<Social::IFeatureAccessTracker>::Service()) {
        tracker->TrackFeature(Analytics::FeatureType::Saga);
    }
}

// The controller gets its Init call in Begin, but this routine waits for the scene root, so it
// starts with the menu scene's root in place.
void MenuState::OnSceneRootIsLoaded() { RoutineHelper::RunRoutine(m_sagaController->Initialize(m_menuStateInfo)); }

// _End has already destroyed the scene root, so CurrentSceneRoot is null here. What remains is the
// popup and player info held by the screens service, and the controller.
void MenuState::End(State<GameStateKey>*) {
    if (auto screens = IStateScreens::Screens()) {
        screens->DestroyPlayerInfo();
        screens->DestroyPreLevelPopup();
    }
    m_sagaController->End();
    m_menuStateInfo.reset();
}

namespace {

Engine::Routine PlainStatesWaitOneFrame() { co_yield nullptr; }

}  // namespace

// The layer is created once and kept for the state's whole life, not per visit, so the same object
// identifies it on every visit.
ArenaLobbyState::ArenaLobbyState(std::shared_ptr<IEventManager> eventManager)
    : GameStateBase(GameStateKey::ArenaLobby, std::move(eventManager)),
      m_uiLayer(std::make_shared<UI::UIInteractionLayer>("ArenaLobby")) {}

void ArenaLobbyState::Begin(const GameStateChangeEventArgs*, GameStateKey) {
    Engine::SceneManager::LoadScene("ArenaLobby");
}

void ArenaLobbyState::OnSceneRootIsLoaded() { RoutineHelper::RunRoutine(PlainStatesWaitOneFrame()); }

void ArenaLobbyState::End(State<GameStateKey>*) {
    // PopLayer gets a raw pointer while m_uiLayer keeps its ownership, so the layer outlives the
    // call.
    if (auto screens = IStateScreens::Screens()) screens->PopLayer(m_uiLayer.get());
}

}  // namespace Brask::Tezra::GameStates
