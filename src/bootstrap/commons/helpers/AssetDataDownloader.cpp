/*
 * Fetches named assets into the cloud loader's cache and reads them back as bytes. DownloadAssets
 * allows one download at a time, tracked by m_currentDownloadTask, and its task ends with true or
 * false from the loader's callbacks. TryGetDownloadedAssetData then looks up one cached file. Both
 * refuse names that are not plain file names before the loader sees them.
 */
#include "bootstrap/commons/helpers/AssetDataDownloader.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "commons/assets/BundleNameTransformer.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Assets {

namespace {

// Names come from server data and become file names in the loader's cache folder.
bool IsPlainName(const std::string& assetName) {
    return !assetName.empty() &&
           ::Brask::Frameworks::Assets::AssetBundles::BundleNameTransformer::IsPlainBundleId(assetName);
}

}  // namespace

AssetDataDownloader::AssetDataDownloader(std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
                                         std::shared_ptr<Logging::IDebugLogger> debugLogger)
    : m_cloudAssetLoader(std::move(cloudAssetLoader)), m_debugLogger(std::move(debugLogger)) {}

bool AssetDataDownloader::IsDownloading() const {
    return m_currentDownloadTask && !m_currentDownloadTask->Task().IsCompleted();
}

Runtime::Task<bool> AssetDataDownloader::DownloadAssets(std::vector<std::string> assetNames) {
    // Comes first, so even an empty request throws while a download is running.
    if (IsDownloading())
        throw Runtime::InvalidOperationException("DownloadAssets task is still in progress, can't request a new one");
    if (assetNames.empty()) {
        m_debugLogger->Log("No assets to download");
        return Runtime::FromResult(true);
    }
    for (const std::string& name : assetNames) {
        // One bad name refuses the whole batch. This happens before a new completion source is
        // made, so IsDownloading stays false.
        if (IsPlainName(name)) continue;
        m_debugLogger->LogError("[AssetDataDownloader] refused the asset name '" + name +
                                "': it is not a plain file name");
        return Runtime::FromResult(false);
    }
    m_currentDownloadTask.emplace();
    std::string joined;
    // The separator goes before every name but the first: "a" and "b" become two lines with no
    // trailing break.
    for (size_t i = 0; i < assetNames.size(); ++i) joined += (i ? "\n" : "") + assetNames[i];
    m_debugLogger->Log("Requesting download for " + std::to_string(assetNames.size()) + " assets\n" + joined);
    // The callbacks capture copies of the source and the logger instead of `this`, so they do not
    // depend on the downloader still existing when they run.
    auto source = *m_currentDownloadTask;
    auto logger = m_debugLogger;
    m_cloudAssetLoader->PrepareCache(
        assetNames,
        [source, logger](bool upToDate) mutable {
            // `upToDate` is only logged; either value completes the task with true.
            logger->Log(std::string("Download succeeded, is cache up to date = ") + (upToDate ? "True" : "False"));
            source.TrySetResult(true);
        },
        [source, logger](const Platform::CloudAssetError&) mutable {
            logger->LogWarning("Assets download failed", {});
            // A loader failure ends the task with false rather than with an exception, so awaiters
            // must check the result.
            source.TrySetResult(false);
        },
        [logger](float progress) { logger->Log(Runtime::Format("Downloading assets... {0}%", progress * 100.0f)); });
    return source.Task();
}

bool AssetDataDownloader::TryGetDownloadedAssetData(const std::string& assetName, std::vector<uint8_t>& data) {
    // Cleared first, so that a false return never leaves bytes of an earlier asset in `data`.
    data.clear();
    if (!IsPlainName(assetName)) {
        m_debugLogger->LogError("[AssetDataDownloader] refused the asset name '" + assetName +
                                "': it is not a plain file name");
        return false;
    }
    const auto path = m_cloudAssetLoader->GetCachedAssetPath(assetName);
    // No cached path means the asset is not available, which is reported by false without logging.
    if (!path) return false;
    data = Runtime::File::ReadAllBytes(*path);
    return true;
}

}  // namespace Brask::Tezra::Commons::Assets
