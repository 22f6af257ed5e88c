/*
 * Checks the launch of the daily challenge: it asks whether the internet is reachable and, if so,
 * publishes the lobby load event, starts a measure and requests the state change that carries the
 * tournament data. The retry prompt used here answers without waiting, so the launch is complete
 * when Start returns and the tests read the task and the operation directly. One test leaves
 * StartMeasure unset to exercise the service locator, the other sets it to record the order of the
 * steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "competitive/bootcamp/LaunchDailyScoreChallengeHandler.h"
#include "game/orchestration/events/EventManager.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using Competitive::ScoreTournamentStartScreenType;

// Answers with the reachable flag without suspending and keeps the arguments of each question, so
// a test can check both how often and how it was asked.
class LaunchRetryPrompt final : public Platform::IInternetRetryPrompt {
public:
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool showConnectingPopup, bool skipSessionRestore,
                                                           bool canClose) override {
        asked.push_back({showConnectingPopup, skipSessionRestore, canClose});
        co_return reachable;
    }
    struct Ask {
        bool connecting, skipRestore, canClose;
    };
    std::vector<Ask> asked;
    bool reachable = true;
};

class LaunchMonitor final : public Analytics::IPerformanceMonitor {
public:
    void StartMeasure(const std::string& name) override { started.push_back(name); }
    void StartIODiagnostics() override {}
    std::vector<std::string> started;
};

TEST(LaunchDailyScoreChallengeHandler, TheStartMeasureIsTheLocatedPerformanceMonitors) {
    // Registered before Start because the services below set no StartMeasure, and the launch then
    // has to find the monitor through the locator.
    auto monitor = std::make_shared<LaunchMonitor>();
    ::ServiceLocator<Analytics::IPerformanceMonitor>::SetService(monitor);
    LaunchDailyScoreChallengeHandler::Services services;
    services.RetryPrompt = std::make_shared<LaunchRetryPrompt>();
    services.Events = std::make_shared<GameStates::EventManager>();
    auto op = std::make_shared<UI::AsyncOperation>();
    auto launch =
        LaunchDailyScoreChallengeHandler::Start(op, std::nullopt, ScoreTournamentStartScreenType::Lobby, services);
    // The bootcamp's back button measures its way to the start screen the same way.
    auto back = GUIDailyScoreChallengeBackButton::Services::FromServiceLocator();
    // The callback may be unset. Guarding the call turns that case into a missing second name in
    // the comparison below instead of an exception from an empty function.
    if (back.StartMeasure) back.StartMeasure(GUIDailyScoreChallengeBackButton::MeasureName);
    ::ServiceLocator<Analytics::IPerformanceMonitor>::SetService(nullptr);
    // The locator is global, so the monitor is taken out before the first ASSERT: a failing one
    // returns from the test and would leave it registered for later tests.
    ASSERT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_EQ(monitor->started, (std::vector<std::string>{"Start", "DailyScoreChallengeLobby"}));
}

TEST(LaunchDailyScoreChallengeHandler, OnlineItRequestsTheLobbyWithTheStateInfoAndOfflineItOnlyFinishes) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        // The handlers registered below capture this pass's locals by reference, so each pass uses
        // a bus of its own.
        auto bus = std::make_shared<GameStates::EventManager>();
        // Both event handlers and the measure callback append to this one list, which makes their
        // order relative to each other visible.
        std::vector<std::string> seen;
        std::shared_ptr<const Competitive::DailyScoreChallengeStateInfo> info;
        bus->RegisterHandler<LoadDailyScoreChallengeLobbyEventArgs>(
            [&](const LoadDailyScoreChallengeLobbyEventArgs&) { seen.push_back("load lobby"); });
        bus->RegisterHandler<::GameStateChangeEventArgs>([&](const ::GameStateChangeEventArgs& change) {
            seen.push_back("state " + std::to_string(static_cast<int>(change.RequestedState())));
            // The cast gives null when the change carries another kind of state info; the
            // ASSERT_NE further down catches that before info is used.
            info = std::dynamic_pointer_cast<const Competitive::DailyScoreChallengeStateInfo>(change.StateInfo());
        });
        auto prompt = std::make_shared<LaunchRetryPrompt>();
        prompt->reachable = online;
        LaunchDailyScoreChallengeHandler::Services services;
        services.RetryPrompt = prompt;
        services.Events = bus;
        services.StartMeasure = [&](const std::string& name) { seen.push_back("measure " + name); };
        auto op = std::make_shared<UI::AsyncOperation>();
        GameServer::Common::Http::Tournaments::ScoreTournamentResponse response;
        // A marker: finding it again in the state info shows that the launch passed on this
        // response and not an empty one.
        response.PreviousSeasonReward.emplace();
        auto launch =
            LaunchDailyScoreChallengeHandler::Start(op, response, ScoreTournamentStartScreenType::Store, services);
        ASSERT_TRUE(launch.IsCompletedSuccessfully());
        EXPECT_TRUE(op->HasFinished());
        ASSERT_EQ(prompt->asked.size(), 1u);
        EXPECT_TRUE(prompt->asked[0].connecting);
        EXPECT_FALSE(prompt->asked[0].skipRestore);
        EXPECT_FALSE(prompt->asked[0].canClose);
        // Offline the operation has still finished, as checked above, so its waiter is released,
        // but no event, measure or state change may have happened.
        if (!online) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        // The order matters: the lobby load is announced and the measure begun before the state
        // change is requested.
        EXPECT_EQ(seen, (std::vector<std::string>{"load lobby", "measure Start", "state 15"}));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ScoreTournamentStartScreen, ScoreTournamentStartScreenType::Store);
        ASSERT_NE(info->EventData, nullptr);
        ASSERT_TRUE(info->EventData->ScoreTournamentReponse.has_value());
        EXPECT_TRUE(info->EventData->ScoreTournamentReponse->PreviousSeasonReward.has_value());
    }
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
