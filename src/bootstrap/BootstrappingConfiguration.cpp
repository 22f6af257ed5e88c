/*
 * Expands the JSON implementation macro once for each start-up configuration record.
 */
#include "bootstrap/BootstrappingConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Bootstrap {

TEZRA_JSON_RECORD_IMPL(BootstrappingConfiguration)
TEZRA_JSON_RECORD_IMPL(InitializationConfiguration)

}  // namespace Brask::Tezra::Bootstrap
