/*
 * Locates asset files, opens them as bundles and has the cloud loader fill its cache. Both lookups
 * try the packaged folder first, with the name joined to it by ResolveAssetUnder, and differ in
 * what follows: the path lookup asks the cloud loader's cache, the bundle lookup tries the
 * persistent-data folder. Download keeps its outcome in two flags that no lookup consults; the
 * lookups check the disk anew on each call. The failing and null loaders at either end implement
 * the loader interfaces without any assets behind them.
 */
#include "platform/assets/CloudAssets.h"

#include <utility>

#include "commons/assets/AssetBundle.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Tezra::Platform::Assets {

namespace FW = ::Brask::Frameworks::Assets;

// Works on the text alone and does not check that the file exists. Segments are compared whole, so
// "a/../b" is refused while "a..b" passes. Both slashes count as separators on every platform.
std::optional<std::string> ResolveAssetUnder(const std::string& root, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    // File functions that take C strings would stop at the zero character, so the file opened
    // would not be the name checked here.
    if (name.find('\0') != std::string::npos) return std::nullopt;
    size_t start = 0;
    // The bound includes name.size() itself: for "a/" the last segment is empty and starts at 2,
    // where compare is still allowed. The step after the last segment moves start to size + 1 and
    // ends the loop.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    if (root.empty()) return name;
    // Adds a slash only where root lacks one: "data" and "data/" both give "data/a" for "a".
    return root.back() == '/' ? root + name : root + "/" + name;
}

// --- the failing fake

void FakeCloudAssetLoaderThatAlwaysFailsToLoad::Load(const std::vector<std::string>& assetNames, LoadSuccessDelegate,
                                                     LoadErrorDelegate onError) {
    // Answers before returning and reports every requested name as failed. Without an error
    // handler the failure goes unnoticed.
    if (onError) onError({CloudAssetErrorCode::ErrorOther, assetNames});
}

void FakeCloudAssetLoaderThatAlwaysFailsToLoad::DownloadAssets(const std::vector<std::string>& assetNames,
                                                               LoadSuccessDelegate, LoadErrorDelegate onError,
                                                               std::function<void(float)>) {
    if (onError) onError({CloudAssetErrorCode::ErrorOther, assetNames});
}

void FakeCloudAssetLoaderThatAlwaysFailsToLoad::PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                                                             std::function<void(const CloudAssetError&)>,
                                                             std::function<void(float)>) {
    // Throws before either callback could run, so GameAssetDownloader::Download on top of this
    // loader raises the exception instead of reporting false.
    throw Runtime::NotImplementedException();
}

std::optional<std::string> FakeCloudAssetLoaderThatAlwaysFailsToLoad::GetCachedAssetPath(const std::string&) {
    throw Runtime::NotImplementedException();
}

std::string FakeCloudAssetLoaderThatAlwaysFailsToLoad::LoadTextFromCachedAsset(const std::string&) {
    throw Runtime::NotImplementedException();
}

std::string FakeCloudAssetLoaderThatAlwaysFailsToLoad::GetLocalPathToCachedAsset(const std::string&) {
    // A path lookup in GameAssetDownloader gets here for any valid name that is not packaged, and
    // then ends with this exception instead of a "not found".
    throw Runtime::NotImplementedException();
}

bool FakeCloudAssetLoaderThatAlwaysFailsToLoad::IsAssetInCache(const std::string&) {
    throw Runtime::NotImplementedException();
}

// --- the downloader

GameAssetDownloader::GameAssetDownloader(std::shared_ptr<ICloudAssetLoader> cloudAssetLoader,
                                         std::shared_ptr<AssetsConfigurationProvider> assetsConfiguration)
    : m_cloudAssetLoader(std::move(cloudAssetLoader)), m_assetsConfiguration(std::move(assetsConfiguration)) {
    // The members are checked because the parameters have already been moved from.
    if (!m_cloudAssetLoader) throw Runtime::ArgumentNullException("cloudAssetLoader");
    if (!m_assetsConfiguration) throw Runtime::ArgumentNullException("assetsConfiguration");
}

void GameAssetDownloader::Download(const std::vector<std::string>& requiredAssets, std::function<void(bool)> onDone,
                                   std::function<void(float)> onProgress) {
    // The callbacks capture this, so the downloader has to stay alive until the loader has
    // finished.
    m_cloudAssetLoader->PrepareCache(
        requiredAssets,
        [this, onDone](bool cacheIsUpToDate) {
            // A cache that is usable but outdated still counts as success: available becomes true,
            // up to date false, and onDone gets true. The flags are set before onDone, so a
            // callback that reads them sees the new state.
            m_requiredAssetsAreAvailable = true;
            m_requiredAssetsAreUpToDate = cacheIsUpToDate;
            if (onDone) onDone(true);
        },
        [this, onDone](const CloudAssetError&) {
            // Only availability changes; the up-to-date flag keeps the value of the last success,
            // so it has meaning only while availability is true.
            m_requiredAssetsAreAvailable = false;
            if (onDone) onDone(false);
        },
        [onProgress](float progress) {
            // Calling an empty std::function throws, so each optional callback is tested first.
            if (onProgress) onProgress(progress);
        });
}

