/*
 * Runs the closing launch steps in groups picked by the launch path. Calling a step is what starts
 * it, so Initialize fixes the start order by the order in which it fills each list. RunGroup then
 * waits for the list and turns its failures into one exception. That exception leaves Initialize
 * before the next list is built, which is what keeps the later steps from starting.
 */
#include "shell/launch/LaunchStateLateInitializer.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/splash/ISplashManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"
#include "shell/launch/LaunchProgressBarHandler.h"
#include "shell/launch/LaunchStateSteps.h"
// Last: it opens the UI's namespace StartScreen, which hides the shell's from headers that follow.
#include "ui/popups/StartScreenBackground.h"

namespace Launch::GameState {

using Brask::Tezra::StartScreen::LaunchStateLateInitializationType;

namespace {

// Waits for every step of the group; fails with all of their failures when any failed.
Runtime::Task<void> RunGroup(std::vector<Runtime::Task<>> steps) {
    // The await serves only to wait: whatever it throws is dropped, because the loop below
    // collects the failures from the steps themselves.
    try {
        co_await Runtime::WhenAll(steps);
    } catch (...) {
    }
    std::vector<std::exception_ptr> failures;
    // Goes through the list in order, so failures are reported in start order and not in the order
    // in which they happened.
    for (const Runtime::Task<>& step : steps) {
        // A cancelled step counts as a failure too, and so also keeps a later group from starting.
        if (step.IsFaulted() || step.IsCanceled()) {
            try {
                // The task has finished, so this does not wait; it rethrows the task's stored
                // exception, which can then be captured.
                step.GetAwaiter().await_resume();
            } catch (...) {
                failures.push_back(std::current_exception());
            }
        }
    }
    // A single failure is wrapped as well: one failing step out of four gives an
    // AggregateException with one entry, so callers meet the same type either way.
    if (!failures.empty()) throw Runtime::AggregateException("A launch step failed.", std::move(failures));
}

}  // namespace

LaunchStateLateInitializer::LaunchStateLateInitializer(
    std::shared_ptr<LaunchStateSeasonPassInitializer> seasonPassInitializer,
    std::shared_ptr<LaunchStateAudioInitializer> audioInitializer,
    std::shared_ptr<LaunchStateMissingAssetsDownloader> missingAssetsDownloader,
    std::shared_ptr<LaunchStateFrameAssetInitializer> frameAssetInitializer,
    std::shared_ptr<Brask::Tezra::UI::StartScreen::StartScreenAssetDownloader> screenAssetDownloader,
    std::shared_ptr<Brask::Tezra::Splash::ISplashManager> splashManager,
    std::shared_ptr<Brask::Tezra::Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_seasonPassInitializer(std::move(seasonPassInitializer)),
      m_audioInitializer(std::move(audioInitializer)),
      m_missingAssetsDownloader(std::move(missingAssetsDownloader)),
      m_frameAssetInitializer(std::move(frameAssetInitializer)),
      m_screenAssetDownloader(std::move(screenAssetDownloader)),
      m_splashManager(std::move(splashManager)),
      m_offlineModeChecker(std::move(offlineModeChecker)) {
    // The checks read the members, because the parameters have been moved from and are empty by
    // now.
    if (!m_seasonPassInitializer) throw Runtime::ArgumentNullException("seasonPassInitializer");
    if (!m_audioInitializer) throw Runtime::ArgumentNullException("audioInitializer");
    if (!m_missingAssetsDownloader) throw Runtime::ArgumentNullException("missingAssetsDownloader");
    if (!m_frameAssetInitializer) throw Runtime::ArgumentNullException("frameAssetInitializer");
    if (!m_screenAssetDownloader) throw Runtime::ArgumentNullException("screenAssetDownloader");
    if (!m_splashManager) throw Runtime::ArgumentNullException("splashManager");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
}

Runtime::Task<void> LaunchStateLateInitializer::Initialize(
    LaunchStateLateInitializationType initializationType,
    std::shared_ptr<Brask::Tezra::StartScreen::ILaunchProgressBarHandler> progressBarHandler) {
    // Each group is bound to a local first; its steps start in order as the list is built.
    switch (initializationType) {
        case LaunchStateLateInitializationType::EarlyTutorial: {
            std::vector<Runtime::Task<>> first;
            first.push_back(DownloadMissingAssetsAsync(progressBarHandler));
            first.push_back(InitializeSeasonPassAsync());
            first.push_back(InitializeScreenAssetDownloaderAsync());
            first.push_back(InitializeClanLeagueAsync());
            // The list moves into RunGroup's by-value parameter and so lives in that coroutine's
            // frame until the whole group is done; `first` is not to be used afterwards.
            co_await RunGroup(std::move(first));
            std::vector<Runtime::Task<>> then;
            then.push_back(InitializeFrameAssetManagerAsync());
            co_await RunGroup(std::move(then));
            co_return;
        }
        case LaunchStateLateInitializationType::LateTutorial: {
            std::vector<Runtime::Task<>> first;
            first.push_back(InitializeAudioAsync(true));
            first.push_back(InitializeSeasonPassAsync());
            first.push_back(InitializeScreenAssetDownloaderAsync());
            first.push_back(InitializeClanLeagueAsync());
            co_await RunGroup(std::move(first));
            co_return;
        }
        case LaunchStateLateInitializationType::NoTutorial: {
            std::vector<Runtime::Task<>> first;
            first.push_back(DownloadMissingAssetsAsync(progressBarHandler));
            first.push_back(InitializeSeasonPassAsync());
            first.push_back(InitializeScreenAssetDownloaderAsync());
            first.push_back(InitializeClanLeagueAsync());
            co_await RunGroup(std::move(first));
            // Built only after the first group has been awaited. Moving these calls further up
            // would start audio and frame assets alongside the first group.
            std::vector<Runtime::Task<>> then;
            then.push_back(InitializeAudioAsync(false));
            then.push_back(InitializeFrameAssetManagerAsync());
            co_await RunGroup(std::move(then));
            co_return;
        }
    }
    // Reached only by a value that matches no enumerator, since each case returns. The value 3
    // gives "No late launch initialisation has the type 3."
    throw Runtime::ArgumentOutOfRangeException(
        "initializationType",
        "No late launch initialisation has the type " + std::to_string(static_cast<int32_t>(initializationType)) + ".");
}

Runtime::Task<void> LaunchStateLateInitializer::DownloadMissingAssetsAsync(
    std::shared_ptr<Brask::Tezra::StartScreen::ILaunchProgressBarHandler> progressBarHandler) {
    // The handler is passed along, but the downloader returns a completed task, so this step does
    // not hold up its group.
    co_await m_missingAssetsDownloader->DownloadMissingAssetsAsync(std::move(progressBarHandler));
}

Runtime::Task<void> LaunchStateLateInitializer::InitializeSeasonPassAsync() {
    // Read when the step starts, so an overlay destroyed during the set-up still requests
    // cancellation.
    Runtime::CancellationToken token = m_splashManager->SplashOverlayDestructionToken();
    // An overlay that is gone already cannot cancel the set-up any more.
    if (token.IsCancellationRequested()) token = Runtime::CancellationToken::None();
    co_await m_seasonPassInitializer->InitializeAsync(token);
}

// Being a coroutine, the wrapper catches even an exception thrown directly by DownloadAsync and
// keeps it in its own task. Initialize can therefore go on filling the list, and RunGroup finds
// the failure later.
Runtime::Task<void> LaunchStateLateInitializer::InitializeScreenAssetDownloaderAsync() {
    co_await m_screenAssetDownloader->DownloadAsync();
}

Runtime::Task<void> LaunchStateLateInitializer::InitializeClanLeagueAsync() {
    (void)m_offlineModeChecker->IsOfflineMode();
    // Makes this function a coroutine, so that an exception from the query becomes a failed task
    // for RunGroup to collect.
    co_return;
}

// The flag ends up in AudioHelper::InstallAudioManager and has no effect when the tuning selects
// the null manager.
Runtime::Task<void> LaunchStateLateInitializer::InitializeAudioAsync(bool isTutorial) {
    co_await m_audioInitializer->InitializeAsync(isTutorial);
}

Runtime::Task<void> LaunchStateLateInitializer::InitializeFrameAssetManagerAsync() {
    co_await m_frameAssetInitializer->InitializeAsync();
}

}  // namespace Launch::GameState
