// JSON mapping of the AES key details.

#include "runtime/json/JsonRecord.h"
#include "server/model/blueprints/EncryptedBlueprintRepositories.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

TEZRA_JSON_RECORD_IMPL(AesKeyDetails)

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
