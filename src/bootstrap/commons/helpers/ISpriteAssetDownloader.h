#pragma once
// The event and offer artwork downloads (ISpriteAssetDownloader) and the pictures made from them
// (ISpriteAssetProvider). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/helpers/SpriteAssetMap.h"
#include "runtime/tasks/Fwd.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Commons::Assets {

struct TextureSprite;

class ISpriteAssetDownloader {
public:
    virtual ~ISpriteAssetDownloader() = default;
    // Completes once the files of the maps are downloaded or the download failed; never faults.
    virtual Runtime::Task<void> DownloadAssets(std::vector<SpriteAssetMap> assetMaps) = 0;
};

class ISpriteAssetProvider {
public:
    virtual ~ISpriteAssetProvider() = default;
    // Null when the collection, the key or the downloaded file is missing, or it is no image.
    virtual std::shared_ptr<TextureSprite> GetSprite(const std::string& collectionId, const std::string& assetKey) = 0;
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& collectionId,
                                                          const std::string& assetKey) = 0;
};

}  // namespace Brask::Tezra::Commons::Assets
