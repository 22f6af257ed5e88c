/*
 * Resolves each look-up to a bundle path and an asset name, then loads through the shared bundle
 * provider. The key forms get both from the locator in TryLocate; the id forms check and transform
 * the id and use the asset name as given. Both routes end in Load or LoadAsync, which turn an
 * exception or a null asset into not found. Resolution is synchronous even in the asynchronous
 * forms, so a look-up that fails there starts no load.
 */
#include "commons/assets/StreamingAssetsBundleAssetProvider.h"

#include "commons/assets/BundleNameTransformer.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/File.h"

namespace Brask::Frameworks::Assets::AssetBundles {

namespace {

// The id becomes part of a file path, so it is checked before it is transformed and joined to the
// folder. The rejection is logged here, and callers need only answer not found.
bool IsUsableBundleId(const std::string& bundleId) {
    if (BundleNameTransformer::IsPlainBundleId(bundleId)) return true;
    Engine::Debug::LogError("[StreamingAssetsBundleAssetProvider] The bundle id '" + bundleId +
                            "' is not a plain name; the asset is treated as not found.");
    return false;
}

}  // namespace

StreamingAssetsBundleAssetProvider::StreamingAssetsBundleAssetProvider(
    std::shared_ptr<BundledAssetProvider> bundledAssetProvider, std::shared_ptr<BundledAssetLocator> assetLocator)
    : m_bundledAssetProvider(std::move(bundledAssetProvider)), m_assetLocator(std::move(assetLocator)) {}

std::string StreamingAssetsBundleAssetProvider::GetStreamingAssetsBundlePath(const std::string& bundleName) {
    return Runtime::File::Combine(Engine::Application::StreamingAssetsPath(), bundleName);
}

bool StreamingAssetsBundleAssetProvider::TryLocate(const std::string& assetKey, std::string& bundlePath,
                                                   std::string& assetPath) const {
    std::string bundleName;
    // A key needs both a bundle name and a path inside that bundle. If either is missing,
    // bundlePath is left unwritten and must not be used.
    if (!m_assetLocator->TryGetBundleNameForAssetKey(assetKey, bundleName) ||
        !m_assetLocator->TryGetAssetPathInBundle(assetKey, assetPath)) {
        return false;
    }
    // The locator's bundle name is used as the file name unchanged, without the Transform that the
    // id forms apply.
    bundlePath = GetStreamingAssetsBundlePath(bundleName);
    return true;
}

bool StreamingAssetsBundleAssetProvider::Load(const std::string& bundlePath, const std::string& assetName,
                                              AssetType type, std::shared_ptr<Asset>& asset) {
    try {
        asset = m_bundledAssetProvider->LoadAssetFromBundle(bundlePath, assetName, type);
    } catch (...) {
        // Catching everything also covers exceptions not derived from std::exception. Resetting
        // the output keeps the rule that it is null whenever the result is false.
        Engine::Debug::LogException(std::current_exception());
        asset = nullptr;
    }
    return asset != nullptr;
}

// The strings are taken by value so that they live in the coroutine until the load ends;
// references to the callers' locals and temporaries could dangle during the wait.
Runtime::Task<AssetLookupResult> StreamingAssetsBundleAssetProvider::LoadAsync(std::string bundlePath,
                                                                               std::string assetName, AssetType type) {
    std::shared_ptr<Asset> asset;
    try {
        Runtime::Task<std::shared_ptr<Asset>> loading =
            m_bundledAssetProvider->LoadAssetFromBundleAsync(bundlePath, assetName, type);
        // The wait is inside the try block so that a failure during the load is caught as well as
        // one thrown while starting it.
        asset = co_await loading;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        asset = nullptr;
    }
    // This is worked out before the move below, which leaves asset null.
    const bool found = asset != nullptr;
    co_return AssetLookupResult(found, std::move(asset));
}

bool StreamingAssetsBundleAssetProvider::TryGetAssetOfType(const std::string& assetKey, AssetType type,
                                                           std::shared_ptr<Asset>& asset) {
    // Clearing first means a failed look-up cannot leave the caller holding an asset from an
    // earlier call.
    asset = nullptr;
    std::string bundlePath;
    std::string assetPath;
    if (!TryLocate(assetKey, bundlePath, assetPath)) return false;
    return Load(bundlePath, assetPath, type, asset);
}

bool StreamingAssetsBundleAssetProvider::TryGetAssetOfType(const std::string& assetName, const std::string& bundleId,
                                                           AssetType type, std::shared_ptr<Asset>& asset) {
    asset = nullptr;
    if (!IsUsableBundleId(bundleId)) return false;
    return Load(GetStreamingAssetsBundlePath(BundleNameTransformer::Transform(bundleId)), assetName, type, asset);
}

Runtime::Task<AssetLookupResult> StreamingAssetsBundleAssetProvider::TryGetAssetOfTypeAsync(std::string assetKey,
                                                                                            AssetType type) {
    std::string bundlePath;
    std::string assetPath;
    if (!TryLocate(assetKey, bundlePath, assetPath)) return Runtime::FromResult(AssetLookupResult(false, nullptr));
    return LoadAsync(std::move(bundlePath), std::move(assetPath), type);
}

Runtime::Task<AssetLookupResult> StreamingAssetsBundleAssetProvider::TryGetAssetOfTypeAsync(std::string assetName,
                                                                                            std::string bundleName,
                                                                                            AssetType type) {
    // The argument is still an untransformed bundle id despite its name. Transform makes the file
    // name below, so callers must not pass one that is already transformed.
    if (!IsUsableBundleId(bundleName)) return Runtime::FromResult(AssetLookupResult(false, nullptr));
    return LoadAsync(GetStreamingAssetsBundlePath(BundleNameTransformer::Transform(bundleName)), std::move(assetName),
                     type);
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
