/*
 * Forwards each storage call to the one Storage::StorageController that the constructor builds.
 * Documents, configurations, callbacks and the merge resolver arrive by value and are moved on, so
 * nothing of a call stays behind in this object. No method waits for a result or catches an error:
 * the outcome reaches the caller through the returned task or the callbacks it passed in, and an
 * exception passes straight through.
 */
#include "player/controller/PlayerStorageController.h"

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player {

// The arguments are matched by position. The two storage providers share one type, so swapping
// them would still compile: local comes first, cloud second.
PlayerStorageController::PlayerStorageController(std::shared_ptr<Storage::StorageProvider> localStorage,
                                                 std::shared_ptr<Storage::StorageProvider> cloudStorage,
                                                 std::shared_ptr<Storage::IVersionInformation> versionInformation,
                                                 std::shared_ptr<Storage::IPlayerDataPatchSources> gameDataProvider,
                                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                 std::shared_ptr<Storage::IStorageControllerErrorHandler> errorHandler,
                                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                                 std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_storageController(std::make_shared<Storage::StorageController>(
          std::move(localStorage), std::move(cloudStorage), std::move(versionInformation), std::move(gameDataProvider),
          std::move(serverTime), std::move(errorHandler), std::move(logger), std::move(eventManager))) {}

// Not a coroutine itself: it hands out the inner controller's task as it is, and the document has
// already been moved on when this returns.
Runtime::Task<Storage::PlayerDataPtr> PlayerStorageController::SynchronizeWithCloudAsync(
    Storage::PlayerDataPtr playerData) {
    return m_storageController->SynchronizeWithCloudAsync(std::move(playerData));
}

// There is neither a callback nor a return value, so the caller gets no word here of how the save
// went.
void PlayerStorageController::SavePublicPlayerData(Storage::PlayerDataPtr playerData) {
    m_storageController->SavePublicPlayerData(std::move(playerData));
}

// No check or question is added here; the decision to skip the merge rests wholly with the caller.
void PlayerStorageController::UnsafeForceUploadProgressToCloudWithoutMerging(
    Storage::PlayerDataPtr playerDataToBeForceSaved) {
    m_storageController->UnsafeForceUploadProgressToCloudWithoutMerging(std::move(playerDataToBeForceSaved));
}

void PlayerStorageController::SaveToLocalStorage(Storage::PlayerDataPtr playerData,
                                                 std::function<void(Storage::SaveResult)> onDone) {
    m_storageController->SaveToLocalStorage(std::move(playerData), std::move(onDone));
}

// The key and the text go on as references, so they must stay alive at least until this call
// returns.
void PlayerStorageController::SaveToLocalStorage(const std::string& key, const std::string& data,
                                                 Storage::StorageProvider::SaveSuccessDelegate onSuccess,
                                                 Storage::StorageProvider::SaveErrorDelegate onError) {
    m_storageController->SaveToLocalStorage(key, data, std::move(onSuccess), std::move(onError));
}

void PlayerStorageController::LoadLocalDataFromDiskAndMergeWithCloud(
    Storage::PlayerDataConfigurationPtr configIfNoData, Storage::MergeDoneCallback onDone,
    std::shared_ptr<Storage::IPlayerDataMergeResolver> resolver, Storage::PlayerDataMergeContext context) {
    m_storageController->LoadLocalDataFromDiskAndMergeWithCloud(std::move(configIfNoData), std::move(onDone),
                                                                std::move(resolver), std::move(context));
}

Runtime::Task<Storage::PlayerDataPtr> PlayerStorageController::LoadLocalDataFromDiskAsync(
    Storage::PlayerDataConfigurationPtr configIfNoData) {
    return m_storageController->LoadLocalDataFromDiskAsync(std::move(configIfNoData));
}

}  // namespace Brask::Tezra::Player
