#include "server/client/http/OfflineModeConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Vantor {

TEZRA_JSON_RECORD_IMPL(TimeoutConfiguration)
TEZRA_JSON_RECORD_IMPL(OfflineModeConfiguration)

}  // namespace Brask::Tezra::Commons::Vantor
