/*
 * Answers launch requests with fixed or already finished results, so callers proceed without
 * waiting. The entry point is reached in two steps, through a factory and the provider it creates,
 * while asynchronous work returns completed tasks and the fade-out returns a routine that ends at
 * once. No state is kept between calls, so they need no particular order.
 */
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

// The co_return is what makes this function a coroutine; with no yield before it, the routine
// finishes at its first step.
Engine::Routine Nothing() { co_return; }

}  // namespace

// Each call creates a new provider, owned by the caller.
std::shared_ptr<ILaunchEntryPointProvider> StandInLaunchEntryPointProviderFactory::Create() {
    return std::make_shared<StartScreenEntryPoint>();
}

// The flag is ignored, and the returned task is already complete.
Runtime::Task<void> StandInLaunchStateAudioInitializer::InitializeAsync(bool) { return Runtime::CompletedTask(); }

// Builds a new routine per call, because a coroutine that has finished cannot be run again.
std::shared_ptr<Engine::IEnumerator> StandInLaunchProgressBarHandler::HandleFadeOut() {
    return std::make_shared<Engine::Routine>(Nothing());
}

Runtime::Task<void> StandInLaunchStateLateInitializer::Initialize(LaunchStateLateInitializationType) {
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::StartScreen
