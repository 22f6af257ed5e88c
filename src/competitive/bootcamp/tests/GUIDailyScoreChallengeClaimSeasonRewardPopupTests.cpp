/*
 * Checks how the season reward popup picks its variant and what a press on it leads to. The first
 * test calls the release rule directly with costume ages around its limits; the others build a
 * popup through the fixture, whose service hooks write to one step list. A press is then judged by
 * the exact order of those steps: configuration check, then an error, a wait message or a launch,
 * and closing where it applies. The tournament's end, its status and a failing fetch are fixture
 * fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/GUIDailyScoreChallengeClaimSeasonRewardPopup.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup = GUIDailyScoreChallengeClaimSeasonRewardPopup;
using Competitive::ScoreTournamentStartScreenType;
using Runtime::DateTime;
using Runtime::TimeSpan;

// The single reference point for costume ages, the tournament's end and both clock hooks, so
// nothing here depends on the real date.
const DateTime kNow(2027, 1, 10, Runtime::DateTimeKind::Utc);

// The window is open at the near end and closed at the far end: released exactly now does not
// count, exactly seven days ago does. With now at 10 January, a costume of 3 January is new and
// one released 0.01 days earlier is not.
TEST(GUIDailyScoreChallengeClaimSeasonRewardPopup, NewHatsAreThoseOfTheLastSevenDaysWhileTheShopIsAlwaysOpen) {
    struct Case {
        const char* name;
        std::optional<double> daysAgo;
        bool alwaysOpen;
        bool newHats;
    };
    // A negative age puts the release in the future: -1 day gives 11 January. A missing age means
    // that there is no costume to judge.
    for (const Case& c : {Case{"7 days", 7.0, true, true}, Case{"7.01 days", 7.01, true, false},
                          Case{"an hour", 1.0 / 24.0, true, true}, Case{"not released yet", -1.0, true, false},
                          Case{"released now", 0.0, true, false}, Case{"shop not always open", 3.0, false, false},
                          Case{"no costume", std::nullopt, true, false}}) {
        SCOPED_TRACE(c.name);
        std::optional<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::LatestCostume> costume;
        if (c.daysAgo)
            costume = GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::LatestCostume{
                kNow - TimeSpan::FromDays(*c.daysAgo), "set"};
        EXPECT_EQ(GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::IsNewHatRelease(costume, kNow, c.alwaysOpen),
                  c.newHats);
    }
}

// The arguments are taken by value because a coroutine may outlive the call that made it. A
// failing answer carries just the error and leaves the leaderboard unset.
Runtime::Task<Online::HttpResponse<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::Response>> PopupLeaderboards(
    bool fails, DateTime end, int32_t status) {
    Online::HttpResponse<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::Response> response;
    if (fails) {
        response.Error = Online::DetailedErrorResponse{};
        co_return response;
    }
    // The leaderboard and its tournament are optional, so both have to be created before their
    // fields can be written.
    response.Response.CurrentLeaderboard.emplace();
    response.Response.CurrentLeaderboard->Tournament.emplace();
    response.Response.CurrentLeaderboard->Tournament->EndTime = end;
    response.Response.CurrentLeaderboard->Tournament->Status = status;
    co_return response;
}

// A finished task for hooks that have nothing to wait for. The hooks record their step and return
// this, so the step is written when the hook is called.
Runtime::Task<void> NoTask() { co_return; }

class ClaimSeasonRewardPopupTest : public EngineTests::EngineTest {
protected:
    // Builds a fresh popup with its widgets and hooks in place before Setup, which needs them to
    // fill in the texts. Calling it again in the same test points `popup` at the new one, while
    // the recorded steps are kept.
    void Open(std::optional<double> costumeDaysAgo) {
        popup = MakeWith<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup>("News");
        popup->m_newHatsRoot = Make("Hats");
        popup->m_aquilorImageRoot = Make("Aquilor");
        popup->m_titleText = MakeWith<Engine::Widgets::Label>("Title");
        popup->m_upperText = MakeWith<Engine::Widgets::Label>("Upper");
        popup->m_lowerText = MakeWith<Engine::Widgets::Label>("Lower");
        GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::Services services;
        // The fields are read when the hook runs, so a test may change `fails`, `end` or `status`
        // up to that moment.
        services.FetchLeaderboards = [this] { return PopupLeaderboards(fails, end, status); };
        services.GetLatestCostume =
            [costumeDaysAgo]() -> std::optional<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::LatestCostume> {
            if (!costumeDaysAgo) return std::nullopt;
            return GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::LatestCostume{
                kNow - TimeSpan::FromDays(*costumeDaysAgo), "set-7"};
        };
        services.AlwaysOpenShopActive = [] { return true; };
        // One key gets a text with a placeholder and the others come back unchanged. That shows
        // both which key was asked for and that the set's name was filled in.
        services.Localize = [](const std::string& key) {
            return key == "AQB-NewHats-Popup-Desc2" ? "{0} are here" : key;
        };
        services.LocalizedSetName = [](const std::string& id) { return "name of " + id; };
        services.UtcNow = [] { return kNow; };
        services.ServerTime = [] { return kNow; };
        services.CheckConfigs = [this] {
            steps.push_back("configs");
            return NoTask();
        };
        services.ShowError = [this](Online::DetailedErrorResponse) {
            steps.push_back("error");
            return NoTask();
        };
        services.AdvisorSay = [this](const std::string& key, float seconds) {
            steps.push_back("say " + key + " " + std::to_string(static_cast<int>(seconds)));
        };
        services.Launch = [this](std::shared_ptr<UI::AsyncOperation> op,
                                 std::optional<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::Response>,
                                 ScoreTournamentStartScreenType start) {
            steps.push_back(start == ScoreTournamentStartScreenType::Store ? "launch store" : "launch lobby");
            // The launched screen is what finishes the operation it receives. Doing so at once
            // lets the test expect a finished operation right after the press.
            op->MarkAsFinished();
            return NoTask();
        };
        services.Close = [this] { steps.push_back("close"); };
        popup->SetServices(std::move(services));
        auto context = std::make_shared<GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup::InitContext>();
        context->OnSwitchState = [this] { steps.push_back("switch state"); };
        popup->Setup(context);
    }
    GUIDailyScoreChallengeClaimSeasonRewardPopupTestsPopup* popup = nullptr;
    std::vector<std::string> steps;
    bool fails = false;
    // By default the tournament still runs for an hour.
    DateTime end = kNow + TimeSpan::FromHours(1);
    int32_t status = 0;
};

// A costume two days old gives the new hats variant, with "set-7" turned into its name and put
// into the placeholder. At 7.01 days the other image and texts are shown.
TEST_F(ClaimSeasonRewardPopupTest, TheVariantFollowsTheLatestCostume) {
    Open(2.0);
    EXPECT_TRUE(popup->NewHatRelease());
    EXPECT_TRUE(popup->m_newHatsRoot->ActiveSelf());
    EXPECT_FALSE(popup->m_aquilorImageRoot->ActiveSelf());
    EXPECT_EQ(popup->m_titleText->Text(), "AQB-NewHats-Popup-Header");
    EXPECT_EQ(popup->m_upperText->Text(), "name of set-7 are here");
    EXPECT_EQ(popup->m_lowerText->Text(), "AQB-NewHats-Popup-Desc1");
    Open(7.01);
    EXPECT_FALSE(popup->m_newHatsRoot->ActiveSelf());
    EXPECT_TRUE(popup->m_aquilorImageRoot->ActiveSelf());
    EXPECT_EQ(popup->m_titleText->Text(), "Daily-Score-Challenge-News");
    EXPECT_EQ(popup->m_upperText->Text(), "Daily-Score-Challenge-Vaunty-Zevad-Something");
    EXPECT_EQ(popup->m_lowerText->Text(), "Daily-Score-Challenge-Shop-Now-Open2");
}

// The status matters once the end has passed: status 0 then means waiting, so the popup says so
// and closes without switching state, while status 1 launches the lobby. With an hour left, status
// 0 does not hold the launch back, and the costume three days old sends the player to the store.
TEST_F(ClaimSeasonRewardPopupTest, APressAfterTheEndWaitsForPendingResultsAndLaunchesOtherwise) {
    struct Case {
        const char* name;
        double endHours;
        int32_t status;
        std::optional<double> costume;
        std::vector<std::string> steps;
    };
    for (const Case& c :
         {Case{"ended, pending", -1.0, 0, std::nullopt, {"configs", "say Score-Challenge-Wait-Message 3", "close"}},
          Case{"ended, completed", -1.0, 1, std::nullopt, {"configs", "switch state", "launch lobby", "close"}},
          Case{"running", 1.0, 0, 3.0, {"configs", "switch state", "launch store", "close"}}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the steps of the case before must go first.
        steps.clear();
        end = kNow + TimeSpan::FromHours(c.endHours);
        status = c.status;
        Open(c.costume);
        std::shared_ptr<UI::UIOperation> op = popup->OnPressed();
        EXPECT_TRUE(op->HasFinished());
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(ClaimSeasonRewardPopupTest, AFailedFetchShowsTheErrorAndKeepsThePopupOpen) {
    fails = true;
    Open(std::nullopt);
    std::shared_ptr<UI::UIOperation> op = popup->OnPressed();
    EXPECT_TRUE(op->HasFinished());
    // No "close" and no "switch state" after the error: the popup stays and the player can press
    // again.
    EXPECT_EQ(steps, (std::vector<std::string>{"configs", "error"}));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
