/*
 * Turns the engine-style load and unload requests of AssetBundle into awaitable tasks.
 * LoadBundleAsync shares a load between callers through a map keyed by path, and leaves the work
 * to LoadBundleFromFileSystemAsync. Unloading is keyed by bundle name instead, with a set marking
 * the names in progress. Questions about what is loaded go to AssetBundleCache.
 */
#include "commons/assets/AssetBundleLoader.h"

#include "commons/assets/AssetBundle.h"
#include "commons/assets/AssetBundleCache.h"
#include "commons/assets/OperationCompletion.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Frameworks::Assets::AssetBundles {

bool AssetBundleLoader::IsBundleLoaded(const std::string& bundleName) const {
    return AssetBundleCache::IsBundleLoadedAlready(bundleName);
}

std::shared_ptr<AssetBundle> AssetBundleLoader::GetLoadedBundle(const std::string& bundleName) const {
    return AssetBundleCache::GetLoadedAssetBundle(bundleName);
}

Runtime::Task<std::shared_ptr<AssetBundle>> AssetBundleLoader::LoadBundleAsync(std::string bundlePath) {
    auto found = m_loadingBundleTasks.find(bundlePath);
    if (found != m_loadingBundleTasks.end()) {
        // Copied out of the map because the first caller erases the entry when its load succeeds,
        // which would invalidate the iterator while this coroutine waits.
        Runtime::Task<std::shared_ptr<AssetBundle>> shared = found->second;
        co_return co_await shared;
    }
    Runtime::Task<std::shared_ptr<AssetBundle>> loading = LoadBundleFromFileSystemAsync(bundlePath);
    // Stored before the co_await, so a request for the same path that arrives during the
    // suspension finds this task.
    m_loadingBundleTasks.emplace(bundlePath, loading);
    // A failure leaves the task in the map.
    std::shared_ptr<AssetBundle> bundle = co_await loading;
    m_loadingBundleTasks.erase(bundlePath);
    co_return bundle;
}

Runtime::Task<std::shared_ptr<AssetBundle>> AssetBundleLoader::LoadBundleFromFileSystemAsync(std::string bundlePath) {
    std::shared_ptr<AssetBundleCreateRequest> request;
    try {
        request = AssetBundle::LoadFromFileAsync(bundlePath);
    } catch (...) {
        Engine::Debug::LogWarning("[LoadBundleError]: Failed to load bundle at path " + bundlePath);
        throw;
    }
    Runtime::Task<> done = CompletionOf(request);
    co_await done;
    // Read only after completion; a failed load shows up as a null bundle, not as an exception
    // from the request.
    std::shared_ptr<AssetBundle> bundle = request->AssetBundle();
    if (!bundle) throw Runtime::InvalidOperationException("Could not load asset bundle at path: `" + bundlePath + "`");
    Engine::Debug::Log("[ABL] Successed to load asset bundle at path:" + bundlePath);
    co_return bundle;
}

Runtime::Task<bool> AssetBundleLoader::UnloadBundleAsync(std::string bundleName) {
    if (!AssetBundleCache::IsBundleLoadedAlready(bundleName) || m_unloadingBundleTasks.contains(bundleName)) {
        co_return false;
    }
    // Marked before the co_await, so a second call with this name returns false while the first is
    // suspended.
    m_unloadingBundleTasks.insert(bundleName);
    std::shared_ptr<Engine::AsyncOperation> unloading =
        AssetBundleCache::GetLoadedAssetBundle(bundleName)->UnloadAsync(true);
    Runtime::Task<> done = CompletionOf(unloading);
    co_await done;
    m_unloadingBundleTasks.erase(bundleName);
    co_return true;
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
