/*
 * Turns the engine's bundle load request into a task that gives an open bundle or throws. Loading
 * from memory goes through a MemoryBundleFile and then takes the same path as loading from a file,
 * so both report a failed load alike.
 */
#include "bootstrap/commons/helpers/AsyncAssetBundleLoader.h"

#include "bootstrap/commons/helpers/MemoryBundleFile.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/OperationCompletion.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::AssetBundles {

using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;

Runtime::Task<std::shared_ptr<AssetBundle>> AsyncAssetBundleLoader::LoadFromFile(std::string path) {
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundleCreateRequest> request =
        AssetBundle::LoadFromFileAsync(path);
    Runtime::Task<> done = ::Brask::Frameworks::Assets::CompletionOf(request);
    co_await done;
    std::shared_ptr<AssetBundle> bundle = request->AssetBundle();
    // A finished request can still hold no bundle; throwing here means callers never receive a
    // null one.
    if (!bundle) throw Runtime::InvalidOperationException("Could not load asset bundle");
    co_return bundle;
}

Runtime::Task<std::shared_ptr<AssetBundle>> AsyncAssetBundleLoader::LoadFromMemory(std::vector<uint8_t> bytes) {
    // The file stays until the load has read it.
    MemoryBundleFile file(bytes);
    Runtime::Task<std::shared_ptr<AssetBundle>> loading = LoadFromFile(file.Path());
    // Awaiting here instead of returning the inner task keeps `file` alive in the coroutine frame
    // until the load ends.
    co_return co_await loading;
}

}  // namespace Brask::Tezra::Commons::AssetBundles
