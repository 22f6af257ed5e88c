/*
 * Expands the JSON implementation macros matching the TEZRA_JSON_RECORD declarations in the
 * header.
 */
#include "commons/assets/BundleManifest.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Frameworks::Assets::AssetBundles {

TEZRA_JSON_RECORD_IMPL(BundleEntry)
TEZRA_JSON_RECORD_IMPL(BundleManifest)

}  // namespace Brask::Frameworks::Assets::AssetBundles
