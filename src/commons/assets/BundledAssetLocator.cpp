/*
 * Resolves asset keys against a manifest held in memory. TryLoadManifest fills m_loadedManifest,
 * which is null until a load succeeds, and both look-ups only read it. Each look-up clears its
 * output first, so a false result comes with an empty string and not a value left from an earlier
 * call.
 */
#include "commons/assets/BundledAssetLocator.h"

#include "commons/assets/BundleManifest.h"
#include "commons/assets/BundleManifestLoader.h"
#include "commons/assets/BundleNameTransformer.h"
#include "commons/assets/IManifestPathProvider.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Frameworks::Assets::AssetBundles {

BundledAssetLocator::BundledAssetLocator(std::shared_ptr<BundleManifestLoader> manifestLoader,
                                         std::shared_ptr<IManifestPathProvider> manifestPathProvider)
    : m_manifestLoader(std::move(manifestLoader)), m_manifestPathProvider(std::move(manifestPathProvider)) {}

bool BundledAssetLocator::TryLoadManifest() {
    // The provider is asked for a path only outside the editor, as long as the local-manifest
    // constant is true.
    const std::string path = IS_LOCAL_MANIFEST_LOADING_ENABLED && Engine::Application::IsEditor()
                                 ? std::string(LOCAL_MANIFEST_PATH)
                                 : m_manifestPathProvider->GetManifestPath();
    auto [found, manifest] = m_manifestLoader->TryLoadManifestAsync(path);
    if (!found) return false;
    // Assigned only after a successful read; an exception or a false result leaves the old
    // manifest serving look-ups.
    m_loadedManifest = std::move(manifest);
    return true;
}

bool BundledAssetLocator::TryGetAssetPathInBundle(const std::string& assetKey, std::string& assetPath) const {
    assetPath.clear();
    if (!m_loadedManifest) return false;
    // The map matches exactly, so this reaches only entries stored in lower case: "Tower_A" finds
    // "tower_a".
    auto found = m_loadedManifest->BundleEntries.find(Runtime::ToLowerInvariant(assetKey));
    if (found == m_loadedManifest->BundleEntries.end()) return false;
    assetPath = found->second.AssetPath;
    return true;
}

bool BundledAssetLocator::TryGetBundleNameForAssetKey(const std::string& assetKey, std::string& bundleName) const {
    bundleName.clear();
    if (!m_loadedManifest) return false;
    // Here "Tower_A" finds only an entry spelt "Tower_A".
    auto found = m_loadedManifest->BundleEntries.find(assetKey);
    if (found == m_loadedManifest->BundleEntries.end()) return false;
    const std::string& bundleId = found->second.BundleId;
    // Checked before Transform, which only lowers the case and appends text and so would carry a
    // separator or ".." through into the file name.
    if (!BundleNameTransformer::IsPlainBundleId(bundleId)) {
        Engine::Debug::LogError("[BundledAssetLocator] The manifest gives the asset key '" + assetKey +
                                "' the bundle id '" + bundleId +
                                "', which is not a plain name; the asset is treated "
                                "as not found.");
        return false;
    }
    bundleName = BundleNameTransformer::Transform(bundleId);
    return true;
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
