#pragma once
// Makes sure a set of named cloud files is in the local cache, one download at a time, and reads a
// cached file's bytes. Main thread only; the loader's callbacks arrive on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Commons::Assets {

class IAssetDataDownloader {
public:
    virtual ~IAssetDataDownloader() = default;
    virtual Runtime::Task<bool> DownloadAssets(std::vector<std::string> assetNames) = 0;
    virtual bool TryGetDownloadedAssetData(const std::string& assetName, std::vector<uint8_t>& data) = 0;
};

class AssetDataDownloader final : public IAssetDataDownloader {
public:
    AssetDataDownloader(std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
                        std::shared_ptr<Logging::IDebugLogger> debugLogger);

    bool IsDownloading() const;
    // True when the files are cached, false when the download failed or a name is not a plain file
    // name (one that could lead out of the cache folder as a path; logged). Throws
    // InvalidOperationException while an earlier download is still in progress.
    Runtime::Task<bool> DownloadAssets(std::vector<std::string> assetNames) override;
    bool TryGetDownloadedAssetData(const std::string& assetName, std::vector<uint8_t>& data) override;

private:
    std::shared_ptr<Platform::ICloudAssetLoader> m_cloudAssetLoader;
    std::optional<Runtime::TaskCompletionSource<bool>> m_currentDownloadTask;
    std::shared_ptr<Logging::IDebugLogger> m_debugLogger;
};

}  // namespace Brask::Tezra::Commons::Assets
