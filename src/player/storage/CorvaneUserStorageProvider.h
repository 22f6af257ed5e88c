#pragma once
// The cloud player storage over the backend platform's storage service (kept by the hub). It
// refuses to work in offline mode (asked at each save or load), keeps the remote copy when a save
// meets a conflict and then reports ConflictError with both copies, and maps the service's error
// codes to the storage provider's by name. The `encrypt`/`encrypted` flags are not used.
//
// Main thread only; the cloud synchroniser runs one save at a time, which the conflict fields
// (they describe the latest save) rely on.

#include <functional>
#include <memory>
#include <string>

#include "backend/sdk/VantorTypes.h"
#include "player/storage/StorageProvider.h"

namespace Vantor {
class IStorage;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}

namespace Brask::Tezra::Player::Storage {

class CorvaneStorageErrorConverter {
public:
    // Any code outside the named ones (None included) is Unknown.
    static StorageErrorCode ToErrorCode(::Vantor::StorageErrorCode code);
};

class CorvaneUserStorageProvider final : public StorageProvider {
public:
    // The hub's storage service of the moment.
    using StorageServiceSource = std::function<std::shared_ptr<::Vantor::IStorage>()>;

    CorvaneUserStorageProvider(StorageServiceSource cloudService,
                               std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker);

    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
              SaveErrorDelegate saveError, bool encrypt) override;
    void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
              bool encrypted) override;
    void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                       LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) override;

private:
    StorageServiceSource m_cloudService;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    bool m_hasConflictOccurred = false;
    std::string m_conflictKey;
    std::string m_conflictLocalValue;
    std::string m_conflictRemoteValue;
};

}  // namespace Brask::Tezra::Player::Storage
