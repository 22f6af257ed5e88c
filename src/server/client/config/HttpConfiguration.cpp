/*
 * Expands the JSON record implementation macro for each of the two configuration structs, inside
 * the namespace that declares the struct.
 */
#include "server/client/config/HttpConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Frameworks::Net::Http::Configuration {
TEZRA_JSON_RECORD_IMPL(CircuitBreakerConfiguration)
}  // namespace Brask::Tezra::Frameworks::Net::Http::Configuration

namespace Brask::Tezra::Online {
TEZRA_JSON_RECORD_IMPL(HttpConfiguration)
}  // namespace Brask::Tezra::Online
