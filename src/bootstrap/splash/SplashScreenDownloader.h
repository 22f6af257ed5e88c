#pragma once
// Fetches the splash bundle for the next start, when the asset store has it.
// Errors are logged or dropped: a missing bundle leaves the built-in picture.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::Platform {
class GameAssetDownloader;
}

namespace Brask::Tezra::Splash {

class SplashScreenDownloader final {
public:
    static constexpr const char* VersionKey = "SplashScreenVersionNumber";

    explicit SplashScreenDownloader(std::shared_ptr<Platform::GameAssetDownloader> downloader);

    void StartDownload();

private:
    std::shared_ptr<Platform::GameAssetDownloader> m_downloader;
};

}  // namespace Brask::Tezra::Splash
