/*
 * Three start-up steps for diagnostics: connecting the game-state collector to the event manager,
 * loading the crash configuration, and starting the run-action recorder. In each, DescribeType
 * annotates when the step should run and InitializeAsync does the work. That work is done during
 * the call, so the returned task is already complete.
 */
#include "bootstrap/diagnostics/DiagnosticsInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/diagnostics/CrashFilterLoader.h"
#include "bootstrap/diagnostics/CrashHandler.h"
#include "bootstrap/ports/run/RunActionRecording.h"
#include "bootstrap/diagnostics/IRunActionRecorderSettings.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "engine/Debug.h"
#include "runtime/tasks/Task.h"
#include "bootstrap/ports/startscreen/RequiredAssetsDownloadInitializer.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers {

// The crash metadata provider reads this collector for every report it serves, and the early group
// gets it connected near the start.
void GameStateMetadataCollectorInitializer::DescribeType(
    Runtime::TypeDescription<GameStateMetadataCollectorInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

GameStateMetadataCollectorInitializer::GameStateMetadataCollectorInitializer(
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> collector,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_collector(std::move(collector)), m_eventManager(std::move(eventManager)) {}

Runtime::Task<void> GameStateMetadataCollectorInitializer::InitializeAsync() {
    m_collector->Init(*m_eventManager);
    return Runtime::CompletedTask();
}

// CrashFilterLoader reads a cached file, so this step is ordered after the required-assets
// download. Errors logged before it runs meet an unconfigured handler and are dropped.
void CrashHandlerInitializer::DescribeType(Runtime::TypeDescription<CrashHandlerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<StartScreen::Initializers::RequiredAssetsDownloadInitializer>());
}

CrashHandlerInitializer::CrashHandlerInitializer(std::shared_ptr<CrashHandler> crashHandler,
                                                 std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader)
    : m_crashHandler(std::move(crashHandler)), m_cloudAssetLoader(std::move(cloudAssetLoader)) {}

Runtime::Task<void> CrashHandlerInitializer::InitializeAsync() {
    // The loader may be null, and then InitializeConfig is not called from here. The crash handler
    // is dereferenced unchecked, so it must be set.
    if (m_cloudAssetLoader) CrashFilterLoader::Load(*m_cloudAssetLoader, *m_crashHandler);
    else
        // A warning: an error here would be the kind of log the crash handler listens to.
        Engine::Debug::LogWarning("[CrashHandlerInitializer] No cloud asset loader: crash reporting stays off");
    return Runtime::CompletedTask();
}

// Both annotations apply: the step belongs to the late group and also waits for
// GameDataInitializer.
void CrashUtilInitializer::DescribeType(Runtime::TypeDescription<CrashUtilInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

CrashUtilInitializer::CrashUtilInitializer(std::shared_ptr<CrashUtil::IRunActionRecorder> recorder,
                                           std::shared_ptr<GameStates::IEventManager> eventManager,
                                           std::shared_ptr<TweakDataProvider> tweakData)
    : m_recorder(std::move(recorder)), m_eventManager(std::move(eventManager)), m_tweakData(std::move(tweakData)) {}

Runtime::Task<void> CrashUtilInitializer::InitializeAsync() {
    // Missing tweak data counts as switched on. The null test comes first, so the setting is read
    // only when the provider exists; the recorder is left uninitialized only when a provider is
    // present and returns false.
    if (!m_tweakData || m_tweakData->UseRunActionRecorder()) m_recorder->Initialize(*m_eventManager);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers
