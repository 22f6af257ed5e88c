#pragma once
// SceneBundleLoader: loads and unloads the downloaded bundle that holds a
// scene, found by the scene's key in the bundle manifest. Errors of the
// bundle loader fault the returned tasks. One shared instance (a container
// singleton). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class AssetBundleLoader;
class BundledAssetLocator;
}  // namespace Brask::Frameworks::Assets::AssetBundles

namespace Brask::Frameworks::FileSystem {
class IRemoteRepositoryFilePathProvider;
}

namespace Brask::Tezra::Bootstrap {

class SceneBundleLoader {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator>,
                   std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleLoader>,
                   std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>>;

    SceneBundleLoader(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> assetLocator,
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleLoader> assetBundleLoader,
        std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider> filePathProvider);

    // The bundle file name the manifest gives for the key; none when the key
    // is not in it.
    std::optional<std::string> GetBundleName(const std::string& sceneKey) const;
    // Whether the scene's bundle has been downloaded.
    bool IsSceneInBundle(const std::string& sceneKey) const;
    bool IsSceneBundleLoaded(const std::string& sceneKey) const;
    // Loads the bundle from its downloaded file unless it is loaded already.
    // A key that no bundle holds faults the task (InvalidOperationException).
    Runtime::Task<> LoadSceneBundleAsync(std::string sceneKey);
    // Unloads the bundle when it is loaded.
    Runtime::Task<> UnloadSceneBundleAsync(std::string sceneKey);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> m_assetLocator;
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleLoader> m_assetBundleLoader;
    std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider> m_filePathProvider;
};

}  // namespace Brask::Tezra::Bootstrap
