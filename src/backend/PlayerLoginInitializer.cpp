/*
 * Runs the player's cloud set-up during start-up and repeats it until it succeeds or the session
 * is offline. DescribeType names the initializers that have to run first, and InitializeAsync does
 * the work, awaiting one SetupOnce task per attempt. After the loop it synchronizes the data if
 * that is still needed and reports the session start to the funnel.
 */
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"

#include "backend/BackendInitializers.h"
#include "backend/config/OfflineMode.h"
#include "backend/config/VersionInformation.h"
#include "backend/ports/player/PlayerLogin.h"
#include "backend/ports/social/FtueFunnel.h"
#include "backend/session/LoginChain.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "bootstrap/ports/social/FeatureUnlocksInitializer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Backend {

PlayerLoginInitializer::PlayerLoginInitializer(
    std::shared_ptr<Commons::Logging::IDebugLogger> logger, std::shared_ptr<Vantor::InitialPlayerIdTracker> tracker,
    std::shared_ptr<Vantor::ISessionManager> sessionManager,
    std::shared_ptr<Player::IPlayerCloudSetup> playerController,
    std::shared_ptr<Commons::Vantor::IVersionInformation> versionInformation,
    std::shared_ptr<Commons::Vantor::GUIOfflinePopupFactory> offlinePopupFactory,
    std::shared_ptr<Social::IFtueFunnelManager> ftueFunnelManager)
    : m_logger(std::move(logger)),
      m_tracker(std::move(tracker)),
      m_sessionManager(std::move(sessionManager)),
      m_playerController(std::move(playerController)),
      m_versionInformation(std::move(versionInformation)),
      m_offlinePopupFactory(std::move(offlinePopupFactory)),
      m_ftueFunnelManager(std::move(ftueFunnelManager)) {
    // The checks read the members because the parameters have already been moved from.
    // offlinePopupFactory is left out on purpose of the contract: null is allowed and matters only
    // when an online attempt fails.
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
    if (!m_tracker) throw Runtime::ArgumentNullException("tracker");
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
    if (!m_playerController) throw Runtime::ArgumentNullException("playerController");
    if (!m_versionInformation) throw Runtime::ArgumentNullException("versionInformation");
    if (!m_ftueFunnelManager) throw Runtime::ArgumentNullException("ftueFunnelManager");
}

void PlayerLoginInitializer::DescribeType(Runtime::TypeDescription<PlayerLoginInitializer>& type) {
    // InitializeAsync reads the session's player id and the version information, so the login and
    // version steps have to be complete before it starts.
    type.Annotate(Bootstrap::InitializeAfter<Initializers::VantorLoginInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Initializers::ServerTimeSyncInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Initializers::VersionInformationInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Social::Initializers::FeatureUnlocksInitializer>());
}

namespace {

// One set-up attempt: true on success, false on error.
Runtime::Task<bool> SetupOnce(Player::IPlayerCloudSetup& controller, const Player::PlayerLoginIdentities& ids) {
    // Turns the two callbacks into one awaitable result. The lambdas hold copies that share one
    // state, so the source outlives this function, and TrySetResult ignores a second answer. If
    // neither callback runs, the awaiting caller never continues.
    Runtime::TaskCompletionSource<bool> outcome;
    controller.SetupPlayerAndSyncWithCloud([outcome]() mutable { outcome.TrySetResult(true); },
                                           [outcome]() mutable { outcome.TrySetResult(false); }, ids);
    return outcome.Task();
}

}  // namespace

Runtime::Task<void> PlayerLoginInitializer::InitializeAsync() {
    // Local copies live in the coroutine frame and keep the services alive across each wait. After
    // the first co_await the body no longer touches the members.
    auto logger = m_logger;
    auto tracker = m_tracker;
    auto session = m_sessionManager;
    auto controller = m_playerController;
    auto popups = m_offlinePopupFactory;
    auto funnel = m_ftueFunnelManager;

    logger->Log("SetupPlayerAndSyncWithCloud");
    controller->Update(*m_versionInformation);
    // Read once, so each retry sends the same identities even if the session changes in between.
    const Player::PlayerLoginIdentities identities{tracker->PlayerId(), tracker->AttachedNetworks(),
                                                   session->PlayerId(), session->AttachedNetworks()};
    while (true) {
        const bool succeeded = co_await SetupOnce(*controller, identities);
        // A failure while offline also ends the loop and start-up goes on; only a failure while
        // online leads to the popup and another attempt.
        if (succeeded || session->IsOfflineMode()) break;
        // Without this exit, a missing popup would leave nothing to wait for between attempts.
        if (!popups) {
            throw Runtime::InvalidOperationException(
                "The player set-up failed online and there is no offline popup to retry from.");
        }
        co_await popups->ShowOfflinePopupWithRetryAsync();
    }
    // Also reached after an offline exit, so the controller's own flag decides whether a
    // synchronization is due.
    if (!controller->IsLocalSynchronizedWithCloud()) co_await controller->SynchronizeWithCloudAsync();
    funnel->TrackFunnelStepIfValid(Social::FtueFunnelStep::SessionStarted);
}

}  // namespace Brask::Tezra::Backend
