/*
 * Works in two steps: asks the store which assets can be downloaded, then, in the success
 * callback, starts the download of the splash bundle if it is listed.
 */
#include "bootstrap/splash/SplashScreenDownloader.h"

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/platform/GameAssetDownloader.h"
#include "bootstrap/splash/SplashManager.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Splash {

SplashScreenDownloader::SplashScreenDownloader(std::shared_ptr<Platform::GameAssetDownloader> downloader)
    : m_downloader(std::move(downloader)) {}

void SplashScreenDownloader::StartDownload() {
    // The callback captures this copy and not the object, which may be gone by the time the answer
    // comes.
    auto downloader = m_downloader;
    auto onSuccess = [downloader](const std::optional<std::vector<Platform::CloudAssetInfo>>& assets) {
        if (!assets) return;
        for (const Platform::CloudAssetInfo& asset : *assets) {
            if (asset.Name != SplashTextureProvider::BundleName) continue;
            auto routine = Backend::DownloadHelper::DownloadAssets(
                {asset.Name}, *downloader, [](float) {}, [](bool) {}, VersionKey);
            if (routine) RoutineHelper::RunRoutine(routine);
            // Stops at the first match, so one answer starts at most one download.
            return;
        }
    };
    // Catches what the request throws directly; a failure reported through the error callback is
    // dropped silently.
    try {
        m_downloader->GetDownloadableAssets({SplashTextureProvider::BundleName}, onSuccess, [](const std::string&) {});
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace Brask::Tezra::Splash
