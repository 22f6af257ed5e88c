#pragma once
// Downloads the image files of event and offer artwork through the cloud asset loader and makes
// textures and sprites of them on request. The file map keeps every file downloaded so far (a later
// download adds to it), so artwork of earlier collections stays findable; textures and sprites are
// remembered weakly and made again once nobody holds them.
//
// Main thread only; the loader's callbacks arrive on the main thread. A download that finishes after
// the downloader is gone completes its task and changes nothing.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/helpers/ISpriteAssetDownloader.h"

namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Commons::Assets {

class SpriteAssetDownloader final : public ISpriteAssetDownloader, public ISpriteAssetProvider {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Platform::ICloudAssetLoader>, std::shared_ptr<Logging::IDebugLogger>>;

    SpriteAssetDownloader(std::shared_ptr<Platform::ICloudAssetLoader> assetLoader,
                          std::shared_ptr<Logging::IDebugLogger> debugLogger);

    // Replaces the maps and downloads those of their files not downloaded yet. File names that could
    // lead out of the cache folder as a path are refused with an error log. Never faults.
    Runtime::Task<void> DownloadAssets(std::vector<SpriteAssetMap> assetMaps) override;

    // The downloaded file of the key in the first map of that collection; ArgumentNullException for an
    // empty (missing) key.
    std::optional<std::string> GetLocalFilePath(const std::string& collectionId, const std::string& assetKey) const;
    std::shared_ptr<TextureSprite> GetSprite(const std::string& collectionId, const std::string& assetKey) override;
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& collectionId,
                                                  const std::string& assetKey) override;

private:
    using FileMap = std::unordered_map<std::string, std::string>;

    std::shared_ptr<Platform::ICloudAssetLoader> m_assetLoader;
    std::shared_ptr<Logging::IDebugLogger> m_debugLogger;
    std::vector<SpriteAssetMap> m_assetMaps;
    // File name to local path. Shared with the loader's callbacks, which may outlive this object.
    std::shared_ptr<FileMap> m_downloadedFiles;
    std::unordered_map<std::string, std::weak_ptr<Engine::Texture2D>> m_loadedTextures;
    std::unordered_map<std::string, std::weak_ptr<TextureSprite>> m_loadedSprites;
};

}  // namespace Brask::Tezra::Commons::Assets
