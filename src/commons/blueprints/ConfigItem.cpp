/*
 * Holds the implementation side of ConfigItem's JSON record declaration.
 */
#include "commons/blueprints/ConfigItem.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::Blueprints::Configuration {

TEZRA_JSON_RECORD_IMPL(ConfigItem)

}  // namespace Brask::Commons::Blueprints::Configuration
