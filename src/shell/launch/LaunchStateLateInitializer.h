#pragma once
// The last batch of launch work, once the systems are set up and the entry point is known; which
// steps run, and in which grouping, depends on the launch path:
//
//   EarlyTutorial  missing assets, season pass, start-screen assets, clan league; then frame assets
//   LateTutorial   audio (tutorial), season pass, start-screen assets, clan league
//   NoTutorial     missing assets, season pass, start-screen assets, clan league; then audio,
//                  frame assets
//
// The steps of a group start in that order and are awaited as one; the next group starts only
// once all of them have completed. A group with failing steps still waits for its other steps,
// then fails with every failure collected (an AggregateException), and no later group starts.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "game/ports/shell/StateServices.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Splash {
class ISplashManager;
}
namespace Brask::Tezra::UI::StartScreen {
class StartScreenAssetDownloader;
}

namespace Launch {
class LaunchStateMissingAssetsDownloader;
}

namespace Launch::GameState {

class LaunchStateAudioInitializer;
class LaunchStateFrameAssetInitializer;
class LaunchStateSeasonPassInitializer;

class LaunchStateLateInitializer final : public Brask::Tezra::StartScreen::ILaunchStateLateInitializer {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<LaunchStateSeasonPassInitializer>, std::shared_ptr<LaunchStateAudioInitializer>,
                   std::shared_ptr<LaunchStateMissingAssetsDownloader>,
                   std::shared_ptr<LaunchStateFrameAssetInitializer>,
                   std::shared_ptr<Brask::Tezra::UI::StartScreen::StartScreenAssetDownloader>,
                   std::shared_ptr<Brask::Tezra::Splash::ISplashManager>,
                   std::shared_ptr<Brask::Tezra::Backend::Vantor::IOfflineModeChecker>>;
    using Interfaces = std::tuple<Brask::Tezra::StartScreen::ILaunchStateLateInitializer>;

    // ArgumentNullException for a null argument.
    LaunchStateLateInitializer(
        std::shared_ptr<LaunchStateSeasonPassInitializer> seasonPassInitializer,
        std::shared_ptr<LaunchStateAudioInitializer> audioInitializer,
        std::shared_ptr<LaunchStateMissingAssetsDownloader> missingAssetsDownloader,
        std::shared_ptr<LaunchStateFrameAssetInitializer> frameAssetInitializer,
        std::shared_ptr<Brask::Tezra::UI::StartScreen::StartScreenAssetDownloader> screenAssetDownloader,
        std::shared_ptr<Brask::Tezra::Splash::ISplashManager> splashManager,
        std::shared_ptr<Brask::Tezra::Backend::Vantor::IOfflineModeChecker> offlineModeChecker);

    // A type outside 0 to 2 fails the task with an ArgumentOutOfRangeException naming
    // "initializationType" and carrying the value.
    Runtime::Task<void> Initialize(
        Brask::Tezra::StartScreen::LaunchStateLateInitializationType initializationType,
        std::shared_ptr<Brask::Tezra::StartScreen::ILaunchProgressBarHandler> progressBarHandler) override;

    Runtime::Task<void> DownloadMissingAssetsAsync(
        std::shared_ptr<Brask::Tezra::StartScreen::ILaunchProgressBarHandler> progressBarHandler);
    // Given the splash overlay's destruction token, or none once the overlay is gone.
    Runtime::Task<void> InitializeSeasonPassAsync();
    Runtime::Task<void> InitializeScreenAssetDownloaderAsync();
    // Asks whether the game is offline and completes at once whatever the answer.
    Runtime::Task<void> InitializeClanLeagueAsync();
    Runtime::Task<void> InitializeAudioAsync(bool isTutorial);
    Runtime::Task<void> InitializeFrameAssetManagerAsync();

private:
    std::shared_ptr<LaunchStateSeasonPassInitializer> m_seasonPassInitializer;
    std::shared_ptr<LaunchStateAudioInitializer> m_audioInitializer;
    std::shared_ptr<LaunchStateMissingAssetsDownloader> m_missingAssetsDownloader;
    std::shared_ptr<LaunchStateFrameAssetInitializer> m_frameAssetInitializer;
    std::shared_ptr<Brask::Tezra::UI::StartScreen::StartScreenAssetDownloader> m_screenAssetDownloader;
    std::shared_ptr<Brask::Tezra::Splash::ISplashManager> m_splashManager;
    std::shared_ptr<Brask::Tezra::Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
};

}  // namespace Launch::GameState
