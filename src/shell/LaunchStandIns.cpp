#include "shell/LaunchStandIns.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/SceneManager.h"
#include "engine/Debug.h"
#include "engine/ui/LayerMask.h"
#include "game/level/LevelCatalogue.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "saga/quests/SagaQuestPopups.h"
#include "saga/quests/SagaQuests.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "saga/screens/LevelLobby.h"
#include "saga/screens/SagaMapGachaRewardedAdService.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/SplashSequence.h"
#include "saga/map/WorldMap.h"
#include "saga/ports/store/Offers.h"
#include "saga/screens/MainMenuPopupHandler.h"
#include "analytics/consent/AppTracking.h"
#include "game/orchestration/root/Game.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "saga/screens/WorldMapButtons.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/ports/saga/ChapterEvents.h"
#include "engine/routines/Routine.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::StartScreen {

namespace {

class StartScreenEntryPoint final : public ILaunchEntryPointProvider {
public:
    LaunchEntryPoint Get() override { return LaunchEntryPoint::StartScreen; }
};

Engine::Routine Nothing() { co_return; }

}  // namespace

std::shared_ptr<ILaunchEntryPointProvider> StandInLaunchEntryPointProviderFactory::Create() {
    return std::make_shared<StartScreenEntryPoint>();
}

Runtime::Task<void> StandInLaunchStateAudioInitializer::InitializeAsync(bool) { return Runtime::CompletedTask(); }

std::shared_ptr<Engine::IEnumerator> StandInLaunchProgressBarHandler::HandleFadeOut() {
    return std::make_shared<Engine::Routine>(Nothing());
}

Runtime::Task<void> StandInLaunchStateLateInitializer::Initialize(LaunchStateLateInitializationType) {
    return Runtime::CompletedTask();
}

namespace {

// The UI core's root and a new layer pushed on its coordinator; none without a UI core.
std::shared_ptr<UI::UIInteractionLayer> PushLayer(const char* name, Engine::Transform*& root) {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    root = core ? core->UIRoot() : nullptr;
    if (root == nullptr) return nullptr;
    auto layer = std::make_shared<UI::UIInteractionLayer>(name);
    core->Coordinator()->PushLayer(layer);
    return layer;
}

void PopLayer(std::shared_ptr<UI::UIInteractionLayer>& layer) {
    if (!layer) return;
    if (auto core = ::ServiceLocator<UI::UICore>::Service()) core->Coordinator()->PopLayer(layer.get());
    layer.reset();
}

Saga::LevelData LevelDataOf(const Saga::SagaLevel& level, std::shared_ptr<Level::LevelProxy> proxy) {
    Saga::LevelData data;
    data.LevelProxy = std::move(proxy);
    data.TotalLevelNumber = level.Data.TotalLevelNumber;
    data.LevelNumberInChapter = level.Data.LevelNumberInChapter;
    data.ChapterNumber = level.Data.ChapterNumber;
    return data;
}

}  // namespace

StandInSagaController::StandInSagaController(std::shared_ptr<GameStates::IEventManager> events,
                                             std::shared_ptr<Saga::SagaLevelIndex> levels,
                                             std::shared_ptr<GameStates::GameLevelRunManager> runManager,
                                             ScoreOf scoreOf,
                                             std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assets)
    : m_events(std::move(events)),
      m_levels(std::move(levels)),
      m_runManager(std::move(runManager)),
      m_scoreOf(std::move(scoreOf)),
      m_assets(std::move(assets)) {
    if (!m_assets) m_assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    Saga::WorldMapController::Services services;
    services.Events = m_events;
    services.Assets = m_assets;
    m_mapController = std::make_unique<Saga::WorldMapController>(std::move(services));
}

StandInSagaController::~StandInSagaController() { End(); }

void StandInSagaController::Init() {
    Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene) {
        Engine::GameObject* root = Engine::GameObject::Create("Menu");
        root->SetActive(false);
        root->AddComponent<GameStates::SceneRoot>()->SetGameState(Code::System::GameState::Menu);
        root->SetActive(true);
    });
}

std::shared_ptr<Engine::IEnumerator> StandInSagaController::Initialize(
    std::shared_ptr<const GameStates::MenuStateInfo> info) {
    End();
    Engine::Transform* root = nullptr;
    if (m_levels && m_runManager) m_layer = PushLayer("SagaMap", root);
    if (m_layer) {
        m_roads = Runtime::CancellationTokenSource();
        if (auto core = ::ServiceLocator<UI::UICore>::Service()) core->CreatePreLevelPopup();
        BuildMap(info);
    }
    return std::make_shared<Engine::Routine>(EnterMap(std::move(info)));
}

