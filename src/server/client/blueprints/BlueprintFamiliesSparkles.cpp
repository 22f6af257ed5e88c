// Instantiates the makers of a blueprint family (see BlueprintFamilies.h).

#include "runtime/json/JsonRecord.h"  // the records' readers, instantiated with their families
#include "server/client/blueprints/BlueprintFamilies.h"

namespace Brask::Tezra::Online {

TEZRA_INSTANTIATE_BLUEPRINT_FAMILY(SparklesBlueprintClient)

}  // namespace Brask::Tezra::Online
