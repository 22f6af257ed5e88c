/*
 * Instantiates the JSON record support that the header declares for cache entries.
 */
#include "commons/caching/local/RepositoryCacheItem.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::System::Caching::Local {

TEZRA_JSON_RECORD_IMPL(RepositoryCacheItem)

}  // namespace Brask::Commons::System::Caching::Local
