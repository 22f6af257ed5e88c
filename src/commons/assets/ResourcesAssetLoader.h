#pragma once
// Assets of the engine's built-in resources (engine/Resources.h). A key may
// carry a file extension; it is cut first ("Localization.csv" loads the
// resource "Localization"), except by LoadAll, which takes the folder path
// as it is. Resources are read when asked for: the load is synchronous and
// LoadAssetAsync answers a completed task. Paths that could leave the
// resource root are refused as missing (with an error logged).
//
// ReleaseAsset does nothing: the loader keeps no asset, and an asset's memory
// goes when its last holder lets it go. Main thread only.

#include "commons/assets/IAssetLoader.h"
#include "commons/filesystem/FilePathExtensionProcessor.h"

namespace Brask::Frameworks::Assets {

class ResourcesAssetLoader final : public IAssetLoader {
public:
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType type) override;
    // "Cannot load resource '<path without extension>'." is logged for a
    // missing resource or one of another kind.
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override;
    void ReleaseAsset(const std::shared_ptr<Asset>& asset) override;
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string& key, AssetType type) override;

private:
    std::shared_ptr<Asset> LoadWithoutExtension(const std::string& path, AssetType type) const;

    FileSystem::FilePathExtensionProcessor m_filePathExtensionProcessor;
};

}  // namespace Brask::Frameworks::Assets
