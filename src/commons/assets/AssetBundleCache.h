#pragma once
// Finds bundles the process has loaded, by name, ignoring case (invariant
// culture). Keeps nothing itself. Main thread only.

#include <memory>
#include <string>

namespace Brask::Frameworks::Assets::AssetBundles {

class AssetBundle;

class AssetBundleCache {
public:
    static bool IsBundleLoadedAlready(const std::string& bundleName);
    // The first loaded bundle of that name; InvalidOperationException when none
    // is loaded (test IsBundleLoadedAlready first).
    static std::shared_ptr<AssetBundle> GetLoadedAssetBundle(const std::string& bundleName);
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
