/*
 * Resolves a collection id and asset key to a picture in two stages. DownloadAssets stores the
 * maps and asks the loader for the files still unknown, whose local paths its success callback
 * puts in the shared file map. Later lookups go from key to file name to local path, then to a
 * decoded texture and from that to a sprite. Both caches are keyed by local path, and a lookup
 * before the file has arrived gives null, so callers should await the download first.
 */
#include "bootstrap/commons/helpers/SpriteAssetDownloader.h"

#include <unordered_set>

#include "bootstrap/commons/helpers/TextureSprite.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/BundleNameTransformer.h"
#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Assets {

namespace {

std::string Join(const std::vector<std::string>& names, const char* separator) {
    std::string joined;
    // The separator goes before every name but the first: "a" and "b" with ", " give "a, b", and
    // an empty list gives an empty string.
    for (size_t i = 0; i < names.size(); ++i) joined += (i ? separator : "") + names[i];
    return joined;
}

}  // namespace

SpriteAssetDownloader::SpriteAssetDownloader(std::shared_ptr<Platform::ICloudAssetLoader> assetLoader,
                                             std::shared_ptr<Logging::IDebugLogger> debugLogger)
    : m_assetLoader(std::move(assetLoader)),
      m_debugLogger(std::move(debugLogger)),
      m_downloadedFiles(std::make_shared<FileMap>()) {}

Runtime::Task<void> SpriteAssetDownloader::DownloadAssets(std::vector<SpriteAssetMap> assetMaps) {
    // The new maps count at once, before their files arrive.
    m_assetMaps = std::move(assetMaps);
    std::vector<std::string> missing;
    std::unordered_set<std::string> seen;
    for (const SpriteAssetMap& map : m_assetMaps) {
        for (const auto& entry : map.CloudAssets) {
            const std::string& fileName = entry.second;
            // A name enters `seen` before it is checked, so two maps that both use "hero" request
            // it once, and a refused name is logged once per call.
            if (m_downloadedFiles->contains(fileName) || !seen.insert(fileName).second) continue;
            if (fileName.empty() ||
                !::Brask::Frameworks::Assets::AssetBundles::BundleNameTransformer::IsPlainBundleId(fileName)) {
                m_debugLogger->LogError("[EventAssetProvider] refused the asset file name '" + fileName +
                                        "' of collection " + map.CollectionId + ": it is not a plain file name");
                continue;
            }
            missing.push_back(fileName);
        }
    }
    // With every file known or refused, the loader is not called and the caller gets a finished
    // task.
    if (missing.empty()) return Runtime::CompletedTask();

    // The callbacks capture copies of these three and not `this`, so they can still run after the
    // downloader is destroyed. The copies of `done` complete the task returned below.
    Runtime::TaskCompletionSource<void> done;
    std::shared_ptr<FileMap> files = m_downloadedFiles;
    std::shared_ptr<Logging::IDebugLogger> logger = m_debugLogger;
    m_assetLoader->DownloadAssets(
        missing,
        [done, files](const std::unordered_map<std::string, std::string>& downloaded) mutable {
            // Added to what was downloaded before, not in its place: a download of the new files
            // only reports those.
            for (const auto& entry : downloaded) files->insert_or_assign(entry.first, entry.second);
            done.TrySetResult();
        },
        [done, logger](const Platform::CloudAssetError& error) mutable {
            // Other error codes end the download without a message here.
            if (error.Code == Platform::CloudAssetErrorCode::AssetNotFound) {
                logger->LogError("[EventAssetProvider] failed to load " + std::to_string(error.FailedAssets.size()) +
                                 " event assets from cloud : " + Join(error.FailedAssets, ", "));
            }
            // Failure completes the task normally, so an awaiting caller carries on. The files
            // stay out of the map, lookups give nothing for them, and the next DownloadAssets that
            // names them requests them again.
            done.TrySetResult();
        },
        [](float) {});
    return done.Task();
}

std::optional<std::string> SpriteAssetDownloader::GetLocalFilePath(const std::string& collectionId,
                                                                   const std::string& assetKey) const {
    if (assetKey.empty()) throw Runtime::ArgumentNullException("assetKey");
    for (const SpriteAssetMap& map : m_assetMaps) {
        if (map.CollectionId != collectionId) continue;
        const auto fileName = map.CloudAssets.find(assetKey);
        // The first map with this id decides; a later one with the same id is not searched.
        if (fileName == map.CloudAssets.end()) return std::nullopt;
        const auto path = m_downloadedFiles->find(fileName->second);
        if (path == m_downloadedFiles->end()) return std::nullopt;
        return path->second;
    }
    return std::nullopt;
}

std::shared_ptr<Engine::Texture2D> SpriteAssetDownloader::GetTexture(const std::string& collectionId,
                                                                     const std::string& assetKey) {
    const std::optional<std::string> path = GetLocalFilePath(collectionId, assetKey);
    if (!path) return nullptr;
    // For a new path operator[] inserts an empty weak pointer, whose lock() gives null, so first
    // use and an expired texture both go on to decoding.
    if (auto loaded = m_loadedTextures[*path].lock()) return loaded;
    if (!Runtime::File::Exists(*path)) {
        m_debugLogger->LogError("[EventAssetProvider] the downloaded file " + *path + " of " + collectionId + "/" +
                                assetKey + " is missing");
        return nullptr;
    }
    std::string failure;
    std::shared_ptr<Engine::Texture2D> texture;
    // A read that throws and a decode that returns null both leave `texture` empty, so the one
    // check below reports either.
    try {
        texture = Engine::ImageDecoding::Decode(Runtime::File::ReadAllBytes(*path), assetKey, failure);
    } catch (const std::exception& error) {
        failure = Runtime::MessageOf(error);
    }
    if (!texture) {
        m_debugLogger->LogError("[EventAssetProvider] the file " + *path + " of " + collectionId + "/" + assetKey +
                                " gives no texture: " + failure);
        return nullptr;
    }
    // Two keys that name the same file share this texture, which was decoded under the name of the
    // key asked for first.
    m_loadedTextures[*path] = texture;
    return texture;
}

std::shared_ptr<TextureSprite> SpriteAssetDownloader::GetSprite(const std::string& collectionId,
                                                                const std::string& assetKey) {
    const std::optional<std::string> path = GetLocalFilePath(collectionId, assetKey);
    if (!path) return nullptr;
    if (auto loaded = m_loadedSprites[*path].lock()) return loaded;
    std::shared_ptr<Engine::Texture2D> texture = GetTexture(collectionId, assetKey);
    if (!texture) return nullptr;
    // The rect covers the whole picture: a texture of 256 by 128 gives (0, 0, 256, 128).
    auto sprite = std::make_shared<TextureSprite>(TextureSprite{
        texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        Engine::Vector2(0.5f, 0.5f)});
    m_loadedSprites[*path] = sprite;
    return sprite;
}

}  // namespace Brask::Tezra::Commons::Assets
