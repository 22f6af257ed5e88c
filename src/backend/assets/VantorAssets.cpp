/*
 * Turns the callback-style backend asset service into awaitable tasks and builds on them:
 * catalogue entries with their cache state, downloads of files not yet cached, and loading of
 * assets out of bundles on disk. The service is made on first use and shared through one lazy
 * holder. The downloader asks the metadata provider first and requests only entries whose local
 * checksum does not match the catalogue. The bundle provider starts no download itself: it goes
 * from asset key to bundle name to local path and then loads, and an empty path means not found.
 * Look-ups turn failures into empty or false results, while a failed download throws to whoever
 * awaits it.
 */
#include "backend/assets/VantorAssets.h"

#include <algorithm>
#include <cctype>

#include "backend/assets/CorvaneAssetLoader.h"
#include "backend/sdk/VantorServices.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/VantorException.h"
#include "commons/assets/BundleNameTransformer.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Backend::Assets {

namespace {

using Catalogue = std::unordered_map<std::string, ::Vantor::AssetInfo>;
using AssetsError = Commons::Vantor::VantorException<::Vantor::AssetsErrorCode>;

// Builds the error half of a callback pair. The callback holds its own copy of the source, as does
// the success callback, so copies must share one state for the task handed out to complete.
template <class T>
::Vantor::IAssets::ErrorCallback FailWith(Runtime::TaskCompletionSource<T> source) {
    // The two name lists are dropped, so an awaiting caller learns the error code and message but
    // not which files were affected.
    return [source](const std::optional<std::vector<std::string>>&, const std::optional<std::vector<std::string>>&,
                    ::Vantor::AssetsErrorCode code, const std::string& message) mutable {
        source.TrySetException(std::make_exception_ptr(AssetsError(code, message)));
    };
}

// Sizes are compared first because the three-iterator std::equal would otherwise read past the end
// of a shorter b. The casts are needed since tolower is undefined for negative char values. "9F0A"
// equals "9f0a"; "9F0" does not.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Asset-service and argument errors are expected answers of a look-up; anything else is logged.
void LogUnexpected(const std::exception_ptr& error) {
    // Rethrowing is the way to sort an exception_ptr by type. Handlers are tried in order, so
    // argument errors are dropped before the broader handlers can log them.
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::ArgumentException&) {
    } catch (const Runtime::Exception& known) {
        // VantorException is a template, so a handler by type would cover a single error-code
        // type; the test by name is not tied to one.
        if (std::string(known.TypeName()) != "VantorException") Engine::Debug::LogException(error);
    } catch (...) {
        Engine::Debug::LogException(error);
    }
}

// A refused name such as "../x" gives an empty path without asking the service, and callers treat
// that like a file that is not there.
std::string PathOf(::Vantor::IAssets& assets, const std::string& name) {
    return IsConfinedAssetName(name) ? assets.Get(name) : std::string();
}

}  // namespace

LazyVantorAssets::LazyVantorAssets(std::function<std::shared_ptr<::Vantor::IAssets>()> make) : m_make(std::move(make)) {
    if (!m_make) throw Runtime::ArgumentNullException("make");
}

::Vantor::IAssets& LazyVantorAssets::Value() {
    // A null result is not remembered: this call throws and the next one runs the factory again.
    // Once made, the service is kept, and the returned reference relies on this holder staying
    // alive.
    if (!m_value) m_value = m_make();
    if (!m_value) throw Runtime::InvalidOperationException("The backend asset service is not available.");
    return *m_value;
}

Runtime::Task<Catalogue> AssetsExtensions::LoadMetadataAsync(::Vantor::IAssets& assets) {
    Runtime::TaskCompletionSource<Catalogue> source;
    // The task is settled by whichever callback the service invokes; if it invokes neither, the
    // task stays pending.
    assets.LoadMetadata([source](const Catalogue& catalogue) mutable { source.TrySetResult(catalogue); },
                        FailWith(source));
    return source.Task();
}

