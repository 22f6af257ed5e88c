#pragma once
// Opens bundles with the engine's synchronous loads: the task is already completed when returned.

#include "bootstrap/commons/helpers/IAssetBundleLoader.h"

namespace Brask::Tezra::Commons::AssetBundles {

class SyncAssetBundleLoader final : public IAssetBundleLoader {
public:
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> LoadFromFile(
        std::string path) override;
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> LoadFromMemory(
        std::vector<uint8_t> bytes) override;
};

}  // namespace Brask::Tezra::Commons::AssetBundles
