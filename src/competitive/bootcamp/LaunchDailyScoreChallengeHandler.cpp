/*
 * Opens the lobby in two stages: a connection check that may suspend, then a plain call that sends
 * the events. Start fills in missing services and awaits the check, and goes on to LoadLobby only
 * when the connection is reachable. LoadLobby does no check of its own, so calling it directly
 * skips that stage. Every path through either method finishes the operation, if there is one,
 * including the path on which the check throws.
 */
#include "competitive/bootcamp/LaunchDailyScoreChallengeHandler.h"

#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "engine/Debug.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

LaunchDailyScoreChallengeHandler::Services LaunchDailyScoreChallengeHandler::Services::FromServiceLocator() {
    Services services;
    services.RetryPrompt = ::ServiceLocator<Platform::IInternetRetryPrompt>::Service();
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // Without a monitor StartMeasure stays empty, which LoadLobby tests before calling it.
    if (auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
        services.StartMeasure = [monitor](const std::string& name) { monitor->StartMeasure(name); };
    return services;
}

Runtime::Task<void> LaunchDailyScoreChallengeHandler::Start(std::shared_ptr<UI::AsyncOperation> op,
                                                            std::optional<Response> response,
                                                            Competitive::ScoreTournamentStartScreenType startScreen,
                                                            Services services) {
    const Services located = Services::FromServiceLocator();
    // Filled in one by one, so a caller can replace a single service and still get the located
    // ones for the rest.
    if (!services.RetryPrompt) services.RetryPrompt = located.RetryPrompt;
    if (!services.Events) services.Events = located.Events;
    if (!services.StartMeasure) services.StartMeasure = located.StartMeasure;
    bool reachable = false;
    if (services.RetryPrompt) {
        try {
            reachable = co_await services.RetryPrompt->IsInternetReachableWithRetryPrompt(true, false, false);
        } catch (...) {
            // Finished before the rethrow, otherwise whoever waits on the operation would never be
            // released. The exception still reaches the code awaiting this task.
            if (op) op->MarkAsFinished();
            throw;
        }
    } else {
        Engine::Debug::LogError("[LaunchDailyScoreChallengeHandler] No connection check: the bootcamp is not opened.");
    }
    if (!reachable) {
        if (op) op->MarkAsFinished();
        co_return;
    }
    LoadLobby(std::move(op), std::move(response), startScreen, services);
}

void LaunchDailyScoreChallengeHandler::LoadLobby(std::shared_ptr<UI::AsyncOperation> op,
                                                 std::optional<Response> response,
                                                 Competitive::ScoreTournamentStartScreenType startScreen,
                                                 const Services& services) {
    // Sent ahead of the state change, so listeners learn of the load before the lobby state is
    // requested.
    if (services.Events) services.Events->Send(LoadDailyScoreChallengeLobbyEventArgs{});
    auto eventData = std::make_shared<Competitive::DailyScoreChallengeStateEventData>(std::move(response));
    auto info = std::make_shared<Competitive::DailyScoreChallengeStateInfo>(std::move(eventData), startScreen);
    // Started before the state request, so work done inside that Send falls within the measure.
    if (services.StartMeasure) services.StartMeasure(StartMeasureName);
    if (services.Events) {
        services.Events->Send(::GameStateChangeEventArgs(::Code::System::GameState::DailyScoreChallengeLobby, info));
    } else {
        Engine::Debug::LogError("[LaunchDailyScoreChallengeHandler] No event bus: the lobby cannot be requested.");
    }
    if (op) op->MarkAsFinished();
}

}  // namespace Brask::Tezra::ScoreTournament
