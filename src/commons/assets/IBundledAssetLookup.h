#pragma once
// The four look-ups of an asset out of bundles: by asset key (through the
// bundle manifest), or by asset name and bundle id. Typed use goes through
// the templates; implementations provide the forms that name the kind at run
// time. Found is true only when an asset was obtained.

#include <memory>
#include <string>
#include <utility>

#include "commons/assets/Asset.h"
#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {

using AssetLookupResult = std::pair<bool, std::shared_ptr<Asset>>;

namespace Detail {

template <class T>
Runtime::Task<std::pair<bool, std::shared_ptr<T>>> AsKind(Runtime::Task<AssetLookupResult> lookup) {
    AssetLookupResult result = co_await lookup;
    std::shared_ptr<T> asset = std::dynamic_pointer_cast<T>(std::move(result.second));
    co_return std::pair<bool, std::shared_ptr<T>>(result.first && asset != nullptr, std::move(asset));
}

}  // namespace Detail

class IBundledAssetLookup {
public:
    virtual ~IBundledAssetLookup() = default;

    template <AssetKind T>
    Runtime::Task<std::pair<bool, std::shared_ptr<T>>> TryGetAssetAsync(const std::string& assetKey) {
        return Detail::AsKind<T>(TryGetAssetOfTypeAsync(assetKey, AssetType::Of<T>()));
    }
    template <AssetKind T>
    Runtime::Task<std::pair<bool, std::shared_ptr<T>>> TryGetAssetAsync(const std::string& assetName,
                                                                        const std::string& bundleId) {
        return Detail::AsKind<T>(TryGetAssetOfTypeAsync(assetName, bundleId, AssetType::Of<T>()));
    }
    template <AssetKind T>
    bool TryGetAsset(const std::string& assetKey, std::shared_ptr<T>& asset) {
        std::shared_ptr<Asset> found;
        bool ok = TryGetAssetOfType(assetKey, AssetType::Of<T>(), found);
        asset = std::dynamic_pointer_cast<T>(std::move(found));
        return ok && asset != nullptr;
    }
    template <AssetKind T>
    bool TryGetAsset(const std::string& assetName, const std::string& bundleId, std::shared_ptr<T>& asset) {
        std::shared_ptr<Asset> found;
        bool ok = TryGetAssetOfType(assetName, bundleId, AssetType::Of<T>(), found);
        asset = std::dynamic_pointer_cast<T>(std::move(found));
        return ok && asset != nullptr;
    }

    virtual Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetKey, AssetType type) = 0;
    virtual Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetName, std::string bundleId,
                                                                    AssetType type) = 0;
    virtual bool TryGetAssetOfType(const std::string& assetKey, AssetType type, std::shared_ptr<Asset>& asset) = 0;
    virtual bool TryGetAssetOfType(const std::string& assetName, const std::string& bundleId, AssetType type,
                                   std::shared_ptr<Asset>& asset) = 0;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
