#pragma once
// The start-up units of the player state, storage and master configuration, each in its place in
// the start-up order (its group and the units it runs after).

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/storage/PlayerDataHeuristicsConfiguration.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/tasks/TaskCompletionSource.h"

class IObjectStore;

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player::Storage {
class LocalClientStorageProvider;
class PlayerDataMergeResolverWithFallback;
class IPlayerDataResolverPopup;
class IStoragePopups;
class ICustomerIdSource;
struct CostumeScoreConfiguration;
// Whether the tuning value DisableHashedFileSystem is set.
using HashedFileSystemTuning = std::function<bool()>;
}

namespace Brask::Tezra::Player {
class PlayerController;
class PlayerDataController;
}
namespace Brask::Tezra::Player::BackendPlayers {
class BackendPlayerController;
}

namespace Brask::Tezra::Player::Initializers {

// Builds the merge heuristics of saved player documents from the master
// configuration (none when HeuristicsEnabled is off) and initialises the shared
// resolver with them and the save-conflict popup; completes at once.
class PlayerDataMergeResolverInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using HeuristicsConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Configuration::PlayerDataHeuristicsConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<Storage::PlayerDataMergeResolverWithFallback>,
                   std::shared_ptr<HeuristicsConfigurationProvider>, std::shared_ptr<Storage::IPlayerDataResolverPopup>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>>;

    static void DescribeType(Runtime::TypeDescription<PlayerDataMergeResolverInitializer>& type);

    PlayerDataMergeResolverInitializer(std::shared_ptr<Storage::PlayerDataMergeResolverWithFallback> resolver,
                                       std::shared_ptr<HeuristicsConfigurationProvider> configuration,
                                       std::shared_ptr<Storage::IPlayerDataResolverPopup> popup,
                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    Runtime::Task<void> InitializeAsync() override;

    // The costume configuration as the costume evaluator reads it. The costume feature's
    // section has no released costumes or tiers yet, so it is empty: every owned part counts 1.
    std::shared_ptr<const Storage::CostumeScoreConfiguration> CostumeConfiguration;

private:
    std::shared_ptr<Storage::PlayerDataMergeResolverWithFallback> m_resolver;
    std::shared_ptr<HeuristicsConfigurationProvider> m_configuration;
    std::shared_ptr<Storage::IPlayerDataResolverPopup> m_popup;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

// Finishes the player data controller before the first screen (card maps built, energy refilled
// by time, data patched), then counts the day played; completes at once.
class PlayerControllerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<PlayerDataController>, std::shared_ptr<PlayerController>>;

    static void DescribeType(Runtime::TypeDescription<PlayerControllerInitializer>& type);

    PlayerControllerInitializer(std::shared_ptr<PlayerDataController> playerDataController,
                                std::shared_ptr<PlayerController> playerController);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<PlayerDataController> m_playerDataController;
    std::shared_ptr<PlayerController> m_playerController;
};

// Starts the backend player controller; completes at once.
class BackendPlayerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<BackendPlayers::BackendPlayerController>>;

    static void DescribeType(Runtime::TypeDescription<BackendPlayerInitializer>& type);

    explicit BackendPlayerInitializer(std::shared_ptr<BackendPlayers::BackendPlayerController> controller);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<BackendPlayers::BackendPlayerController> m_controller;
};

// Every start: writes the preference "EnableHashedFileSystem" from the tuning
// value DisableHashedFileSystem (taking effect when the device store is next
// made), and, when the device store runs on the hashed file system, checks
// its integrity. A failed check sends every diagnostic on the event bus; a
// lone ChecksumFailed (what a crash between a new body and the index save
// leaves) then lets start-up go on, any other failure shows "Error: 601" with
// the customer id and never completes, so start-up stops behind the popup.
class HashedFileSystemInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<HashedFileSystemInitializer>& type);

    HashedFileSystemInitializer(std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                std::shared_ptr<IObjectStore> preferences,
                                std::shared_ptr<GameStates::IEventManager> eventManager,
                                Storage::HashedFileSystemTuning isDisabledInTweakData,
                                std::shared_ptr<Storage::IStoragePopups> uiCore,
                                std::shared_ptr<Storage::LocalClientStorageProvider> localStorage,
                                std::shared_ptr<Storage::ICustomerIdSource> cloud);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<IObjectStore> m_preferences;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    Storage::HashedFileSystemTuning m_isDisabledInTweakData;
    std::shared_ptr<Storage::IStoragePopups> m_uiCore;
    std::shared_ptr<Storage::LocalClientStorageProvider> m_localStorage;
    std::shared_ptr<Storage::ICustomerIdSource> m_cloud;
    // Never completed once the check failed.
    std::optional<Runtime::TaskCompletionSource<>> m_stopped;
};

}  // namespace Brask::Tezra::Player::Initializers
