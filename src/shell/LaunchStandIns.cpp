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

}  // namespace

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
