#pragma once
// The artwork of one live event or offer: which downloadable file holds each of its pictures.

#include <string>
#include <unordered_map>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::Assets {

struct SpriteAssetMap {
    // The event's or offer's id.
    std::string CollectionId;
    // Asset key ("BackgroundTexture", "HeroImageTexture", ...) to the name of the downloadable file.
    std::unordered_map<std::string, std::string> CloudAssets;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CollectionId", s.CollectionId);
        v("CloudAssets", s.CloudAssets);
    }
};
TEZRA_JSON_RECORD(SpriteAssetMap);

}  // namespace Brask::Tezra::Commons::Assets