void GameAssetDownloader::GetDownloadableAssets(const std::vector<std::string>& assets,
                                                DownloadableAssetsHandler onSuccess, ErrorHandler onError) {
    m_cloudAssetLoader->GetDownloadableAssets(
        assets,
        [onSuccess](const std::vector<CloudAssetInfo>& found) {
            if (onSuccess) onSuccess(found);
        },
        [onError](const std::string& error) {
            if (onError) onError(error);
        });
}

std::string GameAssetDownloader::GetBundleContentOrLocalPathTo(const std::string& assetName,
                                                               AssetBundlePtr& assetBundle) {
    if (m_assetsConfiguration->GetConfiguration().DisableLoadingOptimizations) {
        assetBundle = nullptr;
        return GetLocalPathTo(assetName);
    }
    std::string path;
    // The result is not passed on: for a file found nowhere the caller receives the packaged
    // candidate and a null bundle, and for a refused name an empty path.
    TryGetBundleContentOrLocalPathTo(assetName, path, assetBundle);
    return path;
}

std::string GameAssetDownloader::GetLocalPathTo(const std::string& assetName) {
    std::string path;
    if (!TryGetLocalPathTo(assetName, path)) {
        throw Runtime::InvalidOperationException(MissingLocalPathPrefix + assetName + MissingLocalPathSuffix);
    }
    return path;
}

bool GameAssetDownloader::TryGetLocalPathTo(const std::string& assetName, std::string& path) {
    // Cleared first, so a refused name leaves an empty path. The caller must not pass one string
    // as both name and path, since the name would be lost here.
    path.clear();
    const std::optional<std::string> packaged =
        ResolveAssetUnder(Engine::Application::StreamingAssetsPath(), assetName);
    // A refused name ends here and is not offered to the cloud loader either.
    if (!packaged) return false;
    if (Runtime::File::Exists(*packaged)) {
        path = *packaged;
        return true;
    }
    // The loader's answer is taken without a file check of its own; an empty string means it has
    // no such asset.
    path = m_cloudAssetLoader->GetLocalPathToCachedAsset(assetName);
    return !path.empty();
}

bool GameAssetDownloader::TryGetBundleContentOrLocalPathTo(const std::string& assetName, std::string& path,
                                                           AssetBundlePtr& assetBundle) {
    assetBundle = nullptr;
    path.clear();
    const std::optional<std::string> packaged =
        ResolveAssetUnder(Engine::Application::StreamingAssetsPath(), assetName);
    if (!packaged) return false;
    // Assigned before the check, so that the packaged candidate is what remains in path when
    // neither folder has the file.
    path = *packaged;
    if (!Runtime::File::Exists(path)) {
        const std::optional<std::string> persistent =
            ResolveAssetUnder(Engine::Application::PersistentDataPath(), assetName);
        if (!persistent || !Runtime::File::Exists(*persistent)) return false;
        path = *persistent;
    }
    // The true below says that a file was found; assetBundle can still be null if it did not open
    // as a bundle.
    assetBundle = FW::AssetBundles::AssetBundle::LoadFromFile(path);
    return true;
}

std::string GameAssetDownloader::LoadCachedBundleOrGetAlternatePath(const std::string& assetName,
                                                                    const std::string& path,
                                                                    AssetBundlePtr& assetBundle) {
    // An empty path skips the attempt to open and goes straight to the fallback.
    assetBundle = path.empty() ? nullptr : FW::AssetBundles::AssetBundle::LoadFromFile(path);
    if (assetBundle) return path;
    Engine::Debug::Log("Could not open the asset bundle at " + path + " for " + assetName);
    // assetBundle is null at this point, which tells the caller that the returned path is the
    // alternative and has not been opened.
    return m_cloudAssetLoader->GetLocalPathToCachedAsset(assetName);
}

// --- the null resource loader

std::shared_ptr<FW::Asset> NullResourceLoader::LoadAsset(const std::string&, FW::AssetType) { return nullptr; }

// The task is already complete and holds null, so a caller that awaits it continues without
// waiting.
Runtime::Task<std::shared_ptr<FW::Asset>> NullResourceLoader::LoadAssetAsync(std::string, FW::AssetType) {
    return Runtime::FromResult(std::shared_ptr<FW::Asset>());
}

// This loader hands out no assets, so there is nothing to give back.
void NullResourceLoader::ReleaseAsset(const std::shared_ptr<FW::Asset>&) {}

std::vector<std::shared_ptr<FW::Asset>> NullResourceLoader::LoadAllAssets(const std::string&, FW::AssetType) {
    return {};
}

}  // namespace Brask::Tezra::Platform::Assets
