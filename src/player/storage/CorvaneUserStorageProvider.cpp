/*
 * Saves and loads player texts through the cloud storage service and translates its error codes
 * into the game's own. Save and Load first ask whether the session is offline and then answer at
 * once with a service-not-available error. A conflict during a save is noted in members by the
 * service's conflict callback and reported later, when the service announces the end of the save.
 * The service is fetched from its source on each request, not kept.
 */
#include "player/storage/CorvaneUserStorageProvider.h"

#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {

StorageErrorCode CorvaneStorageErrorConverter::ToErrorCode(::Vantor::StorageErrorCode code) {
    using Sdk = ::Vantor::StorageErrorCode;
    switch (code) {
        case Sdk::ErrorConflict:
            return StorageErrorCode::ConflictError;
        case Sdk::ErrorMalformedRequest:
            return StorageErrorCode::MalformedRequestError;
        case Sdk::ErrorNetworkFailure:
            return StorageErrorCode::NetworkingError;
        case Sdk::ErrorNoSuchKey:
            return StorageErrorCode::NoSuchKeyError;
        case Sdk::ErrorServiceNotAvailable:
            return StorageErrorCode::ServiceNotAvailableError;
        case Sdk::ErrorUndecodableCompressedData:
            return StorageErrorCode::ErrorUndecodableCompressedData;
        // An error callback that carries no error code ends up as Unknown, like any value not
        // listed here.
        case Sdk::None:
            break;
    }
    return StorageErrorCode::Unknown;
}

CorvaneUserStorageProvider::CorvaneUserStorageProvider(
    StorageServiceSource cloudService, std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_cloudService(std::move(cloudService)), m_offlineModeChecker(std::move(offlineModeChecker)) {
    if (!m_cloudService) throw Runtime::ArgumentNullException("cloudService");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
}

void CorvaneUserStorageProvider::Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
                                      SaveErrorDelegate saveError, bool) {
    if (m_offlineModeChecker->IsOfflineMode()) {
        // No remote value: the base contract's texts stand empty for it.
        saveError(key, StorageErrorCode::ServiceNotAvailableError, value, std::string());
        return;
    }
    // Cleared before each save; a conflict left over from an earlier one would turn this save's
    // success into an error.
    m_hasConflictOccurred = false;
    // Two of these callbacks use the members, so the provider must still exist when the service
    // answers. The delegates are copied into the callbacks.
    m_cloudService()->Set(
        key, value,
        [this, saveSuccess, saveError](const std::string& savedKey) {
            // A save that met a conflict still arrives here as a success, because the conflict
            // callback supplied a value. The caller is told of a conflict instead and gets both
            // texts to merge.
            if (m_hasConflictOccurred) {
                saveError(m_conflictKey, StorageErrorCode::ConflictError, m_conflictLocalValue, m_conflictRemoteValue);
            } else {
                saveSuccess(savedKey);
            }
        },
        [saveError](const std::string& failedKey, ::Vantor::StorageErrorCode code) {
            // The conflict flag is not looked at here: if a save meets a conflict and then fails,
            // the failure's code is what the caller sees.
            saveError(failedKey, CorvaneStorageErrorConverter::ToErrorCode(code), "0", "0");
        },
        [this](const std::string& conflictKey, const std::string& localValue, const std::string& remoteValue) {
            // Copies are taken because the texts are needed again after this callback has
            // returned.
            m_conflictKey = conflictKey;
            m_conflictLocalValue = localValue;
            m_conflictRemoteValue = remoteValue;
            m_hasConflictOccurred = true;
            // Settles the conflict in favour of the remote text. With "A" local and "B" remote,
            // "B" is returned, and the success callback then reports ConflictError with "A" and
            // "B".
            return remoteValue;
        });
}

void CorvaneUserStorageProvider::Load(const std::string& key, LoadSuccessDelegate loadSuccess,
                                      LoadErrorDelegate loadError, bool) {
    if (m_offlineModeChecker->IsOfflineMode()) {
        loadError(key, StorageErrorCode::ServiceNotAvailableError);
        return;
    }
    // These callbacks hold just their delegates and use no member, unlike those of Save.
    m_cloudService()->Get(
        key, [loadSuccess](const std::string& loadedKey, const std::string& value) { loadSuccess(loadedKey, value); },
        [loadError](const std::string& failedKey, ::Vantor::StorageErrorCode code) {
            loadError(failedKey, CorvaneStorageErrorConverter::ToErrorCode(code));
        });
}

void CorvaneUserStorageProvider::LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                                               LoadFromUsersSuccessDelegate loadSuccess,
                                               LoadFromUsersErrorDelegate loadError) {
    // Asks for one key across several users; the answer is a single map of texts passed on
    // unchanged, and a failure is reported once for the whole request.
    m_cloudService()->Get(
        users, key,
        [loadSuccess](const std::string& loadedKey, const std::unordered_map<std::string, std::string>& values) {
            loadSuccess(loadedKey, values);
        },
        [loadError](const std::string& failedKey, ::Vantor::StorageErrorCode code) {
            loadError(failedKey, CorvaneStorageErrorConverter::ToErrorCode(code));
        });
}

}  // namespace Brask::Tezra::Player::Storage
