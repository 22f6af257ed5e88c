/*
 * Forwards every call unchanged to the ResourcesAssetLoader member and adds no caching or key
 * translation, so results and failures are those of that class.
 */
#include "commons/assets/AssetLoader.h"

namespace Brask::Frameworks::Assets {

std::shared_ptr<Asset> AssetLoader::LoadAsset(const std::string& key, AssetType type) {
    return m_resourcesAssetLoader.LoadAsset(key, type);
}

Runtime::Task<std::shared_ptr<Asset>> AssetLoader::LoadAssetAsync(std::string key, AssetType type) {
    // Not a coroutine: the inner loader's own task is returned.
    return m_resourcesAssetLoader.LoadAssetAsync(std::move(key), type);
}

void AssetLoader::ReleaseAsset(const std::shared_ptr<Asset>& asset) { m_resourcesAssetLoader.ReleaseAsset(asset); }

std::vector<std::shared_ptr<Asset>> AssetLoader::LoadAllAssets(const std::string& key, AssetType type) {
    return m_resourcesAssetLoader.LoadAllAssets(key, type);
}

}  // namespace Brask::Frameworks::Assets
