// JSON mapping of the costume records and identifiers.

#include "runtime/json/JsonRecord.h"
#include "server/model/costumes/Bird.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/costumes/Costume.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

// Expands the JSON mapping for costume types, among them identifiers such as CostumeSetId and
// BirdIdV2, which event records like FeaturedCostumeSet hold as fields and need when read or
// written.
TEZRA_JSON_RECORD_IMPL(CostumeSetId)
TEZRA_JSON_RECORD_IMPL(BirdIdV2)
TEZRA_JSON_RECORD_IMPL(CostumeId)
TEZRA_JSON_RECORD_IMPL(Costume)
TEZRA_JSON_RECORD_IMPL(CostumeResponse)
TEZRA_JSON_RECORD_IMPL(BirdId)
TEZRA_JSON_RECORD_IMPL(Bird)

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
