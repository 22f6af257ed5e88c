/*
 * Adapts the resource loader to the IAssetLoader interface by holding one as a member and
 * overriding each call to forward to it.
 */
#pragma once
// The IAssetLoader the container serves: the built-in resources.

#include <tuple>

#include "commons/assets/ResourcesAssetLoader.h"

namespace Brask::Frameworks::Assets {

class AssetLoader final : public IAssetLoader {
public:
    using Interfaces = std::tuple<IAssetLoader>;

    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType type) override;
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override;
    void ReleaseAsset(const std::shared_ptr<Asset>& asset) override;
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string& key, AssetType type) override;

private:
    // Held by value, so it lives exactly as long as this object and needs no injected dependency.
    ResourcesAssetLoader m_resourcesAssetLoader;
};

}  // namespace Brask::Frameworks::Assets
