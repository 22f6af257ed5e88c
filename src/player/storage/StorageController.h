#pragma once
// Where the player document meets the stores: it writes the document to the
// device after every change (skipping the write when no section changed),
// loads the device and cloud copies, pushes the document to the cloud (on a
// conflict it reloads the cloud copy, merges through the resolver and pushes
// the outcome, at most three times, waiting 1, 2 and 4 s on the engine clock),
// loads and merges both copies at sign-in, uploads the public subset,
// upgrades documents of older versions and gives every document a stable id.
//
// Unchanged means the 48 section texts equal, by SHA-256, those this
// controller last wrote to the device; the fold of the texts is still stored
// in PlayerDataHash, and a fold of 0 still forces the write. A failed device
// write answers Failed with sequence number and secret put back and the fold
// cleared, so the next save writes.
//
// A stored document that cannot be read goes to the error handler: the file
// is copied aside, and the answer is a fresh document marked as made after a
// loading error, unless the configuration blocks; then the error popup offers
// Retry (load again) and Abort (go on without the stored copy, with no cloud
// push for the rest of the run). A section that does not convert keeps its
// default while the others load (logged with its key; the file is copied aside).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/ConflictHandlingData.h"
#include "player/document/PlayerData.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageConfiguration.h"
#include "player/storage/StorageProvider.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/crypto/Hash.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Player {
class PlayerDataConfiguration;
}

namespace Brask::Tezra::Player::Storage {

class IVersionInformation;
class IPlayerDataPatchSources;
class IStoragePopups;
class ICustomerIdSource;

enum class SaveResult : int32_t { Success = 0, Conflict = 1, Failed = 2 };
TEZRA_ENUM(SaveResult, Success, Conflict, Failed)

using PlayerDataPtr = std::shared_ptr<PlayerData>;
using PlayerDataConfigurationPtr = std::shared_ptr<const Player::PlayerDataConfiguration>;

class IStorageController {
public:
    virtual ~IStorageController() = default;
    // The document after the push (the merged one after a conflict).
    virtual Runtime::Task<PlayerDataPtr> SynchronizeWithCloudAsync(PlayerDataPtr playerData) = 0;
    virtual void SavePublicPlayerData(PlayerDataPtr playerData) = 0;
};

class IPlayerStorageController : public IStorageController {
public:
    virtual void UnsafeForceUploadProgressToCloudWithoutMerging(PlayerDataPtr playerDataToBeForceSaved) = 0;
    virtual void SaveToLocalStorage(PlayerDataPtr playerData, std::function<void(SaveResult)> onDone) = 0;
    virtual void SaveToLocalStorage(const std::string& key, const std::string& data,
                                    StorageProvider::SaveSuccessDelegate onSuccess,
                                    StorageProvider::SaveErrorDelegate onError) = 0;
    virtual void LoadLocalDataFromDiskAndMergeWithCloud(PlayerDataConfigurationPtr configIfNoData,
                                                        MergeDoneCallback onDone,
                                                        std::shared_ptr<IPlayerDataMergeResolver> resolver,
                                                        PlayerDataMergeContext context) = 0;
    virtual Runtime::Task<PlayerDataPtr> LoadLocalDataFromDiskAsync(PlayerDataConfigurationPtr configIfNoData) = 0;
};

class IStorageControllerErrorHandler {
public:
    virtual ~IStorageControllerErrorHandler() = default;
    virtual void HandleLoadProgressException(const std::exception_ptr& exception, bool isCloudData) = 0;
    virtual bool ShouldBlockLoadingUponError(bool isCloudData) = 0;
    // The blocking error popup with the customer id; true for Retry.
    virtual Runtime::Task<bool> ShowErrorPopup(bool isCloudData) = 0;
};

class StorageControllerErrorHandler final : public IStorageControllerErrorHandler {
public:
    using StorageConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Configuration::StorageConfiguration>;

    StorageControllerErrorHandler(std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                  std::shared_ptr<IStoragePopups> popups,
                                  std::shared_ptr<StorageConfigurationProvider> configurationDataProvider,
                                  std::shared_ptr<ICustomerIdSource> customerId);

    // Logs "Exception while loading " + "cloud"/"local" + " CombinedPlayerData.
    // Message: " + message + ". Stacktrace: " + trace + ".".
    void HandleLoadProgressException(const std::exception_ptr& exception, bool isCloudData) override;
    bool ShouldBlockLoadingUponError(bool isCloudData) override;
    Runtime::Task<bool> ShowErrorPopup(bool isCloudData) override;

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<IStoragePopups> m_uiCore;
    std::shared_ptr<StorageConfigurationProvider> m_configurationDataProvider;
    std::shared_ptr<ICustomerIdSource> m_customerId;
};

struct PlayerDataPatchedEventArgs {
    std::string FromVersion;
    std::string ToVersion;
};

class StorageController final : public IPlayerStorageController {
public:
    static constexpr int32_t MaxConflictRetries = 3;
    static constexpr int32_t FirstRetryDelayMilliseconds = 1000;

    // ArgumentException "Local storage must be set but isn't" / "Cloud
    // storage must be set but isn't" for a missing store.
    StorageController(std::shared_ptr<StorageProvider> localStorage, std::shared_ptr<StorageProvider> cloudStorage,
                      std::shared_ptr<IVersionInformation> versionInformation,
                      std::shared_ptr<IPlayerDataPatchSources> gameDataProvider,
                      std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                      std::shared_ptr<IStorageControllerErrorHandler> errorHandler,
                      std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr,
                      std::shared_ptr<GameStates::IEventManager> eventManager = nullptr);

