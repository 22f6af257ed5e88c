#pragma once
// Runs one push of the player document to the cloud at a time: the storage
// controller's push (with its conflict handling and the local save after
// it), the public subset, then the resource upload. A request that arrives
// while a push runs waits for it and receives its document with Updated
// false. Every path ends Ready, and every waiter is answered, or failed with
// the push's error.
//
// Main thread only; waiting is on awaited tasks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "player/storage/StorageController.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Player::Storage {

class IPlayerResourcesUploader;

enum class CloudSyncStatus : int32_t { InProgress = 0, Ready = 1 };
TEZRA_ENUM(CloudSyncStatus, InProgress, Ready)

struct PlayerDataSyncResult {
    PlayerDataPtr PlayerData;
    // True for the request that ran the push, false for one that waited.
    bool Updated = false;
};

// One document as the resource uploader reads it.
class PlayerDataAdapter final {
public:
    explicit PlayerDataAdapter(PlayerDataPtr playerData) : m_playerData(std::move(playerData)) {}
    const PlayerDataPtr& Document() const { return m_playerData; }

    // The document's section whose property is named `dataName` ("Wallet") and whose type is T or
    // derives from T. Runtime::Exception "Couldn't find <T> property for type PlayerData" when the
    // document has no such property.
    template <class T>
    std::shared_ptr<T> Get(std::string_view dataName) const {
        Finder<T> finder{dataName, false, nullptr};
        ::PlayerData::Sections(finder, *m_playerData);
        if (!finder.matched)
            throw Runtime::Exception("Couldn't find " + Runtime::TypeOf<T>().Name() + " property for type PlayerData");
        return finder.found;
    }

private:
    template <class T>
    struct Finder {
        std::string_view wanted;
        bool matched;
        std::shared_ptr<T> found;
        template <class U>
        void operator()(const char* name, const std::shared_ptr<U>& section) {
            if constexpr (std::is_base_of_v<T, U>) {
                if (!matched && wanted == name) {
                    matched = true;
                    found = section;
                }
            }
        }
    };

    PlayerDataPtr m_playerData;
};

class IPlayerDataCloudSynchronizer {
public:
    virtual ~IPlayerDataCloudSynchronizer() = default;
    virtual CloudSyncStatus SyncStatus() const = 0;
    virtual Runtime::Task<PlayerDataSyncResult> SynchronizeAsync(PlayerDataPtr playerData) = 0;
};

class PlayerDataCloudSynchronizer final : public IPlayerDataCloudSynchronizer {
public:
    PlayerDataCloudSynchronizer(std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                std::shared_ptr<IStorageController> storageController,
                                std::shared_ptr<IPlayerResourcesUploader> playerResourcesUploader);

    CloudSyncStatus SyncStatus() const override { return m_syncStatus; }
    Runtime::Task<PlayerDataSyncResult> SynchronizeAsync(PlayerDataPtr playerData) override;

private:
    Runtime::Task<PlayerDataSyncResult> StartSynchronizationAsync(PlayerDataPtr playerData);
    void Log(const char* message) const;

    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<IStorageController> m_storageController;
    std::shared_ptr<IPlayerResourcesUploader> m_playerResourcesUploader;
    CloudSyncStatus m_syncStatus = CloudSyncStatus::Ready;
    std::optional<Runtime::TaskCompletionSource<PlayerDataSyncResult>> m_cloudSynchronisationTask;
};

}  // namespace Brask::Tezra::Player::Storage
