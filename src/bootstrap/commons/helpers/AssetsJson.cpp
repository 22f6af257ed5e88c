/*
 * Holds the JSON record implementations of SpriteAssetMap and AssetsConfiguration, kept out of the
 * headers of the two types.
 */
#include "bootstrap/commons/helpers/AssetsConfiguration.h"
#include "bootstrap/commons/helpers/SpriteAssetMap.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Assets {

TEZRA_JSON_RECORD_IMPL(SpriteAssetMap)
TEZRA_JSON_RECORD_IMPL(AssetsConfiguration)

}  // namespace Brask::Tezra::Commons::Assets
