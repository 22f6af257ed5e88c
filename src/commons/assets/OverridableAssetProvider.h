#pragma once
// OverridableAssetProvider: an asset from the downloaded bundles when they
// have it, else from the shipped ones. Each look-up asks the downloaded
// provider first and the shipped provider only when that reports not found;
// the asynchronous forms await the downloaded provider before asking the
// shipped one. Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "commons/assets/IBundledAssetLookup.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class IRemoteBundledAssetProvider;
class StreamingAssetsBundleAssetProvider;

class OverridableAssetProvider final : public IBundledAssetLookup {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<StreamingAssetsBundleAssetProvider>, std::shared_ptr<IRemoteBundledAssetProvider>>;

    OverridableAssetProvider(std::shared_ptr<StreamingAssetsBundleAssetProvider> streamingAssetsBundleAssetProvider,
                             std::shared_ptr<IRemoteBundledAssetProvider> remoteBundledAssetProvider);

    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetKey, AssetType type) override;
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetName, std::string bundleId,
                                                            AssetType type) override;
    bool TryGetAssetOfType(const std::string& assetKey, AssetType type, std::shared_ptr<Asset>& asset) override;
    bool TryGetAssetOfType(const std::string& assetName, const std::string& bundleId, AssetType type,
                           std::shared_ptr<Asset>& asset) override;

private:
    std::shared_ptr<StreamingAssetsBundleAssetProvider> m_streamingAssetsBundleAssetProvider;
    std::shared_ptr<IRemoteBundledAssetProvider> m_remoteBundledAssetProvider;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
