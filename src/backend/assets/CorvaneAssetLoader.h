#pragma once
// The game's cloud asset loader over the backend SDK's asset service: a first-in-first-out queue
// of downloads (one at a time, each caller's callback before the next starts), the cache check
// of the assets required at launch, the list of assets still to download with their sizes, and
// the text of cached files.
//
// Asset names come from manifests and catalogues: a name that is absolute or holds a ".."
// segment never counts as cached and gives no local path.
//
// Main thread only; the download routine advances once per frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"

namespace Vantor {
class IAssets;
}
namespace Brask::Tezra::Online {
class IInternetReachabilityProvider;
}

namespace Brask::Tezra::Backend::Assets {

// Whether `name` may name a file under the asset root (not absolute, no ".." segment).
bool IsConfinedAssetName(const std::string& name);

class CorvaneAssetLoader final : public Platform::ICloudAssetLoader,
                                 public Platform::GameAssetDownloader,
                                 public Platform::LocalPathResolver {
public:
    enum class Status : int32_t { ReadyForWork = 0, BusyDownloading = 1 };

    using AssetServiceSource = std::function<std::shared_ptr<::Vantor::IAssets>()>;
    using LoadSuccessDelegate = std::function<void(const std::unordered_map<std::string, std::string>&)>;
    using LoadErrorDelegate = std::function<void(const std::vector<std::string>&, ::Vantor::AssetsErrorCode)>;
    using ProgressDelegate = std::function<void(float)>;
    // Reads a built-in text resource by its name without extension; none when absent.
    using ResourceTextReader = std::function<std::optional<std::string>(const std::string&)>;

    static constexpr const char* NoMetadataMessage = "Found files to download but no metadata: ";

    CorvaneAssetLoader(AssetServiceSource assets, std::shared_ptr<Online::IInternetReachabilityProvider> reachability,
                       ResourceTextReader resources = {});

    // Downloads, then gives each file's whole text by name.
    void Load(const std::vector<std::string>& names, LoadSuccessDelegate onSuccess,
              Platform::ICloudAssetLoader::LoadErrorDelegate onError) override;
    void PrepareCacheWithAssets(const std::vector<std::string>& names, std::function<void(bool)> onPrepared,
                                std::function<void()> onError, ProgressDelegate onProgress);
    std::string LoadTextFromCachedAsset(const std::string& name) override;
    // The same text without the error log: none when it cannot be loaded.
    std::optional<std::string> TryLoadTextFromCachedAsset(const std::string& name);
    void Download(const std::vector<std::string>& names, LoadSuccessDelegate onSuccess, LoadErrorDelegate onError,
                  ProgressDelegate onProgress);
    // Empty when not cached (or the name is refused).
    std::string GetLocalPathToCachedAsset(const std::string& name) override;
    bool IsAssetInCache(const std::string& name) override;
    void GetAssetMetadata(const std::vector<std::string>& names,
                          std::function<void(const std::unordered_map<std::string, int64_t>&)> onSuccess,
                          std::function<void(const std::string&)> onError);
    void GetDownloadableAssets(const std::vector<std::string>& requiredAssets,
                               std::function<void(const std::vector<Platform::CloudAssetInfo>&)> onSuccess,
                               std::function<void(const std::string&)> onError) override;

    Status CurrentStatus() const { return m_status; }

    // ICloudAssetLoader
    std::optional<std::string> GetCachedAssetPath(const std::string& assetName) override;
    void PrepareCache(const std::vector<std::string>& assetNames, std::function<void(bool)> onSuccess,
                      std::function<void(const Platform::CloudAssetError&)> onError,
                      std::function<void(float)> onProgress) override;
    void DownloadAssets(const std::vector<std::string>& assetNames,
                        std::function<void(const std::unordered_map<std::string, std::string>&)> onSuccess,
                        std::function<void(const Platform::CloudAssetError&)> onError,
                        std::function<void(float)> onProgress) override;
    // GameAssetDownloader
    void GetDownloadableAssets(const std::vector<std::string>& requiredAssets, DownloadableAssetsHandler onSuccess,
                               ErrorHandler onError) override;
    // LocalPathResolver: the loaded bundle of that name (ignoring case) and no path, else the
    // cached file's path (empty when not cached).
    std::string GetBundleContentOrLocalPathTo(
        const std::string& assetName,
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>& assetBundle) override;

private:
    struct QueuedDownloadRequest {
        std::vector<std::string> files;
        LoadSuccessDelegate onSuccess;
        LoadErrorDelegate onError;
        ProgressDelegate onProgress;
    };

    bool IsInternetReachable() const;
    void ProcessNextRequestInQueue();
    void FinishRequest();
    void ValidateAssetsInCache(const std::vector<std::string>& names, bool upToDate,
                               const std::function<void(bool)>& onPrepared, const std::function<void()>& onError);
    void FilterAssets(const std::vector<std::string>& requiredAssets,
                      const std::optional<std::unordered_map<std::string, ::Vantor::AssetInfo>>& metadata,
                      const std::function<void(const std::vector<Platform::CloudAssetInfo>&)>& onSuccess,
                      const std::function<void(const std::string&)>& onError);

    AssetServiceSource m_assets;
    std::shared_ptr<Online::IInternetReachabilityProvider> m_reachability;
    ResourceTextReader m_resources;
    std::deque<QueuedDownloadRequest> m_pendingDownloads;
    Status m_status = Status::ReadyForWork;
};

}  // namespace Brask::Tezra::Backend::Assets
