#pragma once
// Opens an asset bundle from a file or from its bytes in memory, as a task. A load that gives no
// bundle faults the task with InvalidOperationException "Could not load asset bundle".
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class AssetBundle;
}

namespace Brask::Tezra::Commons::AssetBundles {

class IAssetBundleLoader {
public:
    virtual ~IAssetBundleLoader() = default;
    virtual Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> LoadFromFile(
        std::string path) = 0;
    virtual Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>> LoadFromMemory(
        std::vector<uint8_t> bytes) = 0;
};

}  // namespace Brask::Tezra::Commons::AssetBundles
