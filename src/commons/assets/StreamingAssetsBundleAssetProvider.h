#pragma once
// The bundles shipped with the application, in the streaming-assets folder.
// A look-up by key goes through the bundle manifest; one by name and bundle
// id transforms the id into the bundle's file name first (an id that is not
// a plain name is logged and not found). Errors while loading a bundle or an
// asset are logged and give not found; they never reach the caller.
// One shared instance (a container singleton). Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "commons/assets/IBundledAssetLookup.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class BundledAssetLocator;
class BundledAssetProvider;

class StreamingAssetsBundleAssetProvider : public IBundledAssetLookup {
public:
    using Dependencies = std::tuple<std::shared_ptr<BundledAssetProvider>, std::shared_ptr<BundledAssetLocator>>;

    StreamingAssetsBundleAssetProvider(std::shared_ptr<BundledAssetProvider> bundledAssetProvider,
                                       std::shared_ptr<BundledAssetLocator> assetLocator);

    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetKey, AssetType type) override;
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetName, std::string bundleName,
                                                            AssetType type) override;
    bool TryGetAssetOfType(const std::string& assetKey, AssetType type, std::shared_ptr<Asset>& asset) override;
    bool TryGetAssetOfType(const std::string& assetName, const std::string& bundleId, AssetType type,
                           std::shared_ptr<Asset>& asset) override;

    // The streaming-assets folder combined with the bundle file name.
    static std::string GetStreamingAssetsBundlePath(const std::string& bundleName);

private:
    bool TryLocate(const std::string& assetKey, std::string& bundlePath, std::string& assetPath) const;
    bool Load(const std::string& bundlePath, const std::string& assetName, AssetType type,
              std::shared_ptr<Asset>& asset);
    Runtime::Task<AssetLookupResult> LoadAsync(std::string bundlePath, std::string assetName, AssetType type);

    std::shared_ptr<BundledAssetProvider> m_bundledAssetProvider;
    std::shared_ptr<BundledAssetLocator> m_assetLocator;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
