/*
 * Two stores that answer saves and loads inside the call: one fails them with a networking error,
 * the other keeps texts in a map and can imitate a cloud conflict. The map store puts the current
 * user prefix before the key on both save and load, so changing the prefix changes which entries
 * can be reached. One flag shared by all keys, set by a save and cleared by a load, decides
 * whether the next save conflicts.
 */
#include "player/storage/StorageProvider.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {

void StorageWithNoConnectivity::Save(const std::string& key, const std::string&, SaveSuccessDelegate,
                                     SaveErrorDelegate saveError, bool) {
    // Both values are fixed texts, so a handler cannot get the unsaved value back from them.
    if (saveError) saveError(key, ErrorCode::NetworkingError, "localValue", "remoteValue");
}

void StorageWithNoConnectivity::Load(const std::string& key, LoadSuccessDelegate, LoadErrorDelegate loadError, bool) {
    if (loadError) loadError(key, ErrorCode::NetworkingError);
}

void StorageWithNoConnectivity::LoadFromUsers(const std::vector<std::string>&, const std::string& key,
                                              LoadFromUsersSuccessDelegate, LoadFromUsersErrorDelegate loadError) {
    if (loadError) loadError(key, ErrorCode::NetworkingError);
}

void MemoryStorageProvider::Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
                                 SaveErrorDelegate saveError, bool) {
    const std::string storedKey = m_internalMockUser + key;
    // A refused save leaves the flag set: three saves in a row give success, conflict, conflict.
    if (ReportConflictOnChangedData && m_dataChangedSinceLastLoad) {
        if (saveError) saveError(key, ErrorCode::ConflictError, value, "DummyRemoteValue");
        return;
    }
    // Runs only after the conflict check has passed; an error set by the handler leaves the map
    // and the flag unchanged.
    if (JustBeforeSave) {
        std::optional<ErrorCode> error;
        JustBeforeSave(error);
        if (error) {
            if (saveError) saveError(key, *error, value, "DummyRemoteValue");
            return;
        }
    }
    m_storage[storedKey] = value;
    if (saveSuccess) saveSuccess(key);
    m_dataChangedSinceLastLoad = true;
    HasBeenWrittenTo = true;
}

void MemoryStorageProvider::Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
                                 bool) {
    // Cleared before the lookup, so a load that finds nothing ends the conflict too.
    m_dataChangedSinceLastLoad = false;
    auto found = m_storage.find(m_internalMockUser + key);
    if (found == m_storage.end()) {
        if (loadError) loadError(key, ErrorCode::NoSuchKeyError);
        return;
    }
    // A copy: the callback may save under the same key.
    const std::string value = found->second;
    if (loadSuccess) loadSuccess(key, value);
}

void MemoryStorageProvider::LoadFromUsers(const std::vector<std::string>&, const std::string&,
                                          LoadFromUsersSuccessDelegate, LoadFromUsersErrorDelegate) {
    throw Runtime::NotImplementedException();
}

void MemoryStorageProvider::PretendThatWeReportNewDeviceID() {
    m_internalMockUser = "UnconnectedUser_";
    std::erase_if(m_storage,
                  [](const auto& entry) { return entry.first.find("UnconnectedUser_") != std::string::npos; });
}

void MemoryStorageProvider::SwitchInternalMockUserAfterFacebookConnect() {
    // An entry saved as "UnconnectedUser_k" stays in the map, but Load("k") now looks for
    // "FacebookConnectedUser_k".
    m_internalMockUser = "FacebookConnectedUser_";
}

}  // namespace Brask::Tezra::Player::Storage