    // The resolver that settles a cloud conflict (the shared one).
    void SetConflictResolver(std::shared_ptr<IPlayerDataMergeResolver> resolver) {
        m_conflictResolver = std::move(resolver);
    }

    void Save(PlayerDataPtr data, std::shared_ptr<StorageProvider> to, bool isSavingToCloudStorage,
              std::function<void(SaveResult)> onDone);
    // Conflict raises InvalidOperationException "Unhandled failure when saving to local storage".
    void SaveToLocalStorage(PlayerDataPtr playerData, std::function<void(SaveResult)> onDone) override;
    void SaveToLocalStorage(const std::string& key, const std::string& data,
                            StorageProvider::SaveSuccessDelegate onSuccess,
                            StorageProvider::SaveErrorDelegate onError) override;
    void ReadFromLocalStorage(const std::string& key, StorageProvider::LoadSuccessDelegate onSuccess,
                              StorageProvider::LoadErrorDelegate onError);

    void LoadData(std::shared_ptr<StorageProvider> from, PlayerDataConfigurationPtr configIfNoData, bool isCloudData,
                  std::function<void(PlayerDataPtr)> onDone);
    Runtime::Task<PlayerDataPtr> LoadDataAsync(std::shared_ptr<StorageProvider> from,
                                               PlayerDataConfigurationPtr configIfNoData, bool isCloudData);
    Runtime::Task<PlayerDataPtr> LoadLocalDataFromDiskAsync(PlayerDataConfigurationPtr configIfNoData) override;

    void SynchronizeWithCloud(PlayerDataPtr localPlayerData, std::function<void(PlayerDataPtr)> onDone);
    // Fails with InvalidOperationException when the cloud still conflicts after the retries.
    Runtime::Task<PlayerDataPtr> SynchronizeWithCloudAsync(PlayerDataPtr localPlayerData) override;
    void UnsafeForceUploadProgressToCloudWithoutMerging(PlayerDataPtr playerDataToBeForceSaved) override;
    Runtime::Task<bool> ForceUploadAsync(PlayerDataPtr playerDataToBeForceSaved);

    void LoadLocalDataFromDiskAndMergeWithCloud(PlayerDataConfigurationPtr configIfNoData, MergeDoneCallback onDone,
                                                std::shared_ptr<IPlayerDataMergeResolver> resolver,
                                                PlayerDataMergeContext context) override;
    void LoadDataFromCloudAndMerge(PlayerDataPtr localPlayerData, PlayerDataConfigurationPtr configIfNoData,
                                   MergeDoneCallback onDone, std::shared_ptr<IPlayerDataMergeResolver> resolver,
                                   PlayerDataMergeContext context);

    void SavePublicPlayerData(PlayerDataPtr playerData) override;

    // Sections of stored texts, `keysAndData` in the stored text's order; a
    // text that does not convert leaves its key out and is named in `failedKeys`.
    static std::map<std::string, std::shared_ptr<Commons::Persistence::ConflictHandlingData>> ToConflictHandlingData(
        const std::vector<std::pair<std::string, PlayerData::SectionType>>& keysAndTypes,
        const Runtime::OrderedDictionary<std::string, std::string>& keysAndData,
        std::vector<std::string>* failedKeys = nullptr);

    static PlayerDataPtr LegacyMerge(const PlayerDataPtr& localData, const PlayerDataPtr& cloudData,
                                     const PlayerDataMergeContext& context);

    bool FailedToParsePlayerDataFromCloud() const { return m_failedToParsePlayerDataFromCloud; }
    bool CloudPushesRefused() const { return m_cloudPushesRefused; }

private:
    Runtime::Task<SaveResult> SaveAsync(PlayerDataPtr data, std::shared_ptr<StorageProvider> to, bool isCloud);
    void AnswerLoadedText(const std::string& text, std::shared_ptr<StorageProvider> from,
                          PlayerDataConfigurationPtr configIfNoData, bool isCloudData,
                          std::function<void(PlayerDataPtr)> onDone);
    void HandleUnreadable(std::exception_ptr error, std::shared_ptr<StorageProvider> from,
                          PlayerDataConfigurationPtr configIfNoData, bool isCloudData,
                          std::function<void(PlayerDataPtr)> onDone);
    Runtime::Task<void> WaitForTheBlockedLoad(std::shared_ptr<StorageProvider> from,
                                              PlayerDataConfigurationPtr configIfNoData, bool isCloudData,
                                              std::function<void(PlayerDataPtr)> onDone);
    void CheckVersionAndPatchDataIfNeeded(PlayerData& data);
    void LogError(const std::string& message) const;

    std::shared_ptr<StorageProvider> m_localStorage;
    std::shared_ptr<StorageProvider> m_cloudStorage;
    std::shared_ptr<IVersionInformation> m_versionInformation;
    std::shared_ptr<IPlayerDataPatchSources> m_gameDataProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IStorageControllerErrorHandler> m_errorHandler;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<IPlayerDataMergeResolver> m_conflictResolver;
    bool m_failedToParsePlayerDataFromCloud = false;
    bool m_cloudPushesRefused = false;
    // SHA-256 of the section texts last written to the device.
    std::optional<Runtime::Crypto::Sha256Digest> m_lastWrittenSections;
};

// The id of a document: derived from the first ten tournament entries when
// there are at least ten, else a new random GUID text.
class MetadataIdInitializer final {
public:
    static std::string GetMetadataId(PlayerData& data);
    // Fills an empty Id (a random GUID text when GetMetadataId fails).
    static void TryInitializeMetadataId(PlayerData& data);
};

}  // namespace Brask::Tezra::Player::Storage
