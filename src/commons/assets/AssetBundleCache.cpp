/*
 * Answers by-name questions about loaded bundles by scanning the list AssetBundle returns at each
 * call, so an unloaded bundle drops out with no bookkeeping here. Both public look-ups share one
 * search and therefore agree on what matches.
 */
#include "commons/assets/AssetBundleCache.h"

#include "commons/assets/AssetBundle.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Frameworks::Assets::AssetBundles {

namespace {

std::shared_ptr<AssetBundle> FindLoaded(const std::string& bundleName) {
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (Runtime::Equals(bundle->Name(), bundleName, Runtime::StringComparison::InvariantCultureIgnoreCase)) {
            return bundle;
        }
    }
    return nullptr;
}

}  // namespace

bool AssetBundleCache::IsBundleLoadedAlready(const std::string& bundleName) {
    return FindLoaded(bundleName) != nullptr;
}

std::shared_ptr<AssetBundle> AssetBundleCache::GetLoadedAssetBundle(const std::string& bundleName) {
    std::shared_ptr<AssetBundle> bundle = FindLoaded(bundleName);
    // Throwing instead of returning null lets callers dereference the result at once, as
    // AssetBundleLoader::UnloadBundleAsync does.
    if (!bundle) throw Runtime::InvalidOperationException("Sequence contains no matching element");
    return bundle;
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
