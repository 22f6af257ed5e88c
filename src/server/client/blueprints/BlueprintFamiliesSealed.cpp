// Makes the Tower of Fortune's sealed family (see BlueprintFamilies.h).

#include <utility>

#include "runtime/json/JsonRecord.h"  // the records' readers, instantiated with their families
#include "server/client/blueprints/BlueprintFamilies.h"

namespace Brask::Tezra::Online {

std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> MakeEncryptedRezidEdUrereruFamily(
    const char* resourceName, const BlueprintFamilyServices& services,
    std::shared_ptr<Bp::IBlueprintDecryptor> decryptor,
    std::shared_ptr<Bp::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler) {
    return std::make_shared<EncryptedRezidEdUrereruBlueprintRepository>(
        resourceName, services.HttpClient, services.Serializer, std::move(decryptor), std::move(encryptedFileHandler),
        services.RepositoryPath, services.LastUpdateTimesProvider, services.Configuration, false);
}

}  // namespace Brask::Tezra::Online
