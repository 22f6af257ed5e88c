/*
 * Translates a scene key into a bundle name and puts the question or request for that bundle to
 * the shared asset services. The queries and both coroutines start with GetBundleName, and each
 * answers an unknown key in its own way: false from a query, a faulted task from a load, a quiet
 * finish from an unload. The load state is not kept here but asked of the bundle loader each time.
 */
#include "bootstrap/SceneBundleLoader.h"

#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Bootstrap {

SceneBundleLoader::SceneBundleLoader(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> assetLocator,
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleLoader> assetBundleLoader,
    std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider> filePathProvider)
    : m_assetLocator(std::move(assetLocator)),
      m_assetBundleLoader(std::move(assetBundleLoader)),
      m_filePathProvider(std::move(filePathProvider)) {}

std::optional<std::string> SceneBundleLoader::GetBundleName(const std::string& sceneKey) const {
    std::string bundleName;
    if (!m_assetLocator->TryGetBundleNameForAssetKey(sceneKey, bundleName)) return std::nullopt;
    return bundleName;
}

bool SceneBundleLoader::IsSceneInBundle(const std::string& sceneKey) const {
    std::optional<std::string> bundleName = GetBundleName(sceneKey);
    // An empty path means the bundle has no downloaded file. The test of bundleName comes first so
    // that an empty optional is not dereferenced.
    return bundleName && !m_filePathProvider->GetRemoteAssetPath(*bundleName).empty();
}

bool SceneBundleLoader::IsSceneBundleLoaded(const std::string& sceneKey) const {
    std::optional<std::string> bundleName = GetBundleName(sceneKey);
    return bundleName && m_assetBundleLoader->IsBundleLoaded(*bundleName);
}

// The key is taken by value, so the coroutine owns its text and does not depend on the caller's
// string.
Runtime::Task<> SceneBundleLoader::LoadSceneBundleAsync(std::string sceneKey) {
    std::optional<std::string> bundleName = GetBundleName(sceneKey);
    if (!bundleName) throw Runtime::InvalidOperationException("No asset bundle holds the scene '" + sceneKey + "'.");
    if (m_assetBundleLoader->IsBundleLoaded(*bundleName)) co_return;
    // Loading takes the path of the downloaded file, whereas the loaded test and unloading take
    // the bundle name.
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> loading =
        m_assetBundleLoader->LoadBundleAsync(m_filePathProvider->GetRemoteAssetPath(*bundleName));
    // The bundle itself is dropped; the await is there to finish after the load and to pass on its
    // error.
    co_await loading;
}

Runtime::Task<> SceneBundleLoader::UnloadSceneBundleAsync(std::string sceneKey) {
    std::optional<std::string> bundleName = GetBundleName(sceneKey);
    if (!bundleName || !m_assetBundleLoader->IsBundleLoaded(*bundleName)) co_return;
    Runtime::Task<bool> unloading = m_assetBundleLoader->UnloadBundleAsync(*bundleName);
    co_await unloading;
}

}  // namespace Brask::Tezra::Bootstrap
