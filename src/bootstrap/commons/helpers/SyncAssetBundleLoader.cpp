#include "bootstrap/commons/helpers/SyncAssetBundleLoader.h"

#include "bootstrap/commons/helpers/MemoryBundleFile.h"
#include "commons/assets/AssetBundle.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::AssetBundles {

using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;

// Coroutines that never suspend: the load runs before the task is returned, and an error of the
// temporary file faults the task instead of escaping the call.
Runtime::Task<std::shared_ptr<AssetBundle>> SyncAssetBundleLoader::LoadFromFile(std::string path) {
    std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path);
    if (!bundle) throw Runtime::InvalidOperationException("Could not load asset bundle");
    co_return bundle;
}

Runtime::Task<std::shared_ptr<AssetBundle>> SyncAssetBundleLoader::LoadFromMemory(std::vector<uint8_t> bytes) {
    std::shared_ptr<AssetBundle> bundle;
    {
        MemoryBundleFile file(bytes);
        bundle = AssetBundle::LoadFromFile(file.Path());
    }
    if (!bundle) throw Runtime::InvalidOperationException("Could not load asset bundle");
    co_return bundle;
}

}  // namespace Brask::Tezra::Commons::AssetBundles
