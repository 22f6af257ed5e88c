#pragma once
// The cloud asset pieces of the platform services:
// - FakeCloudAssetLoaderThatAlwaysFailsToLoad: every load and download fails at once with
//   ErrorOther; the cache operations raise NotImplementedException; the downloadable list stays
//   the default (nothing to download).
// - GameAssetDownloader: makes sure the required bundles are cached at launch (Download) and tells
//   where a bundle's content lies: the application's packaged assets, the persistent-data folder
//   or the cloud cache. Packaged files are found by a direct file check and bundles are opened
//   synchronously, so nothing waits on a request that only the frame loop would advance. Asset
//   names are confined under their folder: an absolute name or one with a ".." segment is not
//   found.
// - NullResourceLoader: a loader of packaged engine assets for set-ups without any.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/helpers/AssetsConfiguration.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "bootstrap/ports/platform/LocalPathResolver.h"
#include "commons/assets/IAssetLoader.h"

namespace Brask::Tezra::Platform::Assets {

// `root` + "/" + `name`, or nothing when the name is empty, absolute or holds a ".." segment.
std::optional<std::string> ResolveAssetUnder(const std::string& root, const std::string& name);

class FakeCloudAssetLoaderThatAlwaysFailsToLoad final : public ICloudAssetLoader {
public:
    void Load(const std::vector<std::string>& assetNames, LoadSuccessDelegate onSuccess,
              LoadErrorDelegate onError) override;
    void DownloadAssets(const std::vector<std::string>& assetNames, LoadSuccessDelegate onSuccess,
                        LoadErrorDelegate onError, std::function<void(float)> onProgress) override;
    void PrepareCache(const std::vector<std::string>& assetNames, std::function<void(bool)> onSuccess,
                      std::function<void(const CloudAssetError&)> onError,
                      std::function<void(float)> onProgress) override;
    std::optional<std::string> GetCachedAssetPath(const std::string& assetName) override;
    std::string LoadTextFromCachedAsset(const std::string& assetName) override;
    std::string GetLocalPathToCachedAsset(const std::string& assetName) override;
    bool IsAssetInCache(const std::string& assetName) override;
};

class GameAssetDownloader final : public Platform::GameAssetDownloader, public LocalPathResolver {
public:
    using AssetsConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Commons::Assets::AssetsConfiguration>;
    using AssetBundlePtr = std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::AssetBundle>;

    // The message of a missing local path: prefix, asset name, suffix.
    static constexpr const char* MissingLocalPathPrefix = "Attempted to retrieve local path to asset ";
    static constexpr const char* MissingLocalPathSuffix =
        " but it doesn't exist. You should've made sure that it existed in the cache before calling this.";

    // ArgumentNullException for a missing loader or provider.
    GameAssetDownloader(std::shared_ptr<ICloudAssetLoader> cloudAssetLoader,
                        std::shared_ptr<AssetsConfigurationProvider> assetsConfiguration);

    // Both false until the first Download finishes; a failed one sets the first false.
    bool RequiredAssetsAreAvailable() const noexcept { return m_requiredAssetsAreAvailable; }
    bool RequiredAssetsAreUpToDate() const noexcept { return m_requiredAssetsAreUpToDate; }

    void Download(const std::vector<std::string>& requiredAssets, std::function<void(bool)> onDone,
                  std::function<void(float)> onProgress);
    void GetDownloadableAssets(const std::vector<std::string>& assets, DownloadableAssetsHandler onSuccess,
                               ErrorHandler onError) override;

    // With DisableLoadingOptimizations: no bundle and GetLocalPathTo (which raises when there is no
    // file). Otherwise what TryGetBundleContentOrLocalPathTo finds.
    std::string GetBundleContentOrLocalPathTo(const std::string& assetName, AssetBundlePtr& assetBundle) override;
    // InvalidOperationException with the missing-local-path message when there is no file.
    std::string GetLocalPathTo(const std::string& assetName);
    // The packaged file, else the cloud cache's; false when neither has it.
    bool TryGetLocalPathTo(const std::string& assetName, std::string& path);
    // The packaged file, else the persistent-data folder's, opened as a bundle; false (path at the
    // packaged candidate, no bundle) when neither has it.
    bool TryGetBundleContentOrLocalPathTo(const std::string& assetName, std::string& path, AssetBundlePtr& assetBundle);
    // The bundle at `path` and `path`; when it does not open, the cloud cache's path and no bundle.
    std::string LoadCachedBundleOrGetAlternatePath(const std::string& assetName, const std::string& path,
                                                   AssetBundlePtr& assetBundle);

private:
    std::shared_ptr<ICloudAssetLoader> m_cloudAssetLoader;
    std::shared_ptr<AssetsConfigurationProvider> m_assetsConfiguration;
    bool m_requiredAssetsAreAvailable = false;
    bool m_requiredAssetsAreUpToDate = false;
};

class NullResourceLoader final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(const std::string& key,
                                                                  ::Brask::Frameworks::Assets::AssetType type) override;
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string key, ::Brask::Frameworks::Assets::AssetType type) override;
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>& asset) override;
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string& key, ::Brask::Frameworks::Assets::AssetType type) override;
};

}  // namespace Brask::Tezra::Platform::Assets
