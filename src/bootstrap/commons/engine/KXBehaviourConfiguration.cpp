/*
 * Provides the JSON record implementation for the configuration section that the header declares.
 */
#include "bootstrap/commons/engine/KXBehaviourConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Stagebind {

TEZRA_JSON_RECORD_IMPL(KXBehaviourConfiguration)

}  // namespace Brask::Tezra::Commons::Stagebind
