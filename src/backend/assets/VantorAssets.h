#pragma once
// The asset framework's services over the backend SDK's asset service: the catalogue's metadata,
// the downloader of single assets and bundles, and the local paths of the bundle manifest and of
// downloaded bundles. They reach the asset service through one lazily made value (the hub's,
// found at first use and then kept).
//
// A downloaded copy counts as cached only when its checksum matches the catalogue's hash (case
// ignored), and only then does its metadata carry a local path. Asset names that are absolute
// or hold ".." give no path.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/sdk/VantorTypes.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IManifestPathProvider.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "runtime/tasks/Fwd.h"

namespace Vantor {
class IAssets;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}

namespace Brask::Frameworks::Assets::AssetBundles {
class BundledAssetLocator;
class BundledAssetProvider;
}  // namespace Brask::Frameworks::Assets::AssetBundles

namespace Brask::Tezra::Backend::Assets {

// The asset service, made at first use and kept (also across a session reset of the hub).
class LazyVantorAssets {
public:
    explicit LazyVantorAssets(std::function<std::shared_ptr<::Vantor::IAssets>()> make);
    ::Vantor::IAssets& Value();

private:
    std::function<std::shared_ptr<::Vantor::IAssets>()> m_make;
    std::shared_ptr<::Vantor::IAssets> m_value;
};

struct AssetMetadata {
    bool IsCached = false;
    std::string Hash;
    std::optional<std::string> LocalPath;
    std::string Name;
    int64_t Size = 0;
    std::string Url;
};

// The task forms of the asset service's callback operations; errors fail the task with
// VantorException<AssetsErrorCode>.
class AssetsExtensions {
public:
    static Runtime::Task<std::unordered_map<std::string, ::Vantor::AssetInfo>> LoadMetadataAsync(
        ::Vantor::IAssets& assets);
    static Runtime::Task<std::unordered_map<std::string, ::Vantor::AssetInfo>> LoadMetadataAsync(
        ::Vantor::IAssets& assets, const std::vector<std::string>& names);
    static Runtime::Task<bool> DownloadAssetsAsync(::Vantor::IAssets& assets, const std::vector<std::string>& names);
    // The same download, for catalogue files.
    static Runtime::Task<bool> DownloadCatalogAsync(::Vantor::IAssets& assets, const std::vector<std::string>& names);
};

class AssetsMetadataProvider {
public:
    AssetsMetadataProvider(std::shared_ptr<LazyVantorAssets> assets,
                           std::shared_ptr<Vantor::IOfflineModeChecker> offlineModeChecker);

    // Empty offline or when the catalogue cannot be loaded.
    Runtime::Task<std::vector<AssetMetadata>> GetAllAsync();
    // (false, none) on any failure or an empty answer.
    Runtime::Task<std::pair<bool, std::optional<AssetMetadata>>> TryGetAsync(std::string assetName);
    AssetMetadata CreateAssetMetadata(const ::Vantor::AssetInfo& info);
    bool IsAssetCached(const ::Vantor::AssetInfo& info);

private:
    std::shared_ptr<LazyVantorAssets> m_vantorAssets;
    std::shared_ptr<Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

class VantorAssetDownloader final : public ::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader {
public:
    VantorAssetDownloader(std::shared_ptr<AssetsMetadataProvider> metadata, std::shared_ptr<LazyVantorAssets> assets,
                          std::shared_ptr<Vantor::IOfflineModeChecker> offlineModeChecker);

    // False offline, unknown to the catalogue, or already cached; a failed download fails the task.
    Runtime::Task<bool> TryDownloadAssetAsync(std::string assetName) override;
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string> bundleNames) override;
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) override;

private:
    std::shared_ptr<AssetsMetadataProvider> m_assetsMetadataProvider;
    std::shared_ptr<LazyVantorAssets> m_vantorAssets;
    std::shared_ptr<Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

class VantorManifestPathProvider final : public ::Brask::Frameworks::Assets::AssetBundles::IManifestPathProvider {
public:
    static constexpr const char* ManifestName = "manifest_bundles.json";
    explicit VantorManifestPathProvider(std::shared_ptr<LazyVantorAssets> assets) : m_vantorAssets(std::move(assets)) {}
    std::string GetManifestPath() override;

private:
    std::shared_ptr<LazyVantorAssets> m_vantorAssets;
};

class VantorRepositoryFilePathProvider final
    : public ::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider {
public:
    explicit VantorRepositoryFilePathProvider(std::shared_ptr<LazyVantorAssets> assets)
        : m_vantorAssets(std::move(assets)) {}
    // Empty for a name that is absolute or holds "..".
    std::string GetRemoteAssetPath(const std::string& bundleId) override;

private:
    std::shared_ptr<LazyVantorAssets> m_vantorAssets;
};

// Assets out of the bundles downloaded through the asset service. A look-up never raises: any
// failure gives not found, and is logged unless it is an asset-service or argument error.
class VantorBundledAssetProvider final : public ::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider {
public:
    using AssetType = ::Brask::Frameworks::Assets::AssetType;
    using Asset = ::Brask::Frameworks::Assets::Asset;
    using AssetLookupResult = ::Brask::Frameworks::Assets::AssetBundles::AssetLookupResult;

    VantorBundledAssetProvider(
        std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>
            remoteRepositoryFilePathProvider,
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> assetLocator,
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetProvider> bundledAssetProvider);

    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetKey, AssetType type) override;
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetName, std::string bundleId,
                                                            AssetType type) override;
    bool TryGetAssetOfType(const std::string& assetKey, AssetType type, std::shared_ptr<Asset>& asset) override;
    bool TryGetAssetOfType(const std::string& assetName, const std::string& bundleId, AssetType type,
                           std::shared_ptr<Asset>& asset) override;
    // Unloads the key's bundle when the manifest knows it; a failure fails the task.
    Runtime::Task<> UnloadBundledAssetAsync(std::string assetKey) override;

private:
    // The bundle's local path and the asset's path inside it, for a key the manifest knows.
    bool TryLocate(const std::string& assetKey, std::string& bundlePath, std::string& assetPath);
    bool Load(const std::string& bundlePath, const std::string& assetName, AssetType type,
              std::shared_ptr<Asset>& asset);
    Runtime::Task<AssetLookupResult> LoadAsync(std::string bundlePath, std::string assetName, AssetType type);

    std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>
        m_remoteRepositoryFilePathProvider;
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> m_assetLocator;
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetProvider> m_bundledAssetProvider;
};

}  // namespace Brask::Tezra::Backend::Assets
