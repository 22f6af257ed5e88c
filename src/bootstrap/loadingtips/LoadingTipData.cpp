/*
 * Supplies the out-of-line half of the JSON record support for both tip types.
 */
#include "bootstrap/loadingtips/LoadingTipData.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::LoadingTips {

TEZRA_JSON_RECORD_IMPL(LoadingTipData)
TEZRA_JSON_RECORD_IMPL(LoadingTipList)

}  // namespace Brask::Tezra::LoadingTips
