/*
 * Runs four start-up units, each of which states its place in the order through DescribeType and
 * does its work in InitializeAsync. The merge resolver unit runs after the game data unit, because
 * it reads a configuration section; the other three join the late initialization group. The work
 * happens inside the call, so the returned task is already complete, except when the hashed file
 * system check fails beyond tolerance and the task is left pending to hold start-up. The units do
 * not call one another and act on the services given to their constructors.
 */
#include "player/PlayerInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/PlayerDataHeuristics.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageNeighbours.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Initializers {

void PlayerDataMergeResolverInitializer::DescribeType(
    Runtime::TypeDescription<PlayerDataMergeResolverInitializer>& type) {
    // InitializeAsync reads the heuristics configuration once and builds from that copy, so the
    // game data has to be in place first; nothing here reads it again later.
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

PlayerDataMergeResolverInitializer::PlayerDataMergeResolverInitializer(
    std::shared_ptr<Storage::PlayerDataMergeResolverWithFallback> resolver,
    std::shared_ptr<HeuristicsConfigurationProvider> configuration,
    std::shared_ptr<Storage::IPlayerDataResolverPopup> popup, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : CostumeConfiguration(std::make_shared<const Storage::CostumeScoreConfiguration>()),
      m_resolver(std::move(resolver)),
      m_configuration(std::move(configuration)),
      m_popup(std::move(popup)),
      m_logger(std::move(logger)) {}

Runtime::Task<void> PlayerDataMergeResolverInitializer::InitializeAsync() {
    // Without a provider a default-constructed configuration is used, and its own
    // HeuristicsEnabled value then picks the branch below.
    auto config = std::make_shared<const Configuration::PlayerDataHeuristicsConfiguration>(
        m_configuration ? m_configuration->GetConfiguration() : Configuration::PlayerDataHeuristicsConfiguration{});
    std::shared_ptr<Storage::IPlayerDataHeuristics> heuristics;
    if (config->HeuristicsEnabled) {
        std::vector<Storage::HeuristicDependency> dependencies;
        // The constructor sets an empty, non-null configuration. The field is public and may be
        // cleared before this call, in which case no costume dependency is added, rather than a
        // null one.
        if (CostumeConfiguration) dependencies.push_back(Storage::HeuristicDependency::Of(CostumeConfiguration));
        heuristics = std::make_shared<Storage::PlayerDataHeuristics>(config, dependencies, m_logger);
    } else {
        // The resolver receives an object in both branches: switched-off heuristics are a null
        // implementation, not a null pointer.
        heuristics = std::make_shared<Storage::NullPlayerDataHeuristics>();
    }
    m_resolver->Initialize(std::make_shared<Storage::PopupPlayerDataMergeResolver>(m_popup), heuristics);
    return Runtime::CompletedTask();
}

void PlayerControllerInitializer::DescribeType(Runtime::TypeDescription<PlayerControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PlayerControllerInitializer::PlayerControllerInitializer(std::shared_ptr<PlayerDataController> playerDataController,
                                                         std::shared_ptr<PlayerController> playerController)
    : m_playerDataController(std::move(playerDataController)), m_playerController(std::move(playerController)) {}

Runtime::Task<void> PlayerControllerInitializer::InitializeAsync() {
    // The player controller is built over this same data controller, so the data is finished
    // before the day played is counted.
    m_playerDataController->LateInit(true);
    m_playerController->UpdateLastPlayedDate();
    return Runtime::CompletedTask();
}

void BackendPlayerInitializer::DescribeType(Runtime::TypeDescription<BackendPlayerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

BackendPlayerInitializer::BackendPlayerInitializer(std::shared_ptr<BackendPlayers::BackendPlayerController> controller)
    : m_controller(std::move(controller)) {}

Runtime::Task<void> BackendPlayerInitializer::InitializeAsync() {
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

void HashedFileSystemInitializer::DescribeType(Runtime::TypeDescription<HashedFileSystemInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

HashedFileSystemInitializer::HashedFileSystemInitializer(
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger, std::shared_ptr<IObjectStore> preferences,
    std::shared_ptr<GameStates::IEventManager> eventManager, Storage::HashedFileSystemTuning isDisabledInTweakData,
    std::shared_ptr<Storage::IStoragePopups> uiCore, std::shared_ptr<Storage::LocalClientStorageProvider> localStorage,
    std::shared_ptr<Storage::ICustomerIdSource> cloud)
    : m_debugLogger(std::move(debugLogger)),
      m_preferences(std::move(preferences)),
      m_eventManager(std::move(eventManager)),
      m_isDisabledInTweakData(std::move(isDisabledInTweakData)),
      m_uiCore(std::move(uiCore)),
      m_localStorage(std::move(localStorage)),
      m_cloud(std::move(cloud)) {}

Runtime::Task<void> HashedFileSystemInitializer::InitializeAsync() {
    auto log = [this](const std::string& message) {
        if (m_debugLogger) m_debugLogger->Log(message);
    };
    const std::string enabledKey(HashedFileSystemConstants::PlayerPrefsEnabledKey);
    // An empty function counts as not disabled and is not called, since calling an empty
    // std::function throws.
    if (m_isDisabledInTweakData && m_isDisabledInTweakData()) {
        log("HashedFileSystem was disabled in tweak data, updating prefs.");
        m_preferences->SetInt(enabledKey, 0);
    } else {
        log("HashedFileSystem is enabled in tweak data, updating prefs.");
        m_preferences->SetInt(enabledKey, 1);
    }
    // Persisted before the integrity check, so the choice is kept even when the check stops
    // start-up and the player closes the game.
    m_preferences->Persist();

    // With no storage, or a file system that does not offer the hashed interface, there is nothing
    // to check and start-up goes on.
    auto hashed = m_localStorage ? std::dynamic_pointer_cast<IHashedFileSystem>(m_localStorage->FileSystem()) : nullptr;
    if (!hashed) return Runtime::CompletedTask();
    log("HashedFileSystem is performing integrity check.");
    const IntegrityCheckResult result = hashed->CheckFileSystemIntegrity();
    if (result.IsSuccessful) return Runtime::CompletedTask();

    for (const auto& diagnostic : result.Diagnostics) {
        // Sending comes before the decision below, so the tolerated single stale checksum is
        // reported as well.
        if (m_eventManager) m_eventManager->Send(diagnostic);
        if (m_debugLogger)
            m_debugLogger->LogError("[HashedFileSystem]: " + diagnostic.Arg0.value_or("") + " " +
                                    diagnostic.Arg1.value_or(""));
    }
    // A crash between a file's new body and the index save leaves exactly
    // this: one path whose whole body no longer matches its stale hash. Its
    // reads fail, and the storage sets that one file aside and carries on;
    // start-up goes on with it.
    const std::string checksumFailed = Runtime::EnumToString(HashedFileSystemConstants::ErrorCodes::ChecksumFailed);
    // One ChecksumFailed passes. Two of them, one diagnostic with another code, or a failed result
    // with no diagnostics all go on to the popup. Testing the size first also keeps front() off an
    // empty list.
    if (result.Diagnostics.size() == 1 && result.Diagnostics.front().Arg0 == checksumFailed) {
        log("HashedFileSystem found one file with a stale checksum, " + result.Diagnostics.front().Arg1.value_or("") +
            "; its stored value will be set aside when read.");
        return Runtime::CompletedTask();
    }
    // A missing id source leaves the end of the message empty, and a missing popup service skips
    // the popup; start-up is held in both cases.
    const std::string customerId = m_cloud ? m_cloud->CustomerId() : std::string();
    if (m_uiCore) {
        m_uiCore->ShowBlockingError("Error: 601",
                                    "Something went wrong! Please contact Player Support. \n\n" + customerId);
    }
    // Start-up stops behind the popup: this unit never completes.
    m_stopped.emplace();
    // The source is a member rather than a local, so it is not destroyed when this call returns.
    return m_stopped->Task();
}

}  // namespace Brask::Tezra::Player::Initializers
