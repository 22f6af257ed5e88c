/*
 * Answers each look-up by chaining two providers with the same interface, and keeps no cache or
 * result of its own. The synchronous pair returns at the first success. The asynchronous pair
 * makes the first request itself and hands the pending task to the coroutine RemoteThenShipped,
 * which decides after the wait whether the second request is needed. Nothing here catches
 * exceptions, so one from either provider goes on to the caller instead of counting as a miss.
 */
#include "commons/assets/OverridableAssetProvider.h"

#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/StreamingAssetsBundleAssetProvider.h"

namespace Brask::Frameworks::Assets::AssetBundles {

namespace {

// Static, with both providers by value, so that the wait holds what it asks.
Runtime::Task<AssetLookupResult> RemoteThenShipped(Runtime::Task<AssetLookupResult> remote,
                                                   std::shared_ptr<StreamingAssetsBundleAssetProvider> shipped,
                                                   std::string first, std::string second, bool byBundle,
                                                   AssetType type) {
    AssetLookupResult result = co_await remote;
    if (result.first) co_return result;
    // The flag, not the content of second, picks the overload: true passes first and second as
    // asset name and bundle id, false passes first alone as an asset key.
    Runtime::Task<AssetLookupResult> fallback =
        byBundle ? shipped->TryGetAssetOfTypeAsync(first, second, type) : shipped->TryGetAssetOfTypeAsync(first, type);
    co_return co_await fallback;
}

}  // namespace

OverridableAssetProvider::OverridableAssetProvider(
    std::shared_ptr<StreamingAssetsBundleAssetProvider> streamingAssetsBundleAssetProvider,
    std::shared_ptr<IRemoteBundledAssetProvider> remoteBundledAssetProvider)
    : m_streamingAssetsBundleAssetProvider(std::move(streamingAssetsBundleAssetProvider)),
      m_remoteBundledAssetProvider(std::move(remoteBundledAssetProvider)) {}

Runtime::Task<AssetLookupResult> OverridableAssetProvider::TryGetAssetOfTypeAsync(std::string assetKey,
                                                                                  AssetType type) {
    // The key is copied into this call because it is moved into the fallback below; moving it here
    // would leave the shipped provider nothing to look up.
    Runtime::Task<AssetLookupResult> remote = m_remoteBundledAssetProvider->TryGetAssetOfTypeAsync(assetKey, type);
    return RemoteThenShipped(std::move(remote), m_streamingAssetsBundleAssetProvider, std::move(assetKey), {}, false,
                             type);
}

Runtime::Task<AssetLookupResult> OverridableAssetProvider::TryGetAssetOfTypeAsync(std::string assetName,
                                                                                  std::string bundleId,
                                                                                  AssetType type) {
    Runtime::Task<AssetLookupResult> remote =
        m_remoteBundledAssetProvider->TryGetAssetOfTypeAsync(assetName, bundleId, type);
    return RemoteThenShipped(std::move(remote), m_streamingAssetsBundleAssetProvider, std::move(assetName),
                             std::move(bundleId), true, type);
}

bool OverridableAssetProvider::TryGetAssetOfType(const std::string& assetKey, AssetType type,
                                                 std::shared_ptr<Asset>& asset) {
    // Both providers write to the same output. After a miss, the shipped provider sets it to null
    // before its own search, so nothing left by the first call survives.
    if (m_remoteBundledAssetProvider->TryGetAssetOfType(assetKey, type, asset)) return true;
    return m_streamingAssetsBundleAssetProvider->TryGetAssetOfType(assetKey, type, asset);
}

bool OverridableAssetProvider::TryGetAssetOfType(const std::string& assetName, const std::string& bundleId,
                                                 AssetType type, std::shared_ptr<Asset>& asset) {
    if (m_remoteBundledAssetProvider->TryGetAssetOfType(assetName, bundleId, type, asset)) return true;
    return m_streamingAssetsBundleAssetProvider->TryGetAssetOfType(assetName, bundleId, type, asset);
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
