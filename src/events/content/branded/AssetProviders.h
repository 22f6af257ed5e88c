#pragma once
// The providers of a branded campaign's images: AdAssetManager for images downloaded from the cloud
// asset store, ResourcesAssetProvider for images of the game's built-in resources. Both decode
// through the engine's image decoder (with its size limits; a file that does not decode gives none)
// and keep what they made only by weak references, so an image nobody shows any more is read again.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {
class Sprite;
class Texture2D;
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}

namespace Brask::Tezra::Events::Branded {

class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;
    virtual std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name) = 0;
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& name) = 0;
};

// The weak caches and the sprite rule the two providers share.
class CachingAssetProvider : public IAssetProvider {
public:
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name) override;
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& name) override;

protected:
    // The texture of a mapped name, read afresh; none when it cannot be had.
    virtual std::shared_ptr<Engine::Texture2D> ReadTexture(const std::string& name) = 0;
    void ForgetLoaded();

private:
    std::unordered_map<std::string, std::weak_ptr<Engine::Texture2D>> m_loadedTextures;
    std::unordered_map<std::string, std::weak_ptr<Engine::Sprite>> m_loadedSprites;
};

class AdAssetManager final : public CachingAssetProvider {
public:
    explicit AdAssetManager(std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader);

    // Downloads the distinct files of the asset-name-to-file-name map; on success each asset of a
    // downloaded file gets that file's local path. No map: onDone(false) at once.
    void DownloadAssets(const std::unordered_map<std::string, std::string>* adAssets, std::function<void(bool)> onDone);
    // Empty when the asset has no local file.
    std::string GetAssetPath(const std::string& name) const;
    // Forgets what was loaded; the paths stay.
    void UnloadAssets() { ForgetLoaded(); }

protected:
    std::shared_ptr<Engine::Texture2D> ReadTexture(const std::string& name) override;

private:
    std::shared_ptr<Platform::ICloudAssetLoader> m_cloudAssetLoader;
    // Shared with the download's callbacks, which may outlive the manager.
    std::shared_ptr<std::unordered_map<std::string, std::string>> m_assetToFilePathMap =
        std::make_shared<std::unordered_map<std::string, std::string>>();
};

class ResourcesAssetProvider final : public CachingAssetProvider {
public:
    // No loader: the service locator's.
    explicit ResourcesAssetProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader = nullptr);

    // Asset name to resource path; replaces the map. Until then every answer is none.
    void PrepareAssets(std::unordered_map<std::string, std::string> assets);

protected:
    std::shared_ptr<Engine::Texture2D> ReadTexture(const std::string& name) override;

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::unordered_map<std::string, std::string> m_assetToFilePathMap;
};

}  // namespace Brask::Tezra::Events::Branded
