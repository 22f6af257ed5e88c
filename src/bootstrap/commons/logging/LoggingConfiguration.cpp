/*
 * Provides the JSON implementation for the record type that the header declares.
 */
#include "bootstrap/commons/logging/LoggingConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Logging {

TEZRA_JSON_RECORD_IMPL(LoggingConfiguration)

}  // namespace Brask::Tezra::Commons::Logging
