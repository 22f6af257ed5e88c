#pragma once
// Downloads from the backend asset store (implemented by the backend asset
// module). Each task gives true when the download succeeded.

#include <string>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class IAssetDownloader {
public:
    virtual ~IAssetDownloader() = default;
    virtual Runtime::Task<bool> TryDownloadAssetAsync(std::string assetName) = 0;
    virtual Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string> bundleNames) = 0;
    virtual Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) = 0;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
