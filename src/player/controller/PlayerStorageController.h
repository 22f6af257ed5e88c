/*
 * Lets callers depend on the IPlayerStorageController interface while a single owned controller
 * does the work. This class holds no other state, so code that goes through the interface and code
 * that reaches the inner controller through the accessor act on the same object.
 */
#pragma once
// The storage entry point of the player services: a storage controller it makes once, at
// construction, and to which it hands every call unchanged.
//
// Main thread only.

#include <memory>

#include "player/storage/StorageController.h"

namespace Brask::Tezra::Player {

class PlayerStorageController final : public Storage::IPlayerStorageController {
public:
    // The logger and the event manager may be left out and are then passed on as null; the six
    // arguments before them have no default.
    PlayerStorageController(std::shared_ptr<Storage::StorageProvider> localStorage,
                            std::shared_ptr<Storage::StorageProvider> cloudStorage,
                            std::shared_ptr<Storage::IVersionInformation> versionInformation,
                            std::shared_ptr<Storage::IPlayerDataPatchSources> gameDataProvider,
                            std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                            std::shared_ptr<Storage::IStorageControllerErrorHandler> errorHandler,
                            std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr,
                            std::shared_ptr<GameStates::IEventManager> eventManager = nullptr);

    // The controller behind this one (the shared merge resolver settles its cloud conflicts).
    Storage::StorageController& StorageController() { return *m_storageController; }

    Runtime::Task<Storage::PlayerDataPtr> SynchronizeWithCloudAsync(Storage::PlayerDataPtr playerData) override;
    void SavePublicPlayerData(Storage::PlayerDataPtr playerData) override;
    void UnsafeForceUploadProgressToCloudWithoutMerging(Storage::PlayerDataPtr playerDataToBeForceSaved) override;
    void SaveToLocalStorage(Storage::PlayerDataPtr playerData,
                            std::function<void(Storage::SaveResult)> onDone) override;
    // The argument count picks the overload: two for a whole player document, four for a text
    // under a key. This form reports success and failure through separate callbacks, the document
    // form through one SaveResult.
    void SaveToLocalStorage(const std::string& key, const std::string& data,
                            Storage::StorageProvider::SaveSuccessDelegate onSuccess,
                            Storage::StorageProvider::SaveErrorDelegate onError) override;
    void LoadLocalDataFromDiskAndMergeWithCloud(Storage::PlayerDataConfigurationPtr configIfNoData,
                                                Storage::MergeDoneCallback onDone,
                                                std::shared_ptr<Storage::IPlayerDataMergeResolver> resolver,
                                                Storage::PlayerDataMergeContext context) override;
    Runtime::Task<Storage::PlayerDataPtr> LoadLocalDataFromDiskAsync(
        Storage::PlayerDataConfigurationPtr configIfNoData) override;

private:
    // Filled by the constructor and replaced by no method, so the reference StorageController()
    // gives out holds for as long as this object lives.
    std::shared_ptr<Storage::StorageController> m_storageController;
};

}  // namespace Brask::Tezra::Player
