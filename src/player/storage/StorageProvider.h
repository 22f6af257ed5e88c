#pragma once
// The one contract every persistent player value passes through: an
// asynchronous key-value store of texts whose results come only through
// callbacks. Each callback of a call is called exactly once, before or after
// the call returns as the store's nature makes it; callers accept both.
// Failures are error codes, never exceptions, except for operations a store
// does not offer (NotImplementedException at once, no callback).
//
// Implementations here: the always-offline store and the in-memory store that
// imitates cloud conflicts; the device store is LocalClientStorageProvider.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::Player::Storage {

enum class StorageErrorCode : int32_t {
    // The cloud storage rejected the request.
    MalformedRequestError = 0,
    // Nothing is stored under the key.
    NoSuchKeyError = 1,
    // The cloud holds a newer value than the one this device last loaded.
    ConflictError = 2,
    // The cloud is not reachable because the game runs offline.
    ServiceNotAvailableError = 3,
    NetworkingError = 4,
    ErrorUndecodableCompressedData = 5,
    // Any other failure: a failed device write, a stored value that cannot be read.
    Unknown = 6,
};
TEZRA_ENUM(StorageErrorCode, MalformedRequestError, NoSuchKeyError, ConflictError, ServiceNotAvailableError,
           NetworkingError, ErrorUndecodableCompressedData, Unknown)

class StorageProvider {
public:
    using ErrorCode = StorageErrorCode;
    using SaveSuccessDelegate = std::function<void(const std::string& key)>;
    // On a conflict: the value this device tried to write and the one the cloud holds.
    using SaveErrorDelegate = std::function<void(const std::string& key, ErrorCode errorCode,
                                                 const std::string& localValue, const std::string& remoteValue)>;
    using LoadSuccessDelegate = std::function<void(const std::string& key, const std::string& value)>;
    using LoadErrorDelegate = std::function<void(const std::string& key, ErrorCode errorCode)>;
    using LoadFromUsersSuccessDelegate = std::function<void(
        const std::string& key, const std::unordered_map<std::string, std::string>& valuesByAccount)>;
    using LoadFromUsersErrorDelegate = std::function<void(const std::string& key, ErrorCode errorCode)>;

    virtual ~StorageProvider() = default;

    // `encrypt` asks the store to encipher the value at rest (the device store honours it).
    virtual void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
                      SaveErrorDelegate saveError, bool encrypt) = 0;
    // `encrypted`: the stored value was enciphered.
    virtual void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
                      bool encrypted) = 0;
    // The value under `key` of each listed player.
    virtual void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                               LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) = 0;

    // Keeps a copy of what is stored under `key` where no later save replaces
    // it, for a value that could not be read. Stores that keep their own
    // history do nothing.
    virtual void KeepStoredValueAside(const std::string& key) { (void)key; }
};

// Always offline: every operation fails with NetworkingError.
class StorageWithNoConnectivity final : public StorageProvider {
public:
    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
              SaveErrorDelegate saveError, bool encrypt) override;
    void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
              bool encrypted) override;
    void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                       LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) override;
};

// Values in memory, answering inside the call. With ReportConflictOnChangedData
// it imitates the cloud: a save after a save with no load in between conflicts.
class MemoryStorageProvider final : public StorageProvider {
public:
    // A handler that fills `error` makes the save fail with that code.
    using BeforeSaveDelegate = std::function<void(std::optional<ErrorCode>& error)>;

    BeforeSaveDelegate JustBeforeSave;
    bool ReportConflictOnChangedData = false;
    bool HasBeenWrittenTo = false;

    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
              SaveErrorDelegate saveError, bool encrypt) override;
    void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
              bool encrypted) override;
    // Not offered.
    void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                       LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) override;

    // A new device id: later keys are prefixed "UnconnectedUser_", and every
    // entry stored under that prefix before is removed.
    void PretendThatWeReportNewDeviceID();
    // Later keys are prefixed "FacebookConnectedUser_"; entries stay.
    void SwitchInternalMockUserAfterFacebookConnect();

private:
    std::unordered_map<std::string, std::string> m_storage;
    bool m_dataChangedSinceLastLoad = false;
    std::string m_internalMockUser;
};

}  // namespace Brask::Tezra::Player::Storage
