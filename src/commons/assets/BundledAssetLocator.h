#pragma once
// BundledAssetLocator: answers, from the loaded bundle manifest, which bundle
// file holds an asset key and where the asset lies inside it. Without a
// manifest every look-up reports not found.
//
// The two look-ups treat case differently: the in-bundle path is looked up
// with the key in lower case, the bundle with the key as given. A manifest
// entry whose BundleId is not a plain name (see BundleNameTransformer) is
// logged and reported as not found, so the manifest never chooses a path.
//
// One shared instance (a container singleton). Main thread only.

#include <memory>
#include <string>
#include <tuple>

namespace Brask::Frameworks::Assets::AssetBundles {

struct BundleManifest;
class BundleManifestLoader;
class IManifestPathProvider;

class BundledAssetLocator {
public:
    using Dependencies = std::tuple<std::shared_ptr<BundleManifestLoader>, std::shared_ptr<IManifestPathProvider>>;

    static constexpr bool IS_LOCAL_MANIFEST_LOADING_ENABLED = true;
    // The manifest inside the project, read when running in the editor.
    static constexpr const char* LOCAL_MANIFEST_PATH = "Assets/BundleManifest/manifest_bundles.json";

    BundledAssetLocator(std::shared_ptr<BundleManifestLoader> manifestLoader,
                        std::shared_ptr<IManifestPathProvider> manifestPathProvider);

    // Replaces the manifest when one is read; a failed load keeps the old one.
    bool TryLoadManifest();

    bool TryGetAssetPathInBundle(const std::string& assetKey, std::string& assetPath) const;
    // The bundle's file name (BundleNameTransformer::Transform of its id).
    bool TryGetBundleNameForAssetKey(const std::string& assetKey, std::string& bundleName) const;

private:
    std::shared_ptr<BundleManifestLoader> m_manifestLoader;
    std::shared_ptr<IManifestPathProvider> m_manifestPathProvider;
    std::shared_ptr<BundleManifest> m_loadedManifest;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
