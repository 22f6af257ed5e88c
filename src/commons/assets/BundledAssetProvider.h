#pragma once
// BundledAssetProvider: one named asset out of a bundle file, loading the
// bundle first when no bundle of its file name is loaded. One shared instance
// (a container singleton) over the shared AssetBundleLoader. Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "commons/assets/Asset.h"
#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class AssetBundle;
class AssetBundleLoader;

class BundledAssetProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<AssetBundleLoader>>;

    explicit BundledAssetProvider(std::shared_ptr<AssetBundleLoader> assetBundleLoader);

    // Null, with the warning "[BAP] LAFB err path :<path>", when nothing exists
    // at the path; null when the bundle has no such asset of that kind;
    // InvalidOperationException when the file is not a bundle that can be
    // loaded.
    std::shared_ptr<Asset> LoadAssetFromBundle(const std::string& bundlePath, const std::string& assetName,
                                               AssetType type);
    template <AssetKind T>
    std::shared_ptr<T> LoadAssetFromBundle(const std::string& bundlePath, const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(LoadAssetFromBundle(bundlePath, assetName, AssetType::Of<T>()));
    }

    // Null, with the warning "[BAP] LAFBA err path:<path>", for an empty path.
    // A failed bundle load fails the task.
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetFromBundleAsync(std::string bundlePath, std::string assetName,
                                                                   AssetType type);
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string assetName, std::shared_ptr<AssetBundle> bundle,
                                                         AssetType type);
    Runtime::Task<bool> UnloadAssetBundleAsync(std::string bundleName);

private:
    std::shared_ptr<AssetBundleLoader> m_assetBundleLoader;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