Runtime::Task<Catalogue> AssetsExtensions::LoadMetadataAsync(::Vantor::IAssets& assets,
                                                             const std::vector<std::string>& names) {
    Runtime::TaskCompletionSource<Catalogue> source;
    assets.LoadMetadata(
        names, [source](const Catalogue& catalogue) mutable { source.TrySetResult(catalogue); }, FailWith(source));
    return source.Task();
}

// The result is true or an exception, never false. The catalogue passed to the success callback is
// ignored.
Runtime::Task<bool> AssetsExtensions::DownloadAssetsAsync(::Vantor::IAssets& assets,
                                                          const std::vector<std::string>& names) {
    Runtime::TaskCompletionSource<bool> source;
    assets.Load(
        names, [source](const Catalogue&) mutable { source.TrySetResult(true); }, FailWith(source));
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

// Cached means that the local checksum equals the catalogue hash, so a file that is present but
// outdated counts as not cached and can be downloaded again.
bool AssetsMetadataProvider::IsAssetCached(const ::Vantor::AssetInfo& info) {
    const std::string name = info.Name.value_or(std::string());
    if (!IsConfinedAssetName(name)) return false;
    const std::string checksum = m_vantorAssets->Value().GetChecksum(name);
    // Without this test, a catalogue entry that has no hash would equal an empty checksum and pass
    // as cached.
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
    // LocalPath is left at its default when the path is empty, so readers must check it even when
    // IsCached is true.
    if (!path.empty()) metadata.LocalPath = path;
    return metadata;
}

// Offline mode, a failed request and an empty catalogue all give an empty list, so callers cannot
// tell them apart. The provider must outlive the task, because members are used after the await.
Runtime::Task<std::vector<AssetMetadata>> AssetsMetadataProvider::GetAllAsync() {
    std::vector<AssetMetadata> all;
    if (m_offlineModeChecker->IsOfflineMode()) co_return all;
    try {
        const Catalogue catalogue = co_await AssetsExtensions::LoadMetadataAsync(m_vantorAssets->Value());
        for (const auto& [name, info] : catalogue) all.push_back(CreateAssetMetadata(info));
    } catch (...) {
        // Drops entries already added: if the third of five throws, the result is empty, not a
        // partial list of two.
        all.clear();
    }
    co_return all;
}

// Takes the name by value so that it lives in the coroutine frame across the await. Errors become
// the same (false, none) pair as an unknown name.
Runtime::Task<std::pair<bool, std::optional<AssetMetadata>>> AssetsMetadataProvider::TryGetAsync(
    std::string assetName) {
    try {
        const std::vector<std::string> names(1, assetName);
        const Catalogue catalogue = co_await AssetsExtensions::LoadMetadataAsync(m_vantorAssets->Value(), names);
        if (catalogue.empty()) co_return std::make_pair(false, std::optional<AssetMetadata>());
        // One name was requested, so the first entry is taken as its answer; its key is not
        // compared with assetName.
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

// False covers three cases: offline, no metadata for the name, or already cached. True means the
// download completed; a failed one throws.
Runtime::Task<bool> VantorAssetDownloader::TryDownloadAssetAsync(std::string assetName) {
    if (m_offlineModeChecker->IsOfflineMode()) co_return false;
    // Kept in the coroutine frame, so the download after the await goes through this local and not
    // through a member.
    auto assets = m_vantorAssets;
    const std::pair<bool, std::optional<AssetMetadata>> lookup =
        co_await m_assetsMetadataProvider->TryGetAsync(assetName);
    if (!lookup.first || !lookup.second || lookup.second->IsCached) co_return false;
    const std::vector<std::string> names(1, assetName);
    co_await AssetsExtensions::DownloadAssetsAsync(assets->Value(), names);
    co_return true;
}

// Not a coroutine itself, so an exception from Transform would leave this call directly and not
// through the returned task.
Runtime::Task<bool> VantorAssetDownloader::TryDownloadAssetBundleAsync(std::string bundleName) {
    if (m_offlineModeChecker->IsOfflineMode()) return Runtime::FromResult(false);
    return TryDownloadAssetAsync(
        ::Brask::Frameworks::Assets::AssetBundles::BundleNameTransformer::Transform(bundleName));
}

Runtime::Task<bool> VantorAssetDownloader::TryDownloadAssetBundlesAsync(std::vector<std::string> bundleNames) {
    if (m_offlineModeChecker->IsOfflineMode()) co_return false;
    auto assets = m_vantorAssets;
    std::vector<std::string> wanted;
    for (const std::string& name : bundleNames) {
        // Transformed up front because the comparison below is an exact match against catalogue
        // names.
        wanted.push_back(::Brask::Frameworks::Assets::AssetBundles::BundleNameTransformer::Transform(name));
    }
    const std::vector<AssetMetadata> all = co_await m_assetsMetadataProvider->GetAllAsync();
    std::vector<std::string> toDownload;
    // Walking the catalogue and not the request drops unknown names and keeps repeats from being
    // queued twice. With a, a, b and c wanted, and a catalogue of a (not cached) and b (cached),
    // only a is downloaded.
    for (const AssetMetadata& entry : all) {
        if (entry.IsCached) continue;
        if (std::find(wanted.begin(), wanted.end(), entry.Name) != wanted.end()) toDownload.push_back(entry.Name);
    }
    // Also reached when GetAllAsync failed, since that too yields an empty list.
    if (toDownload.empty()) co_return false;
    co_await AssetsExtensions::DownloadAssetsAsync(assets->Value(), toDownload);
    co_return true;
}

std::string VantorManifestPathProvider::GetManifestPath() { return m_vantorAssets->Value().Get(ManifestName); }

// The id is looked up as given, so callers must already have it in the catalogue's form.
std::string VantorRepositoryFilePathProvider::GetRemoteAssetPath(const std::string& bundleId) {
    return PathOf(m_vantorAssets->Value(), bundleId);
}

VantorBundledAssetProvider::VantorBundledAssetProvider(
    std::shared_ptr<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>
        remoteRepositoryFilePathProvider,
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator> assetLocator,
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::BundledAssetProvider> bundledAssetProvider)
    : m_remoteRepositoryFilePathProvider(std::move(remoteRepositoryFilePathProvider)),
      m_assetLocator(std::move(assetLocator)),
      m_bundledAssetProvider(std::move(bundledAssetProvider)) {
    if (!m_remoteRepositoryFilePathProvider) throw Runtime::ArgumentNullException("remoteRepositoryFilePathProvider");
    if (!m_assetLocator) throw Runtime::ArgumentNullException("assetLocator");
    if (!m_bundledAssetProvider) throw Runtime::ArgumentNullException("bundledAssetProvider");
}

// On false the output strings may be partly filled: assetPath can be set while bundlePath is
// empty. Use them only after true.
bool VantorBundledAssetProvider::TryLocate(const std::string& assetKey, std::string& bundlePath,
                                           std::string& assetPath) {
    std::string bundleName;
    if (!m_assetLocator->TryGetBundleNameForAssetKey(assetKey, bundleName) ||
        !m_assetLocator->TryGetAssetPathInBundle(assetKey, assetPath)) {
        return false;
    }
    bundlePath = m_remoteRepositoryFilePathProvider->GetRemoteAssetPath(bundleName);
    return !bundlePath.empty();
}

bool VantorBundledAssetProvider::Load(const std::string& bundlePath, const std::string& assetName, AssetType type,
                                      std::shared_ptr<Asset>& asset) {
    asset = m_bundledAssetProvider->LoadAssetFromBundle(bundlePath, assetName, type);
    return asset != nullptr;
}

// The path and name are taken by value because the coroutine may still need them after the
// caller's strings are gone. A load error ends as a not-found result, not as a failed task.
Runtime::Task<VantorBundledAssetProvider::AssetLookupResult> VantorBundledAssetProvider::LoadAsync(
    std::string bundlePath, std::string assetName, AssetType type) {
    std::shared_ptr<Asset> asset;
    try {
        asset = co_await m_bundledAssetProvider->LoadAssetFromBundleAsync(bundlePath, assetName, type);
    } catch (...) {
        LogUnexpected(std::current_exception());
        asset = nullptr;
    }
    // Computed before the move: argument evaluation order is unspecified, so testing asset inside
    // the call could read a pointer already moved from.
    const bool found = asset != nullptr;
    co_return AssetLookupResult(found, std::move(asset));
}

bool VantorBundledAssetProvider::TryGetAssetOfType(const std::string& assetKey, AssetType type,
                                                   std::shared_ptr<Asset>& asset) {
    // Cleared first, so a failed look-up never leaves the caller with an earlier asset.
    asset = nullptr;
    try {
        std::string bundlePath;
        std::string assetPath;
        return TryLocate(assetKey, bundlePath, assetPath) && Load(bundlePath, assetPath, type, asset);
    } catch (...) {
        LogUnexpected(std::current_exception());
    }
    asset = nullptr;
    return false;
}

bool VantorBundledAssetProvider::TryGetAssetOfType(const std::string& assetName, const std::string& bundleId,
                                                   AssetType type, std::shared_ptr<Asset>& asset) {
    asset = nullptr;
    try {
        // The bundle is given by the caller, so the locator is skipped and the id is transformed
        // here. In TryLocate the locator's bundle name is used unchanged.
        const std::string bundlePath = m_remoteRepositoryFilePathProvider->GetRemoteAssetPath(
            ::Brask::Frameworks::Assets::AssetBundles::BundleNameTransformer::Transform(bundleId));
        return !bundlePath.empty() && Load(bundlePath, assetName, type, asset);
    } catch (...) {
        LogUnexpected(std::current_exception());
    }
    asset = nullptr;
    return false;
}

// The look-up runs within the call and only the load is asynchronous. Look-up failures come back
// as an already finished not-found result.
Runtime::Task<VantorBundledAssetProvider::AssetLookupResult> VantorBundledAssetProvider::TryGetAssetOfTypeAsync(
    std::string assetKey, AssetType type) {
    std::string bundlePath;
    std::string assetPath;
    try {
        if (!TryLocate(assetKey, bundlePath, assetPath)) return Runtime::FromResult(AssetLookupResult(false, nullptr));
    } catch (...) {
        LogUnexpected(std::current_exception());
        return Runtime::FromResult(AssetLookupResult(false, nullptr));
    }
    return LoadAsync(std::move(bundlePath), std::move(assetPath), type);
}

Runtime::Task<VantorBundledAssetProvider::AssetLookupResult> VantorBundledAssetProvider::TryGetAssetOfTypeAsync(
    std::string assetName, std::string bundleId, AssetType type) {
    std::string bundlePath;
    try {
        bundlePath = m_remoteRepositoryFilePathProvider->GetRemoteAssetPath(
            ::Brask::Frameworks::Assets::AssetBundles::BundleNameTransformer::Transform(bundleId));
    } catch (...) {
        LogUnexpected(std::current_exception());
    }
    // One test covers both outcomes: after a caught exception bundlePath is still empty, just as
    // when no local file is known.
    if (bundlePath.empty()) return Runtime::FromResult(AssetLookupResult(false, nullptr));
    return LoadAsync(std::move(bundlePath), std::move(assetName), type);
}

// Unloading works on the whole bundle, so other keys that map to the same bundle are affected too.
// An unknown key does nothing, and errors here are not caught but reach the awaiting caller.
Runtime::Task<> VantorBundledAssetProvider::UnloadBundledAssetAsync(std::string assetKey) {
    std::string bundleName;
    if (!m_assetLocator->TryGetBundleNameForAssetKey(assetKey, bundleName)) co_return;
    co_await m_bundledAssetProvider->UnloadAssetBundleAsync(bundleName);
}

}  // namespace Brask::Tezra::Backend::Assets
