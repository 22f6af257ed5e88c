/*
 * Supplies the JSON implementations for the time-out pair and the offline-mode configuration that
 * contains it.
 */
#include "server/client/http/OfflineModeConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Backend::Vantor {

TEZRA_JSON_RECORD_IMPL(TimeoutConfiguration)
TEZRA_JSON_RECORD_IMPL(OfflineModeConfiguration)

}  // namespace Brask::Tezra::Backend::Vantor
