#include "backend/assets/VantorAssets.h"

#include <algorithm>
#include <cctype>

#include "backend/assets/CorvaneAssetLoader.h"
#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/VantorException.h"
#include "commons/assets/BundleNameTransformer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Backend::Assets {

namespace {

using Catalogue = std::unordered_map<std::string, ::Vantor::AssetInfo>;
using AssetsError = Commons::Vantor::VantorException<::Vantor::AssetsErrorCode>;

template <class T>
::Vantor::IAssets::ErrorCallback FailWith(Runtime::TaskCompletionSource<T> source) {
    return [source](const std::optional<std::vector<std::string>>&, const std::optional<std::vector<std::string>>&,
                    ::Vantor::AssetsErrorCode code, const std::string& message) mutable {
        source.TrySetException(std::make_exception_ptr(AssetsError(code, message)));
    };
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string PathOf(::Vantor::IAssets& assets, const std::string& name) {
    return IsConfinedAssetName(name) ? assets.Get(name) : std::string();
}

}  // namespace

LazyVantorAssets::LazyVantorAssets(std::function<std::shared_ptr<::Vantor::IAssets>()> make) : m_make(std::move(make)) {
    if (!m_make) throw Runtime::ArgumentNullException("make");
}

::Vantor::IAssets& LazyVantorAssets::Value() {
    if (!m_value) m_value = m_make();
    if (!m_value) throw Runtime::InvalidOperationException("The backend asset service is not available.");
    return *m_value;
}

Runtime::Task<Catalogue> AssetsExtensions::LoadMetadataAsync(::Vantor::IAssets& assets) {
    Runtime::TaskCompletionSource<Catalogue> source;
    assets.LoadMetadata([source](const Catalogue& catalogue) mutable { source.TrySetResult(catalogue); },
                        FailWith(source));
    return source.Task();
}

Runtime::Task<Catalogue> AssetsExtensions::LoadMetadataAsync(::Vantor::IAssets& assets,
                                                             const std::vector<std::string>& names) {
    Runtime::TaskCompletionSource<Catalogue> source;
    assets.LoadMetadata(names, [source](const Catalogue& catalogue) mutable { source.TrySetResult(catalogue); },
                        FailWith(source));
    return source.Task();
}

Runtime::Task<bool> AssetsExtensions::DownloadAssetsAsync(::Vantor::IAssets& assets,
                                                          const std::vector<std::string>& names) {
    Runtime::TaskCompletionSource<bool> source;
    assets.Load(names, [source](const Catalogue&) mutable { source.TrySetResult(true); }, FailWith(source));
    return source.Task();
}

Runtime::Task<bool> AssetsExtensions::DownloadCatalogAsync(::Vantor::IAssets& assets,
                                                           const std::vector<std::string>& names) {
    return DownloadAssetsAsync(assets, names);
}

AssetsMetadataProvider::AssetsMetadataProvider(std::shared_ptr<LazyVantorAssets> assets,
                                               std::shared_ptr<Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_vantorAssets(std::move(assets)), m_offlineModeChecker(std::move(offlineModeChecker)) {
    if (!m_vantorAssets) throw Runtime::ArgumentNullException("assets");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
}

bool AssetsMetadataProvider::IsAssetCached(const ::Vantor::AssetInfo& info) {
    const std::string name = info.Name.value_or(std::string());
    if (!IsConfinedAssetName(name)) return false;
    const std::string checksum = m_vantorAssets->Value().GetChecksum(name);
    if (checksum.empty()) return false;
    return EqualsIgnoringCase(info.Hash.value_or(std::string()), checksum);
}

AssetMetadata AssetsMetadataProvider::CreateAssetMetadata(const ::Vantor::AssetInfo& info) {
    AssetMetadata metadata;
    metadata.IsCached = IsAssetCached(info);
    metadata.Hash = info.Hash.value_or(std::string());
    metadata.Name = info.Name.value_or(std::string());
    metadata.Size = info.Size;
    metadata.Url = info.CdnUrl.value_or(std::string());
    // A local copy whose checksum does not match the catalogue is not handed out.
    const std::string path = metadata.IsCached ? PathOf(m_vantorAssets->Value(), metadata.Name) : std::string();
    if (!path.empty()) metadata.LocalPath = path;
    return metadata;
}

Runtime::Task<std::vector<AssetMetadata>> AssetsMetadataProvider::GetAllAsync() {
    std::vector<AssetMetadata> all;
    if (m_offlineModeChecker->IsOfflineMode()) co_return all;
    try {
        const Catalogue catalogue = co_await AssetsExtensions::LoadMetadataAsync(m_vantorAssets->Value());
        for (const auto& [name, info] : catalogue) all.push_back(CreateAssetMetadata(info));
    } catch (...) {
        all.clear();
    }
    co_return all;
}

Runtime::Task<std::pair<bool, std::optional<AssetMetadata>>> AssetsMetadataProvider::TryGetAsync(std::string assetName) {
    try {
        const std::vector<std::string> names(1, assetName);
        const Catalogue catalogue = co_await AssetsExtensions::LoadMetadataAsync(m_vantorAssets->Value(), names);
        if (catalogue.empty()) co_return std::make_pair(false, std::optional<AssetMetadata>());
        co_return std::make_pair(true, std::optional<AssetMetadata>(CreateAssetMetadata(catalogue.begin()->second)));
    } catch (...) {
    }
    co_return std::make_pair(false, std::optional<AssetMetadata>());
}

VantorAssetDownloader::VantorAssetDownloader(std::shared_ptr<AssetsMetadataProvider> metadata,
                                             std::shared_ptr<LazyVantorAssets> assets,
                                             std::shared_ptr<Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_assetsMetadataProvider(std::move(metadata)),
      m_vantorAssets(std::move(assets)),
      m_offlineModeChecker(std::move(offlineModeChecker)) {
    if (!m_assetsMetadataProvider) throw Runtime::ArgumentNullException("metadata");
    if (!m_vantorAssets) throw Runtime::ArgumentNullException("assets");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
}

Runtime::Task<bool> VantorAssetDownloader::TryDownloadAssetAsync(std::string assetName) {
    if (m_offlineModeChecker->IsOfflineMode()) co_return false;
    auto assets = m_vantorAssets;
    const std::pair<bool, std::optional<AssetMetadata>> lookup = co_await m_assetsMetadataProvider->TryGetAsync(assetName);
    if (!lookup.first || !lookup.second || lookup.second->IsCached) co_return false;
    const std::vector<std::string> names(1, assetName);
    co_await AssetsExtensions::DownloadAssetsAsync(assets->Value(), names);
    co_return true;
}

Runtime::Task<bool> VantorAssetDownloader::TryDownloadAssetBundleAsync(std::string bundleName) {
    if (m_offlineModeChecker->IsOfflineMode()) return Runtime::FromResult(false);
    return TryDownloadAssetAsync(Frameworks::Assets::AssetBundles::BundleNameTransformer::Transform(bundleName));
}

Runtime::Task<bool> VantorAssetDownloader::TryDownloadAssetBundlesAsync(std::vector<std::string> bundleNames) {
    if (m_offlineModeChecker->IsOfflineMode()) co_return false;
    auto assets = m_vantorAssets;
    std::vector<std::string> wanted;
    for (const std::string& name : bundleNames) {
        wanted.push_back(Frameworks::Assets::AssetBundles::BundleNameTransformer::Transform(name));
    }
    const std::vector<AssetMetadata> all = co_await m_assetsMetadataProvider->GetAllAsync();
    std::vector<std::string> toDownload;
    for (const AssetMetadata& entry : all) {
        if (entry.IsCached) continue;
        if (std::find(wanted.begin(), wanted.end(), entry.Name) != wanted.end()) toDownload.push_back(entry.Name);
    }
    if (toDownload.empty()) co_return false;
    co_await AssetsExtensions::DownloadAssetsAsync(assets->Value(), toDownload);
    co_return true;
}

std::string VantorManifestPathProvider::GetManifestPath() { return m_vantorAssets->Value().Get(ManifestName); }

std::string VantorRepositoryFilePathProvider::GetRemoteAssetPath(const std::string& bundleId) {
    return PathOf(m_vantorAssets->Value(), bundleId);
}

}  // namespace Brask::Tezra::Backend::Assets
