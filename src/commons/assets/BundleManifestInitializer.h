#pragma once
// Loads the bundle manifest at start-up (the asset framework's start-up step
// awaits it). A missing manifest is not a failure; an error while reading it
// fails the task.

#include <memory>
#include <tuple>

#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {

class BundledAssetLocator;
class IAssetDownloader;

class BundleManifestInitializer {
public:
    using Dependencies = std::tuple<std::shared_ptr<IAssetDownloader>, std::shared_ptr<BundledAssetLocator>>;

    // The name under which the backend asset store keeps the manifest.
    static constexpr const char* MANIFEST_FILE_NAME = "manifest_bundles.json";

    BundleManifestInitializer(std::shared_ptr<IAssetDownloader> assetDownloader,
                              std::shared_ptr<BundledAssetLocator> assetLocator);

    Runtime::Task<> Initialize();

private:
    std::shared_ptr<IAssetDownloader> m_assetDownloader;
    std::shared_ptr<BundledAssetLocator> m_assetLocator;
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
