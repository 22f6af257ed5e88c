#pragma once
// The assets section of the master configuration. With DisableLoadingOptimizations the game asset
// downloader hands callers only the local path of a cached asset instead of its loaded bundle.

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::Assets {

struct AssetsConfiguration {
    bool DisableLoadingOptimizations = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DisableLoadingOptimizations", s.DisableLoadingOptimizations);
    }
};
TEZRA_JSON_RECORD(AssetsConfiguration);

}  // namespace Brask::Tezra::Commons::Assets
