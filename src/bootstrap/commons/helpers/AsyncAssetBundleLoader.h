#pragma once
// Opens bundles with the engine's asynchronous loads: the task completes on a later frame.

#include "bootstrap/commons/helpers/IAssetBundleLoader.h"

namespace Brask::Tezra::Commons::AssetBundles {

class AsyncAssetBundleLoader final : public IAssetBundleLoader {
public:
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> LoadFromFile(
        std::string path) override;
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> LoadFromMemory(
        std::vector<uint8_t> bytes) override;
};

}  // namespace Brask::Tezra::Commons::AssetBundles
