/*
 * Fetches a single asset from a bundle, reusing a loaded bundle of the same file name before
 * opening the path. The synchronous route opens the file directly through AssetBundle, while the
 * asynchronous one goes through the shared AssetBundleLoader, so that concurrent requests for one
 * path join the same load. Both reduce the path to a bundle name first, because AssetBundleCache
 * knows bundles by name and not by path.
 */
#include "commons/assets/BundledAssetProvider.h"

#include <filesystem>

#include "commons/assets/AssetBundle.h"
#include "commons/assets/AssetBundleCache.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/OperationCompletion.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Frameworks::Assets::AssetBundles {

namespace {

// Trailing separators are removed because filename() of "bundles/towers/" is empty, whereas
// "bundles/towers" gives "towers", the name AssetBundle uses. The size test keeps a lone "/" from
// being trimmed to nothing.
std::string BundleNameOf(const std::string& bundlePath) {
    std::string trimmed = bundlePath;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    return std::filesystem::path(trimmed).filename().string();
}

}  // namespace

BundledAssetProvider::BundledAssetProvider(std::shared_ptr<AssetBundleLoader> assetBundleLoader)
    : m_assetBundleLoader(std::move(assetBundleLoader)) {}

std::shared_ptr<Asset> BundledAssetProvider::LoadAssetFromBundle(const std::string& bundlePath,
                                                                 const std::string& assetName, AssetType type) {
    // Both tests are needed, since a bundle may be an archive file or a folder.
    if (!Runtime::File::Exists(bundlePath) && !Runtime::File::DirectoryExists(bundlePath)) {
        Engine::Debug::LogWarning("[BAP] LAFB err path :" + bundlePath);
        return nullptr;
    }
    const std::string bundleName = BundleNameOf(bundlePath);
    // The loaded list comes first because AssetBundle refuses to load a second bundle of the same
    // name. The match ignores the directory, so a loaded "towers" from another folder is used as
    // well.
    std::shared_ptr<AssetBundle> bundle = AssetBundleCache::IsBundleLoadedAlready(bundleName)
                                              ? AssetBundleCache::GetLoadedAssetBundle(bundleName)
                                              : AssetBundle::LoadFromFile(bundlePath);
    if (!bundle) throw Runtime::InvalidOperationException("Could not load asset bundle at path: `" + bundlePath + "`");
    return bundle->LoadAsset(assetName, type);
}

Runtime::Task<std::shared_ptr<Asset>> BundledAssetProvider::LoadAssetFromBundleAsync(std::string bundlePath,
                                                                                     std::string assetName,
                                                                                     AssetType type) {
    // Only an empty path gives null here. Unlike the synchronous version, a path where nothing
    // exists goes on to the loader and fails the task.
    if (bundlePath.empty()) {
        Engine::Debug::LogWarning("[BAP] LAFBA err path:" + bundlePath);
        co_return nullptr;
    }
    const std::string bundleName = BundleNameOf(bundlePath);
    std::shared_ptr<AssetBundle> bundle;
    if (AssetBundleCache::IsBundleLoadedAlready(bundleName)) {
        bundle = AssetBundleCache::GetLoadedAssetBundle(bundleName);
    } else {
        Runtime::Task<std::shared_ptr<AssetBundle>> loading = m_assetBundleLoader->LoadBundleAsync(bundlePath);
        bundle = co_await loading;
    }
    Runtime::Task<std::shared_ptr<Asset>> asset = LoadAssetAsync(std::move(assetName), std::move(bundle), type);
    co_return co_await asset;
}

// The bundle must not be null, as it is dereferenced unchecked. Taking it by value keeps it alive
// in the coroutine frame while the request is pending.
Runtime::Task<std::shared_ptr<Asset>> BundledAssetProvider::LoadAssetAsync(std::string assetName,
                                                                           std::shared_ptr<AssetBundle> bundle,
                                                                           AssetType type) {
    std::shared_ptr<AssetBundleRequest> request = bundle->LoadAssetAsync(assetName, type);
    Runtime::Task<> done = CompletionOf(request);
    co_await done;
    // Valid only after the await; null means the bundle had no asset of that name and kind.
    co_return request->Asset();
}

// Passes on the loader's answer, so false means nothing was unloaded by this call.
Runtime::Task<bool> BundledAssetProvider::UnloadAssetBundleAsync(std::string bundleName) {
    Runtime::Task<bool> unloading = m_assetBundleLoader->UnloadBundleAsync(std::move(bundleName));
    co_return co_await unloading;
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
