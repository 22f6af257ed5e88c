/*
 * Serialises pushes of the player document to the cloud and shares one push among overlapping
 * requests. The first caller runs StartSynchronizationAsync and publishes a completion source, and
 * later callers await that source's task. Status and source are cleared before the source is
 * answered, so a waiter that resumes and asks again starts a new push instead of joining the
 * finished one.
 */
#include "player/storage/PlayerDataCloudSynchronizer.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/storage/StorageNeighbours.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Storage {

PlayerDataCloudSynchronizer::PlayerDataCloudSynchronizer(
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger, std::shared_ptr<IStorageController> storageController,
    std::shared_ptr<IPlayerResourcesUploader> playerResourcesUploader)
    : m_debugLogger(std::move(debugLogger)),
      m_storageController(std::move(storageController)),
      m_playerResourcesUploader(std::move(playerResourcesUploader)) {}

void PlayerDataCloudSynchronizer::Log(const char* message) const {
    if (m_debugLogger) m_debugLogger->Log(message);
}

Runtime::Task<PlayerDataSyncResult> PlayerDataCloudSynchronizer::SynchronizeAsync(PlayerDataPtr playerData) {
    if (m_syncStatus == CloudSyncStatus::InProgress && m_cloudSynchronisationTask) {
        Log("[SynchronizeWithCloud] Skipping cloud sync - Already in progress.");
        // The task is taken into a local before waiting, because the running push resets
        // m_cloudSynchronisationTask before it answers.
        Runtime::Task<PlayerDataSyncResult> running = m_cloudSynchronisationTask->Task();
        PlayerDataSyncResult result = co_await running;
        co_return PlayerDataSyncResult{result.PlayerData, false};
    }
    m_syncStatus = CloudSyncStatus::InProgress;
    auto source = Runtime::TaskCompletionSource<PlayerDataSyncResult>();
    m_cloudSynchronisationTask = source;
    std::exception_ptr failure;
    PlayerDataSyncResult result;
    // The error is kept rather than handled in the catch, so that success and failure go through
    // the same reset below.
    try {
        Runtime::Task<PlayerDataSyncResult> push = StartSynchronizationAsync(std::move(playerData));
        result = co_await push;
    } catch (...) {
        failure = std::current_exception();
    }
    // Ready again and every waiter answered, whatever happened.
    m_syncStatus = CloudSyncStatus::Ready;
    m_cloudSynchronisationTask.reset();
    if (failure) {
        if (m_debugLogger) m_debugLogger->LogException(failure);
        // Waiters get the error through the source, and the caller that ran the push gets it from
        // the rethrow.
        source.TrySetException(failure);
        std::rethrow_exception(failure);
    }
    Log("[SynchronizeWithCloud] Synchronization completed");
    source.TrySetResult(result);
    co_return result;
}

Runtime::Task<PlayerDataSyncResult> PlayerDataCloudSynchronizer::StartSynchronizationAsync(PlayerDataPtr playerData) {
    Log("[SynchronizeWithCloud] Starting synchronization");
    Runtime::Task<PlayerDataPtr> push = m_storageController->SynchronizeWithCloudAsync(playerData);
    m_storageController->SavePublicPlayerData(playerData);
    PlayerDataPtr pushed = co_await push;
    // LegacyMerge returns a document with this flag set without merging, so a flag left on after
    // the push would win again.
    pushed->PlayerProgress->ForceUseThisData = false;
    if (m_playerResourcesUploader) {
        auto adapter = std::make_shared<PlayerDataAdapter>(pushed);
        Runtime::Task<void> upload = m_playerResourcesUploader->UploadAsync(adapter);
        // An upload error fails the whole request, although the push has already finished by then.
        co_await upload;
    }
    co_return PlayerDataSyncResult{pushed, true};
}

}  // namespace Brask::Tezra::Player::Storage
