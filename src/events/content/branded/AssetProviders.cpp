/*
 * Serves a campaign's images by asset name through a shared cache that holds weak references, with
 * two sources of bytes behind it. A request for a sprite goes to the sprite cache, then to the
 * texture cache, and only then to the source's ReadTexture, which maps the name to a path and
 * decodes what it finds there. Names have to be mapped first, by DownloadAssets or PrepareAssets;
 * until then a request gives null. A failed read is not remembered, so the same name can succeed
 * later.
 */
#include "events/content/branded/AssetProviders.h"

#include <fstream>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/rendering/TextureSprite.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::Branded {
namespace {

// Null stands for a failed decode and is passed on to the caller; the decoder's reason goes only
// to the log.
std::shared_ptr<Engine::Texture2D> AssetProvidersDecode(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string failure;
    std::shared_ptr<Engine::Texture2D> texture = Engine::ImageDecoding::Decode(bytes, name, failure);
    if (!texture) Engine::Debug::LogWarning("The branded image " + name + " could not be decoded: " + failure);
    return texture;
}

}  // namespace

std::shared_ptr<Engine::Texture2D> CachingAssetProvider::GetTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    // An entry whose image has died stays in the map with an expired pointer. lock() then gives
    // null, the code falls through to a fresh read, and the new image overwrites the entry.
    if (auto cached = m_loadedTextures.find(name); cached != m_loadedTextures.end())
        if (auto live = cached->second.lock()) return live;
    std::shared_ptr<Engine::Texture2D> texture = ReadTexture(name);
    // Only a success is stored, so a name asked for before its download finished is tried again at
    // the next call.
    if (texture) m_loadedTextures[name] = texture;
    return texture;
}

std::shared_ptr<Engine::Sprite> CachingAssetProvider::GetSprite(const std::string& name) {
    if (auto cached = m_loadedSprites.find(name); cached != m_loadedSprites.end())
        if (auto live = cached->second.lock()) return live;
    std::shared_ptr<Engine::Texture2D> texture = GetTexture(name);
    if (!texture) return nullptr;
    // A sprite covers the whole texture, so one sprite per name is enough. The texture is moved
    // because nothing below uses it.
    std::shared_ptr<Engine::Sprite> sprite = Engine::TextureSprite::FromWholeTexture(std::move(texture));
    m_loadedSprites[name] = sprite;
    return sprite;
}

// Drops only weak references: images still held elsewhere live on, and the next request for such a
// name reads a second copy.
void CachingAssetProvider::ForgetLoaded() {
    m_loadedTextures.clear();
    m_loadedSprites.clear();
}

AdAssetManager::AdAssetManager(std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader)
    : m_cloudAssetLoader(std::move(cloudAssetLoader)) {}

// Several assets may share a file. With a and b mapped to x.png and c to y.png, the loader is
// asked for x.png and y.png once each, and the local path of x.png is then entered for both a and
// b. A missing loader is answered like a missing map.
void AdAssetManager::DownloadAssets(const std::unordered_map<std::string, std::string>* adAssets,
                                    std::function<void(bool)> onDone) {
    if (adAssets == nullptr || !m_cloudAssetLoader) {
        if (onDone) onDone(false);
        return;
    }
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    for (const auto& [asset, file] : *adAssets)
        if (seen.insert(file).second) files.push_back(file);
    // The answer may come later: the callbacks share the path map, never this manager.
    auto assets = std::make_shared<const std::unordered_map<std::string, std::string>>(*adAssets);
    // Copies the pointer, not the map, so the callback's writes show up in GetAssetPath and
    // ReadTexture. Paths from earlier downloads stay unless the same asset name is written again.
    auto paths = m_assetToFilePathMap;
    m_cloudAssetLoader->DownloadAssets(
        files,
        [assets, paths, onDone](const std::unordered_map<std::string, std::string>& downloaded) {
            // The answer is keyed by file, so each file is matched back to all the assets that
            // named it. An asset whose file is not in the answer gets no entry.
            for (const auto& [file, localPath] : downloaded)
                for (const auto& [asset, assetFile] : *assets)
                    if (assetFile == file) (*paths)[asset] = localPath;
            if (onDone) onDone(true);
        },
        [onDone](const Platform::CloudAssetError& error) {
            // Only missing files are logged here, joined as "x.png, y.png"; any other error
            // reaches the caller just as onDone(false).
            if (error.Code == Platform::CloudAssetErrorCode::AssetNotFound) {
                std::string list;
                for (const std::string& file : error.FailedAssets) list += (list.empty() ? "" : ", ") + file;
                Engine::Debug::LogError(Runtime::Format("AdsAssetManager: missing assets {0}", list));
            }
            if (onDone) onDone(false);
        },
        nullptr);
}

std::string AdAssetManager::GetAssetPath(const std::string& name) const {
    auto found = m_assetToFilePathMap->find(name);
    return found == m_assetToFilePathMap->end() ? std::string() : found->second;
}

// An unmapped name is an ordinary miss and gives null silently, while a mapped path that cannot be
// opened is logged.
std::shared_ptr<Engine::Texture2D> AdAssetManager::ReadTexture(const std::string& name) {
    auto found = m_assetToFilePathMap->find(name);
    if (found == m_assetToFilePathMap->end()) return nullptr;
    std::ifstream file(found->second, std::ios::binary);
    if (!file) {
        Engine::Debug::LogWarning("The branded image " + name + " has no readable file at " + found->second);
        return nullptr;
    }
    // istreambuf_iterator takes the raw bytes without skipping whitespace. The extra parentheses
    // around the first argument keep the line from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return AssetProvidersDecode(bytes, name);
}

ResourcesAssetProvider::ResourcesAssetProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {}

void ResourcesAssetProvider::PrepareAssets(std::unordered_map<std::string, std::string> assets) {
    m_assetToFilePathMap = std::move(assets);
}

std::shared_ptr<Engine::Texture2D> ResourcesAssetProvider::ReadTexture(const std::string& name) {
    auto found = m_assetToFilePathMap.find(name);
    if (found == m_assetToFilePathMap.end()) return nullptr;
    // The given loader wins. Otherwise the service locator is asked at each read, so a loader
    // registered after construction is still found.
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> loader =
        m_assetLoader ? m_assetLoader : ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!loader) return nullptr;
    std::shared_ptr<Brask::Frameworks::Assets::Asset> asset =
        loader->Load<Brask::Frameworks::Assets::Asset>(found->second);
    return asset ? AssetProvidersDecode(asset->Bytes(), name) : nullptr;
}

}  // namespace Brask::Tezra::Events::Branded