void StandInSagaController::BuildMap(std::shared_ptr<const GameStates::MenuStateInfo> info) {
    auto worldMapTemplate =
        m_assets
            ? m_assets->Load<::Brask::Frameworks::Assets::TextAsset>(Saga::WorldMapController::WorldMapTemplatePath)
            : nullptr;
    if (!worldMapTemplate) {
        Engine::Debug::LogError(std::string("[SagaController] The world map template \"") +
                                Saga::WorldMapController::WorldMapTemplatePath + "\" is missing; there is no map.");
        return;
    }
    m_mapController->CreateWorldMap(m_layer, std::move(info),
                                    ::ServiceLocator<Saga::ISagaMapEventEntrySteps>::Service(), nullptr,
                                    *worldMapTemplate);
    // A tap on the pod the avatar stands on opens what stands before its level.
    Saga::ChapterScreenLevelPoint::OpenPreLevelPopup = [this](const Saga::MovePlayerContext& context) {
        auto* point = dynamic_cast<Saga::ChapterScreenLevelPoint*>(context.PointToMoveTo.Get());
        std::optional<Saga::SagaLevel> level =
            point != nullptr ? m_levels->Find(point->TotalLevelNumber()) : std::nullopt;
        if (!level) return std::static_pointer_cast<UI::UIOperation>(std::make_shared<UI::FinishedOperation>());
        return OnLevelTapped(*level);
    };
}

Engine::Routine StandInSagaController::EnterMap(std::shared_ptr<const GameStates::MenuStateInfo> info) {
    // The splash carries the view down to the map on the run's first entry; later entries (and a
    // map without a splash) announce the map as reached at once.
    if (Saga::WorldMap* map = m_mapController->GetWorldMap()) {
        Saga::SplashSequence* splash = m_splashPlayed ? nullptr : map->GetSplashSequence();
        m_splashPlayed = true;
        if (splash != nullptr) {
            splash->TurnOnCamera();
            splash->PlayAnimation();
        } else if (m_events) {
            m_events->Send(
                GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Skipped));
        }
    }
    auto core = ::ServiceLocator<UI::UICore>::Service();
    if (core && core->IsLoadingScreenShowing()) {
        auto hidden = std::make_shared<bool>(false);
        core->HideLoadingScreen([hidden] { *hidden = true; });
        while (!*hidden) co_yield nullptr;
    }
    co_yield std::make_shared<Engine::Routine>(
        Saga::OpenPendingFreeGachaAtMapStartUp(::ServiceLocator<Saga::SagaMapGachaRewardedAdService>::Service()));
    co_yield std::make_shared<Engine::Routine>(m_mapController->PerformEntryAction(info));
    // The popups that greet the player: one of the first group, then the rate prompt. No offer is
    // activated until the offers feature exists.
    auto tracking = ::ServiceLocator<Analytics::IAppTrackingPopupTrigger>::Service();
    const bool showAppTracking =
        info && info->CompletedLevel && tracking && tracking->CanTriggerForLevelNumber(info->LevelNumber);
    auto popups = std::make_shared<Saga::MainMenuPopupHandler>();
    co_yield std::make_shared<Engine::Routine>(popups->LaunchPopups(
        showAppTracking, ::ServiceLocator<Offers::OfferPopupHandler>::Service(), info, false, nullptr, nullptr));
    co_yield std::make_shared<Engine::Routine>(popups->LaunchInitializeEndPopups());
}

void StandInSagaController::End() {
    m_roads.Cancel();
    if (m_mapController) m_mapController->End();
    Saga::ChapterScreenLevelPoint::OpenPreLevelPopup = nullptr;
    PopLayer(m_layer);
}

std::shared_ptr<UI::UIOperation> StandInSagaController::OnLevelTapped(const Saga::SagaLevel& level) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(OpenScreenBeforeLevelAsync(level, operation));
    return operation;
}

bool StandInSagaController::ShowSagaQuestPopup(const Saga::SagaLevel& level) {
    if (level.Data.LevelNumberInChapter != 1) return false;
    auto quests = ::ServiceLocator<Saga::Quests::SagaQuestsController>::Service();
    if (!quests) return false;
    std::shared_ptr<Saga::Quests::ISagaQuest> quest = quests->TryGetQuest(level.Data.ChapterNumber, 1);
    if (!quest || quest->IsCompleted()) return false;
    try {
        std::shared_ptr<Saga::Quests::UI::SagaQuestPopupPresenter> popup =
            Saga::Quests::UI::SagaQuestPopupPresenterFactory::Create();
        popup->SetQuest(quest);
        popup->Show();
        return true;
    } catch (const Runtime::Exception& error) {
        // The level stays playable: its screen opens as if the quest were done.
        Engine::Debug::LogError("[SagaController] The saga quest popup of chapter " +
                                std::to_string(level.Data.ChapterNumber) + " could not open: " + error.Message());
        return false;
    }
}

