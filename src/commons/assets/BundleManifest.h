#pragma once
// The bundle manifest: for every asset key, the bundle that holds the asset
// and the asset's path inside it. Read from JSON with the default settings
// (member names matched ignoring case, other members ignored).

#include <string>
#include <unordered_map>

#include "runtime/json/JsonFwd.h"

namespace Brask::Frameworks::Assets::AssetBundles {

struct BundleEntry {
    // The bundle's base name, before BundleNameTransformer adds the platform.
    std::string BundleId;
    std::string AssetPath;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BundleId", s.BundleId);
        v("AssetPath", s.AssetPath);
    }
};
TEZRA_JSON_RECORD(BundleEntry);

struct BundleManifest {
    std::unordered_map<std::string, BundleEntry> BundleEntries;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BundleEntries", s.BundleEntries);
    }
};
TEZRA_JSON_RECORD(BundleManifest);

}  // namespace Brask::Frameworks::Assets::AssetBundles
