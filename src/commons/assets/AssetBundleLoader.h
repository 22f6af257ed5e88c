#pragma once
// AssetBundleLoader: loads bundle files, once per path. Requests for a path
// whose load is under way share that load. A failed load stays remembered:
// every later request for the same path fails the same way for as long as
// the loader lives, even when the file has been repaired since. One shared
// instance (a container singleton). Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class AssetBundle;

class AssetBundleLoader {
public:
    bool IsBundleLoaded(const std::string& bundleName) const;
    std::shared_ptr<AssetBundle> GetLoadedBundle(const std::string& bundleName) const;

    Runtime::Task<std::shared_ptr<AssetBundle>> LoadBundleAsync(std::string bundlePath);
    // One load of the file, not shared. A request that cannot start logs
    // "[LoadBundleError]: Failed to load bundle at path <path>" and fails with
    // the engine's error; a load that ends without a bundle fails with
    // InvalidOperationException.
    Runtime::Task<std::shared_ptr<AssetBundle>> LoadBundleFromFileSystemAsync(std::string bundlePath);
    // False at once when no bundle of that name is loaded or its unloading is
    // under way; true once the bundle (with its assets) has been unloaded.
    Runtime::Task<bool> UnloadBundleAsync(std::string bundleName);

private:
    std::unordered_map<std::string, Runtime::Task<std::shared_ptr<AssetBundle>>> m_loadingBundleTasks;
    std::unordered_set<std::string> m_unloadingBundleTasks;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
