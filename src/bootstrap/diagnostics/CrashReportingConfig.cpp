/*
 * Expands the JSON implementation macro for CrashReportingConfig, whose field list is in
 * JsonFields.
 */
#include "bootstrap/diagnostics/CrashReportingConfig.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Config {

TEZRA_JSON_RECORD_IMPL(CrashReportingConfig)

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Config
