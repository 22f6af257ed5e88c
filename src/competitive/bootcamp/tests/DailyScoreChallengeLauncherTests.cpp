/*
 * Runs the launcher against faked services and checks which side effects happen and in what order.
 * The fixture's lambdas append a short text to one shared step list, and the popup and controller
 * fakes are handed that same list, so a test can compare a whole run with a list of strings. Tests
 * steer a run by changing fixture fields beforehand, because the lambdas read those fields when
 * they are called. A run that is not stopped early goes through offline check, login, upload,
 * leaderboard fetch and popup close, then ends in the lobby or an advisor message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using Competitive::BootcampOperation;
using Competitive::DailyScoreChallengeLauncher;
using Competitive::DailyScoreChallengeLauncherServices;
using Competitive::ScoreTournamentStartScreenType;
using Runtime::DateTime;
using Runtime::DateTimeKind;

// Logs its closing into a step list that it points to without owning, so the list must outlive the
// popup. Waiting for the close completes at once, which keeps a caller that awaits it from hanging
// the test.
class LauncherPopup final : public UI::Ports::IClosablePopup {
public:
    explicit LauncherPopup(std::vector<std::string>* steps) : m_steps(steps) {}
    Runtime::Task<void> CloseAsync() override {
        m_steps->push_back("close popup");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> WaitUntilClosedAsync() override { return Runtime::CompletedTask(); }

private:
    std::vector<std::string>* m_steps;
};

Online::DetailedErrorResponse Conflict() {
    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::Conflict;
    return error;
}

// The defaults describe a run that reaches the lobby: mode on, access granted, online, no lock
// reason, and a clock one hour before the tournament's end. Member initialisers run before the
// constructor body, so the body can already use the controller and the dates.
class DailyScoreChallengeLauncherTest : public ::testing::Test {
protected:
    DailyScoreChallengeLauncherTest() {
        services.DailyScoreChallengeEnabled = [this] { return enabled; };
        services.ClanLeaderboardEnabled = [this] { return clanBoardEnabled; };
        services.HasFeatureAccess = [this] { return access; };
        services.TryBlockOffline = [this] {
            steps.push_back("offline check");
            return Runtime::FromResult(offline);
        };
        services.LockReason = [this] { return lockReason; };
        services.ShowAdvisor = [this](const std::string& text, float seconds, bool left, const std::string& who) {
            // std::to_string prints six decimals, so 2 seconds gives "2.000000" and the cut to
            // three characters leaves "2.0". This fits times below ten; 10 seconds would read
            // "10.".
            steps.push_back("advisor " + text + " " + std::to_string(seconds).substr(0, 3) +
                            (left ? " left " : " right ") + who);
        };
        // The angle brackets mark text that went through localisation. An expected
        // "<Score-Challenge-Header>" next to a bare "Reach level 9" shows that the lock reason is
        // passed on as it is.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.ProfileLogin = [this](BootcampOperation op,
                                       DailyScoreChallengeLauncherServices::ProfileLoginContinuation next,
                                       Engine::Transform*) {
            steps.push_back("login");
            // The listener has to go on before op is moved into the continuation, since the run
            // may finish inside that call.
            op->AddListener([this] { steps.push_back("finished"); });
            // With loginContinues false the continuation is dropped and nothing in this fake
            // finishes the operation, so a "finished" step must then come from the launcher's
            // side.
            if (loginContinues) next(std::move(op), popup);
            return Runtime::CompletedTask();
        };
        services.UpdateFlockPower = [this] {
            steps.push_back("upload");
            Online::HttpResponse<std::string> answer;
            if (uploadFails) answer.Error = Conflict();
            return Runtime::FromResult(std::move(answer));
        };
        services.Controller = controller;
        services.Now = [this] { return now; };
        services.PlayerClanId = [this] { return clanId; };
        services.ShowError = [this](const Online::DetailedErrorResponse& error) {
            steps.push_back("error " + Runtime::EnumToString(error.errorCode));
            return Runtime::CompletedTask();
        };
        services.StartLobby = [this](BootcampOperation op,
                                     std::optional<TournamentHttp::ScoreTournamentResponse> answer,
                                     ScoreTournamentStartScreenType type) {
            steps.push_back("lobby " + Runtime::EnumToString(type));
            lobbyResponse = std::move(answer);
            // Finishing after the lobby step is logged is what puts "finished" behind "lobby
            // Lobby" in the expected lists.
            op->MarkAsFinished();
        };
        TournamentHttp::ScoreTournamentResponse answer;
        // The emplace calls fill the nested optionals that SetTournamentStatus later dereferences
        // without a check. Both dates are set because entry depends on the tournament's end as
        // well as on the end of the grace period.
        answer.CurrentLeaderboard.emplace().Tournament.emplace().EndTime = end;
        answer.SeasonLeaderboard.emplace().Season.emplace().GracePeriodEndTime = graceEnd;
        controller->leaderboardAnswer = HttpResponse<TournamentHttp::ScoreTournamentResponse>{answer, std::nullopt};
        controller->clanAnswer = HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>{};
    }

    // The launcher is a temporary that is gone once Go returns. The fixture's lambdas hand back
    // completed tasks, so tests expect the returned task to be complete already and never wait for
    // it.
    Runtime::Task<void> Go() {
        return DailyScoreChallengeLauncher(ScoreTournamentStartScreenType::Lobby, services)
            .GoToDailyScoreChallengeAsync(nullptr);
    }
    void SetTournamentStatus(int32_t status) {
        controller->leaderboardAnswer->Response.CurrentLeaderboard->Tournament->Status = status;
    }

    // Declared ahead of the controller and the popup because their initialisers use it. Members
    // are destroyed in reverse order, so the list also outlives the fixture's handles to both.
    std::vector<std::string> steps;
    std::shared_ptr<FakeScoreTournamentController> controller = std::make_shared<FakeScoreTournamentController>(steps);
    std::shared_ptr<LauncherPopup> popup = std::make_shared<LauncherPopup>(&steps);
    DailyScoreChallengeLauncherServices services;
    bool enabled = true;
    bool clanBoardEnabled = false;
    bool access = true;
    bool offline = false;
    std::optional<std::string> lockReason;
    bool loginContinues = true;
    bool uploadFails = false;
    DateTime end = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime graceEnd = DateTime(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);
    DateTime now = DateTime(2026, 3, 1, 11, 0, 0, DateTimeKind::Utc);
    std::optional<Runtime::Guid> clanId;
    // Filled by the StartLobby fake, so a value here proves that the lobby was started with an
    // answer.
    std::optional<TournamentHttp::ScoreTournamentResponse> lobbyResponse;
};

// Compares complete step lists, so an extra call fails as surely as a missing one. A disabled mode
// stops before the offline check, and none of the three cases gets as far as the login.
TEST_F(DailyScoreChallengeLauncherTest, ADisabledModeOfflineOrALockedGateEndQuietly) {
    struct Case {
        const char* name;
        bool enabled;
        bool offline;
        std::optional<std::string> lockReason;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"disabled", false, false, std::nullopt, {}},
        {"offline", true, true, std::nullopt, {"offline check"}},
        {"locked",
         true,
         false,
         "Reach level 9",
         {"offline check", "advisor <Score-Challenge-Header> Reach level 9 2.0 left DarEzid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        enabled = c.enabled;
        offline = c.offline;
        lockReason = c.lockReason;
        Runtime::Task<void> gone = Go();
        ASSERT_TRUE(gone.IsCompletedSuccessfully());
        EXPECT_EQ(steps, c.steps);
    }
    // Relies on what the last case left behind: the mode is enabled and online, but the lock
    // reason is still set, and that alone must keep it locked.
    EXPECT_FALSE(DailyScoreChallengeLauncher(ScoreTournamentStartScreenType::Lobby, services).IsDailyScoreUnlocked());
}

TEST_F(DailyScoreChallengeLauncherTest, ALoginThatDoesNotGoOnStillFinishesTheOperation) {
    loginContinues = false;
    Runtime::Task<void> gone = Go();
    ASSERT_TRUE(gone.IsCompletedSuccessfully());
    EXPECT_EQ(steps, (std::vector<std::string>{"offline check", "login", "finished"}));
}

// The end is 1 March 12:00 and the grace period ends a day later. At 13:00 on 1 March a pending
// tournament is refused while a completed one may still be entered. The grace limit is inclusive:
// exactly 12:00:00 on 2 March enters, one second later waits.
TEST_F(DailyScoreChallengeLauncherTest, EntryIsRefusedOnlyAfterTheGracePeriodOrPastAPendingTournamentsEnd) {
    using Tournament = TournamentModels::ScoreTournament;
    const std::vector<std::string> enters = {"offline check", "login",       "upload",  "fetch leaderboards",
                                             "close popup",   "lobby Lobby", "finished"};
    const std::vector<std::string> waits = {"offline check", "login",
                                            "upload",        "fetch leaderboards",
                                            "close popup",   "advisor <Score-Challenge-Wait-Message> 3.0 right DarEzid",
                                            "finished"};
    struct Case {
        const char* name;
        DateTime now;
        int32_t status;
        // A reference, not a copy, because the check at the end of the loop compares addresses to
        // tell an entering case from a waiting one.
        const std::vector<std::string>& steps;
    };
    const std::vector<Case> cases = {
        {"running", DateTime(2026, 3, 1, 11, 0, 0, DateTimeKind::Utc), Tournament::PendingScoreTournamentStatus,
         enters},
        {"pending past its end", DateTime(2026, 3, 1, 13, 0, 0, DateTimeKind::Utc),
         Tournament::PendingScoreTournamentStatus, waits},
        {"completed past its end", DateTime(2026, 3, 1, 13, 0, 0, DateTimeKind::Utc),
         Tournament::CompletedScoreTournamentStatus, enters},
        {"at the grace end", graceEnd, Tournament::CompletedScoreTournamentStatus, enters},
        {"after the grace end", DateTime(2026, 3, 2, 12, 0, 1, DateTimeKind::Utc),
         Tournament::CompletedScoreTournamentStatus, waits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        // Without the reset, the answer kept from an earlier entering case would make a waiting
        // case look as if it had reached the lobby.
        lobbyResponse.reset();
        now = c.now;
        SetTournamentStatus(c.status);
        Runtime::Task<void> gone = Go();
        ASSERT_TRUE(gone.IsCompletedSuccessfully());
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(lobbyResponse.has_value(), &c.steps == &enters);
    }
}

// In both passes the popup closes and the operation finishes before the error is shown. A failed
// upload also skips the fetch, so "fetch leaderboards" is expected in the second pass only.
TEST_F(DailyScoreChallengeLauncherTest, AFailedUploadOrFetchClosesThePopupAndFinishesBeforeTheErrorPopup) {
    for (const bool uploadFailure : {true, false}) {
        SCOPED_TRACE(uploadFailure ? "upload" : "fetch");
        steps.clear();
        uploadFails = uploadFailure;
        // The response keeps its valid dates, with which the player would be let in, so it is the
        // error alone that stops this run.
        if (!uploadFailure) controller->leaderboardAnswer->Error = Conflict();
        Runtime::Task<void> gone = Go();
        ASSERT_TRUE(gone.IsCompletedSuccessfully());
        std::vector<std::string> expected = {"offline check", "login", "upload"};
        if (!uploadFailure) expected.push_back("fetch leaderboards");
        expected.insert(expected.end(), {"close popup", "finished", "error Conflict"});
        EXPECT_EQ(steps, expected);
        EXPECT_FALSE(lobbyResponse);
    }
}

// The clan board is requested after the popup has closed, with the player's clan id. Its Conflict
// error leads to no error step, and the lobby still receives the player leaderboard.
TEST_F(DailyScoreChallengeLauncherTest, TheClanBoardIsFetchedWithThePlayersClanAndNeverBlocksEntry) {
    clanBoardEnabled = true;
    clanId = Runtime::Guid::Parse("0000002a-0000-0000-0000-000000000000");
    controller->clanAnswer->Error = Conflict();
    Runtime::Task<void> gone = Go();
    ASSERT_TRUE(gone.IsCompletedSuccessfully());
    EXPECT_EQ(steps, (std::vector<std::string>{"offline check", "login", "upload", "fetch leaderboards", "close popup",
                                               "fetch clan board 0000002a-0000-0000-0000-000000000000", "lobby Lobby",
                                               "finished"}));
    ASSERT_TRUE(lobbyResponse);
    EXPECT_TRUE(lobbyResponse->CurrentLeaderboard);
}

// The caller's operation must be finished when the call returns, whether the launch was refused or
// went through.
TEST_F(DailyScoreChallengeLauncherTest, LaunchDailyScoreEventFinishesItsOperationOnEveryPath) {
    struct Case {
        const char* name;
        bool access;
        bool enabled;
        bool launches;
    };
    for (const Case& c : {Case{"no access", false, true, false}, Case{"disabled", true, false, false},
                          Case{"allowed", true, true, true}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        access = c.access;
        enabled = c.enabled;
        auto op = std::make_shared<UI::AsyncOperation>();
        DailyScoreChallengeLauncher::LaunchDailyScoreEvent(op, nullptr, services);
        EXPECT_TRUE(op->HasFinished());
        // A refused launch may log nothing, so the list is checked for being empty before back()
        // is used. The "finished" text comes from the listener added in the login fake, so it also
        // shows that the run got that far.
        EXPECT_EQ(!steps.empty() && steps.back() == "finished", c.launches);
    }
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
