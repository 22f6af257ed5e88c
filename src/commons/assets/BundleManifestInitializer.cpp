/*
 * Runs the locator's synchronous manifest load and reports the outcome as a task.
 */
#include "commons/assets/BundleManifestInitializer.h"

#include "commons/assets/BundledAssetLocator.h"

namespace Brask::Frameworks::Assets::AssetBundles {

BundleManifestInitializer::BundleManifestInitializer(std::shared_ptr<IAssetDownloader> assetDownloader,
                                                     std::shared_ptr<BundledAssetLocator> assetLocator)
    : m_assetDownloader(std::move(assetDownloader)), m_assetLocator(std::move(assetLocator)) {}

Runtime::Task<> BundleManifestInitializer::Initialize() {
    try {
        // The bool result is dropped, which is why a missing file still completes normally.
        m_assetLocator->TryLoadManifest();
    } catch (...) {
        // Initialize is not a coroutine, so an uncaught exception would leave the call itself
        // instead of failing the task.
        return Runtime::FromException(std::current_exception());
    }
    return Runtime::CompletedTask();
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
