#pragma once
// What start-up uses of the cloud asset downloads: which of a list of files
// can be downloaded, and the backend's download routine for them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class IEnumerator;
}

namespace Brask::Tezra::Platform {

struct CloudAssetInfo {
    std::string Name;
    // Bytes to download, 0 when the catalogue does not say.
    int64_t Size = 0;
};

class GameAssetDownloader {
public:
    using DownloadableAssetsHandler = std::function<void(const std::optional<std::vector<CloudAssetInfo>>& assets)>;
    using ErrorHandler = std::function<void(const std::string& error)>;

    virtual ~GameAssetDownloader() = default;
    // Answers the subset of `requiredAssets` that can be downloaded (or none).
    virtual void GetDownloadableAssets(const std::vector<std::string>& requiredAssets,
                                       DownloadableAssetsHandler onSuccess, ErrorHandler onError) = 0;
};

}  // namespace Brask::Tezra::Platform

namespace Brask::Tezra::Backend {

class DownloadHelper {
public:
    // The backend's download of `fileNames`. This build has no backend asset
    // store: it downloads nothing and gives no routine.
    static std::shared_ptr<Engine::IEnumerator> DownloadAssets(const std::vector<std::string>& fileNames,
                                                               Platform::GameAssetDownloader& downloader,
                                                               std::function<void(float)> onProgress,
                                                               std::function<void(bool)> onComplete,
                                                               const std::string& versionKey) {
        (void)fileNames;
        (void)downloader;
        (void)onProgress;
        (void)onComplete;
        (void)versionKey;
        return nullptr;
    }
};

}  // namespace Brask::Tezra::Backend
