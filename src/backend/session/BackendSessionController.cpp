/*
 * Fetches the session data from the game server and spreads each answer over the controllers that
 * own its parts. RefreshAsync is the guarded entry: it runs StartupAsync until m_hasStartedUp is
 * set and sends a plain refresh from then on. The start leaves two things behind for later: its
 * background task, which the next refresh waits for, and its refresh answer, whose messages wait
 * for InitAfterCloudSync. The Create methods build the requests from the controllers' current
 * values, and the Set methods apply the answers.
 */
#include "backend/session/BackendSessionController.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/PlayerSessionClient.h"
#include "server/client/status/RestartApplicationService.h"
#include "server/client/status/ServerConfigController.h"
#include "server/client/status/ServerNotifications.h"

#include <algorithm>
#include <exception>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/WhenAll.h"
#include "server/client/config/ApiGatewayConfiguration.h"

namespace Brask::Tezra::Backend::Session {

namespace {

template <class T>
void Require(const std::shared_ptr<T>& service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
}

// A call whose answer nobody takes any more: its end, a failure too, is dropped.
template <class T>
Runtime::Task<void> Drop(Runtime::Task<T> task) {
    // Awaiting the task here means its failure is taken by this handler and not left to whoever
    // forgets the wrapper.
    try {
        co_await task;
    } catch (const std::exception&) {
    }
}

}  // namespace

// The checks read the member, since the parameter has already been moved from. Their order decides
// which name is reported when several are missing.
BackendSessionController::BackendSessionController(BackendSessionServices services) : m_services(std::move(services)) {
    const BackendSessionServices& s = m_services;
    Require(s.OfflineModeChecker, "offlineModeChecker");
    Require(s.RestartApplicationService, "restartApplicationService");
    Require(s.MailboxController, "mailboxController");
    Require(s.ServerConfigController, "serverConfigController");
    Require(s.ServerProductController, "serverProductController");
    Require(s.ServerNotificationController, "serverNotificationController");
    Require(s.HatchlingController, "hatchlingController");
    Require(s.FoodController, "foodController");
    Require(s.PlayerController, "playerController");
    Require(s.LocalNotifications, "tezraNotifications");
    Require(s.ClanController, "clanController");
    Require(s.ScoreTournamentController, "scoreTournamentController");
    Require(s.BirdIdCollectionRepository, "birdIdCollectionRepository");
    Require(s.TweakDataConfiguration, "tweakDataConfiguration");
    Require(s.ApiGatewayConfigurationProvider, "apiGatewayConfigurationProvider");
    Require(s.PlayerSessionClients, "playerSessionClients");
    Require(s.ServerEventProvider, "serverEventProvider");
}

std::shared_ptr<Gateway::Clients::IPlayerSessionClient> BackendSessionController::PlayerSessionClient() {
    return m_services.PlayerSessionClients->GetClient();
}

bool BackendSessionController::HasTezraOnlineProfile() { return m_services.PlayerController->HasPlayer(); }

Sessions::LaunchSessionRequest BackendSessionController::CreateLaunchSessionRequest() {
    Sessions::LaunchSessionRequest request;
    GameServer::Common::Http::Products::GetProductsRequest products;
    products.IapConfig = m_services.TweakDataConfiguration->HatchlingIapConfig();
    products.Source = GameServer::Common::Models::Products::IapSource::FoodShop;
    request.ProductRequest = std::move(products);
    request.ClanChestAbGroup = m_services.TweakDataConfiguration->ClanChestGroup();
    request.HatchlingDailyFoodConfig = m_services.TweakDataConfiguration->HatchlingFoodGroup();
    request.HasPlayerProfile = HasTezraOnlineProfile();
    // Passed on as it is, not inverted: LoadConfigsFromBlueprints true sends DisableConfigs true.
    request.DisableConfigs = m_services.ApiGatewayConfigurationProvider->GetConfiguration().LoadConfigsFromBlueprints;
    return request;
}

// Uses the clan id and segment groups held at this moment. During a start that is before the
// launch answer is applied, because both requests are made up front.
Sessions::RefreshSessionRequestV2 BackendSessionController::CreateRefreshSessionRequest() {
    Sessions::RefreshSessionRequestV2 request;
    request.ClanId = m_services.ClanController->ClanId();
    request.SegmentGroups = m_services.MailboxController->SegmentGroups();
    return request;
}

// Not a coroutine itself: the request is built during the call, and an exception from building it
// reaches the caller directly instead of through the task.
Runtime::Task<Sessions::LaunchSessionResponseV6> BackendSessionController::GetStartupDataAsync() {
    return PlayerSessionClient()->GetLaunchSessionAsync(CreateLaunchSessionRequest(),
                                                        Runtime::CancellationToken::None());
}

Runtime::Task<Sessions::RefreshSessionResponseV5> BackendSessionController::GetRefreshDataAsync() {
    return PlayerSessionClient()->GetRefreshSessionAsync(CreateRefreshSessionRequest(),
                                                         Runtime::CancellationToken::None());
}

Runtime::Task<void> BackendSessionController::StartupAsync() {
    if (m_services.OfflineModeChecker->IsOfflineMode()) co_return;
    Runtime::Task<Sessions::LaunchSessionResponseV6> launch = GetStartupDataAsync();
    // Called before the launch is awaited, so the two requests overlap instead of running one
    // after the other.
    Runtime::Task<Sessions::RefreshSessionResponseV5> refresh = GetRefreshDataAsync();

    std::optional<Sessions::LaunchSessionResponseV6> launchAnswer;
    std::exception_ptr launchFailure;
    try {
        launchAnswer = co_await launch;
    } catch (...) {
        launchFailure = std::current_exception();
    }
    if (launchFailure) {
        // The refresh call is already under way and its answer is of no use without the launch.
        // Its outcome is dropped, so that the launch failure is the one the caller sees.
        Runtime::Forget(Drop(refresh));
        std::rethrow_exception(launchFailure);
    }

    SetStartupData(*launchAnswer);
    // Set once the launch answer is applied, before the awaits below. If the popup or the refresh
    // call then fails, the session still counts as started and the next RefreshAsync sends only a
    // refresh.
    m_hasStartedUp = true;
    if (launchAnswer->RestartRequired) {
        m_services.RestartApplicationService->RequestRestartApplication();
        // The refresh answer is not applied until this step has ended; the start then carries on.
        co_await m_services.RestartApplicationService->TryShowRestartApplicationPopup();
    }

    Sessions::RefreshSessionResponseV5 refreshAnswer = co_await refresh;
    SetRefreshData(refreshAnswer);
    // Has to come before the move below: the call takes its own copy of the answer. The task is
    // tracked, not awaited, so a failure in it shows up at the next
    // WaitUntilFinishedBackgroundLoading.
    TrackBackgroundTask(SetCommonDataAsync(refreshAnswer));
    m_refreshResponse = std::move(refreshAnswer);
}

Runtime::Task<void> BackendSessionController::RefreshAsync() {
    std::exception_ptr failure;
    try {
        if (m_services.OfflineModeChecker->IsOfflineMode()) {
            SetNoEventNotifications();
            co_return;
        }
        // A start already includes a refresh call, so no second one follows it.
        if (!m_hasStartedUp) {
            co_await StartupAsync();
            co_return;
        }
        Sessions::RefreshSessionResponseV5 answer = co_await GetRefreshDataAsync();
        // Waits before applying the answer, so that work left over from an earlier answer cannot
        // overwrite this one. If that work failed, the error is thrown here and this answer is not
        // applied.
        co_await WaitUntilFinishedBackgroundLoading();
        SetRefreshData(answer);
        co_await SetCommonDataAsync(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    SetNoEventNotifications();
    // Rethrown only to sort it by type: a std::exception adds its text to the warning, anything
    // else gets the general message.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("The game-server session refresh failed: ") + error.what());
    } catch (...) {
        Engine::Debug::LogWarning("The game-server session refresh failed.");
    }
}

// Loops because new tasks may be tracked during the wait. If C is added while A and B are awaited,
// the completed A and B are removed and the next round waits for C.
Runtime::Task<void> BackendSessionController::WaitUntilFinishedBackgroundLoading() {
    while (!m_backgroundLoadingTasks.empty()) {
        // A separate list, since TrackBackgroundTask may grow the member while this coroutine is
        // suspended.
        std::vector<Runtime::Task<>> tracked(m_backgroundLoadingTasks.begin(), m_backgroundLoadingTasks.end());
        std::exception_ptr failure;
        try {
            co_await Runtime::WhenAll(std::move(tracked));
        } catch (...) {
            failure = std::current_exception();
        }
        std::erase_if(m_backgroundLoadingTasks, [](const Runtime::Task<void>& task) { return task.IsCompleted(); });
        // Leaves the loop at once; tasks still running stay in the list for the next wait.
        if (failure) std::rethrow_exception(failure);
    }
}

// Finished tasks are not removed here; they stay listed until the next wait.
void BackendSessionController::TrackBackgroundTask(Runtime::Task<void> task) {
    m_backgroundLoadingTasks.push_back(std::move(task));
}

void BackendSessionController::InitAfterCloudSync() {
    // Before the start has stored its answer this does nothing, and a later call can still deliver
    // the messages. The reset below makes a repeated call do nothing as well.
    if (!m_refreshResponse) return;
    m_services.MailboxController->SetMessages(m_refreshResponse->Messages);
    m_refreshResponse.reset();
}

// Runs to its end without suspending. Should one of the setters throw, those after it are skipped
// and StartupAsync does not reach the line that marks the session as started.
void BackendSessionController::SetStartupData(const Sessions::LaunchSessionResponseV6& response) {
    m_services.ServerConfigController->SetConfigs(response.Config);
    m_services.ClanController->SetClanChests(response.ClanChests);
    m_services.ServerProductController->UpdateProducts(response.Products);
    m_services.FoodController->UpdatePlayerFood(response.HatchlingFood, true);
    m_services.FoodController->UpdateDailyFood(response.DailyFood);
    m_services.PlayerController->UpdatePrivatePlayerProfile(response.PlayerProfile);
    m_services.LocalNotifications->SetServerLocalNotifications(response.LocalNotifications);
}

// Shared by the start and later refreshes. Mailbox messages are not handled here; the start's go
// out through InitAfterCloudSync.
void BackendSessionController::SetRefreshData(const Sessions::RefreshSessionResponseV5& response) {
    m_services.ScoreTournamentController->SetIsScoreTournamentActionable(response.HasTournamentNotification);
    m_services.ServerNotificationController->SetNotifications(response.Notifications);
    m_services.HatchlingController->UpdatePlayerHatchling(response.PlayerHatchling);
}

// Takes the answer by value so the coroutine owns its copy, as StartupAsync moves its own away
// right after the call.
Runtime::Task<void> BackendSessionController::SetCommonDataAsync(Sessions::RefreshSessionResponseV5 response) {
    m_services.BirdIdCollectionRepository->Set(
        Commons::Repositories::Collections::CollectionSequence<GameServer::Common::Models::Costumes::BirdId>(
            response.Birds));
    // The update's subscribers go on by themselves; a fault of theirs is logged, not this step's.
    Runtime::Forget(m_services.ServerEventProvider->SetActiveEvents(response.ScheduledEvents));
    // Makes the function a coroutine although it awaits nothing, so an exception from the
    // repository ends up in the returned task and not in the caller.
    co_return;
}

}  // namespace Brask::Tezra::Backend::Session