Runtime::Task<void> StandInSagaController::OpenScreenBeforeLevelAsync(Saga::SagaLevel level,
                                                                      std::shared_ptr<UI::AsyncOperation> operation) {
    // Finishes the tap's operation on every path, so the map's layer is never left locked.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        bool keep = false;
        ~Finish() {
            if (!keep) operation->MarkAsFinished();
        }
    } finish{operation};
    if (ShowSagaQuestPopup(level)) co_return;
    const std::string levelId = level.Data.LevelProxy ? level.Data.LevelProxy->LevelIdentifier() : std::string();
    std::optional<Player::LevelScore> score = m_scoreOf ? m_scoreOf(levelId) : std::nullopt;
    const bool completed = score && score->TimesCompleted > 0;
    Runtime::Task<> wait = Runtime::Delay(Runtime::TimeSpan::FromSeconds(completed ? 0.1 : 0.3), m_roads.Token());
    co_await wait;

    auto proxy = std::dynamic_pointer_cast<Level::LevelProxy>(level.Data.LevelProxy);
    if (proxy) {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        std::shared_ptr<Saga::SagaMapConfiguration> configuration =
            gameData && gameData->GameMasterData() ? gameData->GameMasterData()->SagaMapConfiguration : nullptr;
        if (!proxy->LoadDefinition())
            throw Runtime::InvalidOperationException("The level " + levelId + " cannot be loaded.");
        if (configuration && Saga::SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLobby(
                                 *configuration, proxy->GetLevelType())) {
            std::shared_ptr<Saga::LevelLobbyPresenter> lobby;
            try {
                lobby = Saga::LevelLobbyFactory::Create();
            } catch (const Runtime::Exception& error) {
                // The level stays playable: the pre-level popup opens in its place.
                Engine::Debug::LogError("[SagaController] The level lobby could not open for level " + levelId + ": " +
                                        error.Message());
            }
            if (lobby) {
                lobby->SetPopupData(Saga::PreLevelPopupData{LevelDataOf(level, proxy), score});
                lobby->SetStartLevelButtonCallback([this, level] { StartLevel(level); });
                Runtime::Task<void> shown = lobby->ShowAsync();
                co_await shown;
                // Ends with the close button, or when the run's start or the hat shop takes the lobby down.
                Runtime::Task<void> closed = lobby->WaitUntilClosedAsync();
                co_await closed;
                co_return;
            }
        }
    }
    auto core = ::ServiceLocator<UI::UICore>::Service();
    auto* popup = core ? dynamic_cast<Saga::GUIPreLevelPopup*>(core->PreLevelPopup()) : nullptr;
    if (popup == nullptr) throw Runtime::InvalidOperationException("The saga map has no pre-level popup.");
    Saga::PreLevelPopupData data{LevelDataOf(level, proxy), score};
    popup->Show();
    popup->StartLevelPressed = [this, level] { StartLevel(level); };
    if (m_exitedListener != 0) popup->Exited.Remove(m_exitedListener);
    finish.keep = true;
    m_exitedListener = popup->Exited.Add([operation] { operation->MarkAsFinished(); }, true);
    popup->UpdateLevelData(std::move(data), false);
}

void StandInSagaController::StartLevel(const Saga::SagaLevel& level) {
    if (m_events) m_events->Send(Saga::StartLevelFromChapterEventArgs{});
    if (auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service()) {
        logger->Log(Runtime::Format("[Level Enter]: Chapter:{0}, Level:{1}", level.Data.ChapterNumber,
                                    level.Data.LevelNumberInChapter));
    }
    const std::string levelId = level.Data.LevelProxy ? level.Data.LevelProxy->LevelIdentifier() : std::string();
    std::optional<Player::LevelScore> score = m_scoreOf ? m_scoreOf(levelId) : std::nullopt;
    const int32_t retryCount = score ? score->TimesCompleted + score->TimesFailed : 0;
    m_runManager->StartLevel(level.Data, level.Chapter, retryCount, true);
}

std::shared_ptr<IAutomationPlan> StandInAutomationPlans::Load(const std::string&) { return nullptr; }

StandInStartScreenState::StandInStartScreenState(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                 std::shared_ptr<Saga::IWorldMapLauncher> launcher,
                                                 std::shared_ptr<Saga::ISagaMapInfoProvider> mapInfo)
    : GameStateBase(Code::System::GameState::StartScreen, std::move(eventManager)),
      m_launcher(std::move(launcher)),
      m_mapInfo(std::move(mapInfo)) {}

void StandInStartScreenState::Begin(const GameStateChangeEventArgs*, GameStates::GameStateKey) {
    if (!m_launcher) return;
    Engine::Transform* root = nullptr;
    m_layer = PushLayer("StartScreen", root);
    if (!m_layer) return;
    Engine::GameObject* screen = Engine::GameObject::Create("StandInStartScreen");
    screen->SetLayer(Engine::LayerMask::kGuiLayer);
    screen->Transform()->SetParent(root, false);
    m_screen = screen;
    UI::GUI::Button* button =
        Saga::CreateStandInButton(screen->Transform(), kWorldMapButtonName, {0.0f, -200.0f, 0.0f}, m_layer, nullptr);
    auto* mapButton = button->GameObject()->AddComponent<Saga::GUIWorldMapButton>();
    mapButton->m_worldMapButton = button;
    mapButton->Init(m_layer, m_launcher, m_mapInfo);
}

void StandInStartScreenState::End(State<GameStates::GameStateKey>*) {
    if (m_screen.Get() != nullptr) Engine::Object::Destroy(m_screen.Get());
    m_screen = nullptr;
    PopLayer(m_layer);
}

}  // namespace Brask::Tezra::StartScreen
