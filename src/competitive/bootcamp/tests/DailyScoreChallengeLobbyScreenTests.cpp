/*
 * Drives a DailyScoreChallengeLobbyFlow through fake services and checks its state, button layout,
 * labels and the order of its outward calls. The fixture's callbacks read its plain fields and
 * write to counters or `steps`, so a test sets fields, shows a lobby and reads the fields back. A
 * test that needs further callbacks takes Services(), adds them and builds the flow itself. A
 * response placed in the shared controller before Init is used as it is; without one, Init asks
 * for a refresh. The fakes complete without suspending, so results can be checked right after a
 * call.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyScreen.h"
#include "competitive/bootcamp/tests/LobbyTestSupport.h"
#include "runtime/Exception.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using Runtime::DateTime;

// A test that loops over cases reuses one fixture, so it must reset whatever an earlier case left
// behind and the next one checks. The callbacks capture `this`, which holds because the flows are
// locals of the test bodies and die before the fixture.
class LobbyFlowTest : public ::testing::Test {
protected:
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<LobbyController> controller = std::make_shared<LobbyController>();
    std::map<std::string, int32_t> preferences;
    std::vector<std::string> steps;
    bool freeMatchConsumable = false;
    bool supportEnabled = true;
    bool popupOpen = false;
    DailyScoreChallengeAnchor anchors = DailyScoreChallengeAnchor::None;
    int returns = 0;
    int gemBarKept = 0;
    int badgeRefreshes = 0;
    DailyScoreChallengeLobbyFlow::FrameXp xp{150, 100, 300};

    DateTime Hours(double hours) const { return clock->now.AddHours(hours); }

    // The next free match is one hour away whatever `freeMatchConsumable` says, so tests steer the
    // free play by that flag alone.
    std::shared_ptr<AQBFreePlayController> FreePlay() {
        AQBFreePlayController::Services services;
        services.IsFreeMatchConsumable = [this] { return freeMatchConsumable; };
        services.TimeOfNextFreeMatch = [this] { return Hours(1); };
        services.ConsumeFreeMatch = [this] { steps.push_back("consume free match"); };
        services.IsAdPlayConsumable = [] { return true; };
        services.ConsumeAdPlay = [this] { steps.push_back("consume ad play"); };
        services.StartCloudSync = [this] { steps.push_back("cloud sync"); };
        services.ServerTime = clock;
        services.Controller = controller;
        return std::make_shared<AQBFreePlayController>(std::move(services));
    }

    // Returned by value so that a test can replace or add entries before moving the set into a
    // flow. Entries such as ShowError, PreloadPlayers or PlayGroup stay unset here, so the flow
    // has to run without them in the tests that use Lobby().
    DailyScoreChallengeLobbyFlow::Services Services() {
        DailyScoreChallengeLobbyFlow::Services s;
        s.Controller = controller;
        s.FreePlay = FreePlay();
        s.Now = [this] { return clock->now; };
        s.PlayerSupportEnabled = [this] { return supportEnabled; };
        s.IsAnyPopupOpen = [this] { return popupOpen; };
        s.ReadIntPreference = [this](const std::string& key) -> std::optional<int32_t> {
            auto found = preferences.find(key);
            if (found == preferences.end()) return std::nullopt;
            return found->second;
        };
        s.WriteIntPreference = [this](const std::string& key, int32_t value) { preferences[key] = value; };
        s.ReadDirectorFlag = [](const std::string&) { return true; };
        s.ReadFrameXp = [this] { return xp; };
        // Puts the key and the whole seconds into the text, so a label shows both which string was
        // chosen and how long it counts: 23 hours reads as the key followed by 82800.
        s.FormatDuration = [](const std::string& key, Runtime::TimeSpan span) {
            return key + " " + std::to_string(static_cast<int64_t>(span.TotalSeconds()));
        };
        s.ShowTopPlayers = [this] { steps.push_back("ceremony"); };
        s.SetCustomOverlay = [this](DailyScoreChallengeAnchor value) { anchors = value; };
        s.PresentSeasonReward = [this](TournamentModels::ScoreTournamentSeasonReward) -> Runtime::Task<void> {
            steps.push_back("season overlay");
            co_return;
        };
        s.PresentTournamentReward = [this](TournamentHttp::ScoreTournamentRewardResponse, std::optional<int32_t>,
                                           int32_t) -> Runtime::Task<void> {
            steps.push_back("tournament overlay");
            co_return;
        };
        s.HighlightShop = [this] { steps.push_back("highlight shop"); };
        s.ReturnToStartScreen = [this] { ++returns; };
        s.KeepGemBar = [this] { ++gemBarKept; };
        s.RefreshPlayBadge = [this] { ++badgeRefreshes; };
        return s;
    }

    // Init must come last, since it settles state and layout from the controller's response and
    // season. The response must carry a SeasonLeaderboard, which is dereferenced here.
    std::unique_ptr<DailyScoreChallengeLobbyFlow> Lobby(TournamentHttp::ScoreTournamentResponse response) {
        controller->response = std::move(response);
        // Reads the season back from the controller because `response` has just been moved from.
        controller->season = controller->response->SeasonLeaderboard->Season;
        auto lobby = std::make_unique<DailyScoreChallengeLobbyFlow>(Services());
        lobby->Init();
        return lobby;
    }
};

// A stored 1 means the result has been seen, so the lobby opens on the previous day with its claim
// button. Nothing stored, 0 and 2 all start the ceremony and end with 1 stored; the 2 shows that
// the flow looks for exactly 1, not for a value other than 0.
TEST_F(LobbyFlowTest, TheResultSeenPreferenceDecidesBetweenThePreviousDayAndTheCeremony) {
    struct Case {
        std::optional<int32_t> stored;
        bool ceremony;
    };
    for (const Case& c : {Case{1, false}, Case{std::nullopt, true}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        preferences.clear();
        steps.clear();
        if (c.stored) preferences["812_dscresultseen"] = *c.stored;
        auto response = TodayResponse(Hours(5), Hours(100));
        AddPreviousTournament(response);
        auto lobby = Lobby(response);

        // Comes to 1 in all four cases. Reading with operator[] inserts 0 for a key the flow has
        // not written, so a forgotten write in the nullopt case still fails here.
        EXPECT_EQ(preferences["812_dscresultseen"], c.stored && !c.ceremony ? *c.stored : 1);
        if (c.ceremony) {
            EXPECT_EQ(lobby->State(), DailyScoreLobbyState::TopPlayers);
            EXPECT_EQ(steps, std::vector<std::string>{"ceremony"});
            EXPECT_EQ(anchors, DailyScoreChallengeAnchor::None);
        } else {
            EXPECT_EQ(lobby->State(), DailyScoreLobbyState::LobbyPreviousDay);
            EXPECT_TRUE(lobby->ClaimButtonShown());
            EXPECT_TRUE(steps.empty());
        }
    }
}

// With both rewards open, one press makes one claim request: it takes the season reward, shows its
// overlay and stops. The button then hides although the tournament reward is still in the
// response.
TEST_F(LobbyFlowTest, WithBothRewardsPendingTheFirstClaimTakesTheSeasonRewardOnly) {
    preferences["812_dscresultseen"] = 1;
    auto response = TodayResponse(Hours(5), Hours(100));
    AddPreviousTournament(response);
    response.PreviousSeasonReward.emplace();
    auto lobby = Lobby(response);
    ASSERT_TRUE(lobby->ClaimButtonShown());

    auto operation = lobby->OnClaimPressed();

    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(controller->calls, std::vector<std::string>{"claim season"});
    EXPECT_EQ(steps, (std::vector<std::string>{"season overlay", "highlight shop"}));
    EXPECT_FALSE(lobby->ClaimButtonShown());
    EXPECT_FALSE(lobby->HasSeasonReward());
    // The tournament reward waits for the next show of the lobby.
    EXPECT_TRUE(controller->response->PreviousTournament.has_value());
    // Recomputing the buttons stands in for that next show: the season reward is gone and the
    // tournament reward is left, so a claim is offered again.
    lobby->SetupButtons();
    EXPECT_TRUE(lobby->ClaimButtonShown());
}

// A refused claim still finishes its operation, so nothing keeps waiting on it. No overlay opens,
// and state and button stay as they were, which lets the player press again.
TEST_F(LobbyFlowTest, AFailedClaimChangesNothing) {
    preferences["812_dscresultseen"] = 1;
    auto response = TodayResponse(Hours(5), Hours(100));
    AddPreviousTournament(response);
    controller->tournamentClaim.Error = Failure();
    auto lobby = Lobby(response);

    auto operation = lobby->OnClaimPressed();

    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(controller->calls, std::vector<std::string>{"claim tournament"});
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(lobby->ClaimButtonShown());
    EXPECT_EQ(lobby->State(), DailyScoreLobbyState::LobbyPreviousDay);
}

TEST_F(LobbyFlowTest, TheActionButtonFollowsTheTournamentAndTheFreePlay) {
    // A `status` of 1 marks a completed tournament and wins over an available free play. Otherwise
    // a player without an entry plays free even under a cooldown, while one with an entry plays
    // free after the cooldown and pays while it runs.
    struct Case {
        const char* name;
        int32_t status;
        bool hasEntry;
        bool cooldownOver;
        LobbyButtonLayout layout;
    };
    // Without an ad service the ad play (which offers no button) is never chosen.
    for (const Case& c : {Case{"completed, nothing to claim", 1, true, true, LobbyButtonLayout::EndOfTournament},
                          Case{"first run under a cooldown", 0, false, false, LobbyButtonLayout::FreePlay},
                          Case{"cooldown over", 0, true, true, LobbyButtonLayout::FreePlay},
                          Case{"cooldown running", 0, true, false, LobbyButtonLayout::PayToPlay}}) {
        SCOPED_TRACE(c.name);
        // Set before Lobby(), because Init already picks the layout from it.
        freeMatchConsumable = c.cooldownOver;
        gemBarKept = 0;
        badgeRefreshes = 0;
        auto response = TodayResponse(Hours(5), Hours(100));
        response.CurrentLeaderboard->Tournament->Status = c.status;
        if (c.hasEntry) response.CurrentLeaderboard->PlayerEntry = Entry("me", "Me", 10);
        auto lobby = Lobby(response);

        EXPECT_EQ(lobby->State(), DailyScoreLobbyState::LobbyToday);
        EXPECT_EQ(lobby->Layout(), c.layout);
        EXPECT_FALSE(lobby->ClaimButtonShown());
        EXPECT_EQ(lobby->ShowGems(), c.layout == LobbyButtonLayout::PayToPlay);
        EXPECT_EQ(gemBarKept, c.layout == LobbyButtonLayout::PayToPlay ? 1 : 0);
        // The play badge follows every layout that offers a play.
        EXPECT_EQ(badgeRefreshes, c.layout == LobbyButtonLayout::EndOfTournament ? 0 : 1);
    }
}

TEST_F(LobbyFlowTest, TheFrameMeterIsClampedAndFullWhenTheLevelsMeet) {
    struct Case {
        int64_t xp, last, next;
        float shown;
    };
    // The meter is (xp - last) / (next - last), held between 0 and 1: 150 gives 50 / 200 = 0.25,
    // 50 gives -0.25 and shows 0, 400 gives 1.5 and shows 1. When next is not above last the meter
    // is full whatever the quotient: 100, 100, 100 would be 0 / 0, and 120, 200, 100 would come to
    // 0.8 instead of 1.
    for (const Case& c : {Case{150, 100, 300, 0.25f}, Case{100, 100, 100, 1.0f}, Case{50, 100, 300, 0.0f},
                          Case{400, 100, 300, 1.0f}, Case{120, 200, 100, 1.0f}}) {
        EXPECT_FLOAT_EQ(FrameMeterProgress(c.xp, c.last, c.next), c.shown) << c.xp << " " << c.last << " " << c.next;
    }
    auto lobby = Lobby(TodayResponse(Hours(5), Hours(100)));
    EXPECT_FLOAT_EQ(lobby->FrameMeter(), 0.25f);
}

// The anchors are set while the lobby is shown, hence a new lobby for each value of the flag. The
// whole integer is compared, so a change to the overlay in either mode fails.
TEST_F(LobbyFlowTest, TheOverlayAnchorsDependOnPlayerSupport) {
    for (bool support : {true, false}) {
        supportEnabled = support;
        auto lobby = Lobby(TodayResponse(Hours(5), Hours(100)));
        EXPECT_EQ(static_cast<int32_t>(anchors), support ? 46 : 50);
    }
}

// The grace period lasts 24 hours past the season's end. With the season over for one hour, 23
// hours remain, which the fake formatter writes as 82800. The daily tournament still has five
// hours, so no return is due from that side either.
TEST_F(LobbyFlowTest, BetweenSeasonEndAndGraceEndTheSeasonLabelCountsToTheGraceEnd) {
    for (bool previous : {false, true}) {
        SCOPED_TRACE(previous);
        preferences["812_dscresultseen"] = 1;
        auto response = TodayResponse(Hours(5), Hours(-1));
        if (previous) AddPreviousTournament(response);
        auto lobby = Lobby(response);
        ASSERT_TRUE(lobby->IsTicking());

        lobby->Tick();

        EXPECT_EQ(lobby->SeasonTimeLeftText(), "Daily-Score-Challenge-Season-Starts-In 82800");
        EXPECT_FLOAT_EQ(lobby->SeasonLabelY(), previous ? 0.0f : 10.0f);
        EXPECT_FALSE(lobby->IsWaitingToReturn());
    }
}

// Tick notices that a return is due and Update carries it out once no popup is open. The first
// Tick runs without a popup, yet the count is still 0 when it is checked later, so Tick alone must
// not return.
TEST_F(LobbyFlowTest, ADueReturnWaitsForPopupsAndHappensOnce) {
    struct Case {
        const char* name;
        // Both ends are hours from the clock: -0.1 is six minutes ago, and -25 lies one hour
        // beyond the 24-hour grace period.
        double tournamentEnd;
        double seasonEnd;
        // The previous day's view is exempt from the tournament's end, so an unclaimed result is
        // not cut off when today's tournament runs out.
        bool previousDay;
        bool due;
    };
    for (const Case& c : {Case{"tournament over today", -0.1, 100, false, true},
                          Case{"tournament over on the previous day", -0.1, 100, true, false},
                          Case{"grace period over", 5, -25, false, true}, Case{"time left", 5, 100, false, false}}) {
        SCOPED_TRACE(c.name);
        returns = 0;
        preferences["812_dscresultseen"] = 1;
        auto response = TodayResponse(Hours(c.tournamentEnd), Hours(c.seasonEnd));
        if (c.previousDay) AddPreviousTournament(response);
        auto lobby = Lobby(response);
        lobby->Tick();
        EXPECT_EQ(lobby->IsWaitingToReturn(), c.due);
        if (!c.due) {
            lobby->Update();
            EXPECT_EQ(returns, 0);
            continue;
        }
        popupOpen = true;
        lobby->Update();
        lobby->Tick();
        EXPECT_EQ(returns, 0);
        popupOpen = false;
        // The first Update after the popup closes does the return; the Tick and Update that follow
        // must not repeat it.
        lobby->Update();
        lobby->Tick();
        lobby->Update();
        EXPECT_EQ(returns, 1);
        EXPECT_TRUE(lobby->IsReturning());
    }
}

// Both deadlines are past, the tournament by one hour and the season by 30 against a grace period
// of 24, so a return would be due. The unclaimed season reward holds it back and keeps both
// countdown texts empty.
TEST_F(LobbyFlowTest, WhileASeasonRewardIsUnclaimedTheCountdownsStayEmpty) {
    preferences["812_dscresultseen"] = 1;
    auto response = TodayResponse(Hours(-1), Hours(-30));
    response.PreviousSeasonReward.emplace();
    auto lobby = Lobby(response);

    lobby->Tick();
    lobby->Update();

    EXPECT_TRUE(lobby->TimeLeftText().empty());
    EXPECT_TRUE(lobby->SeasonTimeLeftText().empty());
    EXPECT_EQ(returns, 0);
}

// The controller holds no response, so Init requests one and is refused. After showing the error
// the flow stops: the layout stays hidden and no ticking starts, so no countdown runs without
// data.
TEST_F(LobbyFlowTest, AFailedRefreshShowsTheErrorAndLeavesTheLobbyHidden) {
    controller->refresh.Error = Failure();
    std::vector<std::string> errors;
    auto services = Services();
    services.ShowError = [&](const Online::DetailedErrorResponse& error) -> Runtime::Task<void> {
        errors.push_back(error.message);
        co_return;
    };
    DailyScoreChallengeLobbyFlow lobby(std::move(services));
    lobby.Init();

    EXPECT_EQ(controller->calls, std::vector<std::string>{"refresh"});
    EXPECT_EQ(errors, std::vector<std::string>{"refused"});
    EXPECT_EQ(lobby.Layout(), LobbyButtonLayout::Hidden);
    EXPECT_FALSE(lobby.IsTicking());
}

// Ids from the daily and the season board go out in one request, daily ones first. A cancelled
// preload leaves the state at None and the flow not ticking, and Init still returns normally.
TEST_F(LobbyFlowTest, ThePlayersArePreloadedInOneRequestAndACancelledPreloadShowsNothing) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        auto response = TodayResponse(Hours(5), Hours(100));
        response.CurrentLeaderboard->TopPlayers = {Entry("global", "G", 1)};
        response.SeasonLeaderboard->TopPlayers.emplace_back();
        response.SeasonLeaderboard->TopPlayers.back().Player.emplace();
        response.SeasonLeaderboard->TopPlayers.back().Player->PlayerId = "season";
        // Done by hand as Lobby() does it, since Lobby() would build the flow from the plain
        // Services().
        controller->response = response;
        controller->season = response.SeasonLeaderboard->Season;
        std::vector<std::vector<std::string>> requests;
        auto services = Services();
        services.PreloadPlayers = [&](std::vector<std::string> ids) -> Runtime::Task<void> {
            requests.push_back(ids);
            if (cancelled) throw Runtime::OperationCanceledException();
            co_return;
        };
        DailyScoreChallengeLobbyFlow lobby(std::move(services));
        lobby.Init();

        EXPECT_EQ(requests, (std::vector<std::vector<std::string>>{{"global", "season"}}));
        EXPECT_EQ(lobby.State(), cancelled ? DailyScoreLobbyState::None : DailyScoreLobbyState::LobbyToday);
        EXPECT_EQ(lobby.IsTicking(), !cancelled);
    }
}

TEST_F(LobbyFlowTest, AClaimedTournamentRewardLeadsToTodaysTraining) {
    preferences["812_dscresultseen"] = 1;
    auto response = TodayResponse(Hours(5), Hours(100));
    AddPreviousTournament(response);
    response.PreviousTournament->Reward->LocalLeaderboardAttempt.emplace();
    // Positions count from zero and are shown one higher, so this 1 appears as the 2 in "overlay 2
    // 5".
    response.PreviousTournament->Reward->LocalLeaderboardAttempt->PlayerPosition = 1;
    controller->tournamentClaim.Response.NewCoins = 340;
    std::vector<std::string> shown;
    auto services = Services();
    services.UpdateEagleCoins = [&](int32_t coins) { shown.push_back("coins " + std::to_string(coins)); };
    services.EnableAllTabs = [&](bool on) { shown.push_back(on ? "tabs on" : "tabs off"); };
    services.PresentTournamentReward = [&](TournamentHttp::ScoreTournamentRewardResponse, std::optional<int32_t> local,
                                           int32_t global) -> Runtime::Task<void> {
        shown.push_back("overlay " + std::to_string(local.value_or(-1)) + " " + std::to_string(global));
        co_return;
    };
    services.ShowAquilorMessage = [&](std::string key) -> Runtime::Task<void> {
        shown.push_back(key);
        co_return;
    };
    controller->response = response;
    controller->season = response.SeasonLeaderboard->Season;
    DailyScoreChallengeLobbyFlow lobby(std::move(services));
    lobby.Init();
    ASSERT_EQ(lobby.State(), DailyScoreLobbyState::LobbyPreviousDay);

    auto operation = lobby.OnClaimPressed();

    EXPECT_TRUE(operation->HasFinished());
    // The tabs stay off from before the overlay until after the message, so the player cannot
    // switch boards halfway. The coin total is updated before the overlay opens.
    EXPECT_EQ(shown, (std::vector<std::string>{"coins 340", "tabs off", "overlay 2 5", "Score-Challenge-Start-Message",
                                               "tabs on"}));
    EXPECT_EQ(lobby.State(), DailyScoreLobbyState::LobbyToday);
    EXPECT_EQ(lobby.DailyTabKey(), "AQB-Local-Daily");
    EXPECT_FALSE(lobby.ClaimButtonShown());
    EXPECT_TRUE(lobby.FreePlayButtonShown());
}

// The blocking operation must be tracked before the claim's first animation group and still be
// unfinished when the daily tab opens, or presses could reach a half-changed lobby.
TEST_F(LobbyFlowTest, TheNewTrainingBlocksTheLayerAndPlaysItsGroupsInOrder) {
    preferences["812_dscresultseen"] = 1;
    auto response = TodayResponse(Hours(5), Hours(100));
    AddPreviousTournament(response);
    std::vector<std::string> shown;
    std::shared_ptr<UI::AsyncOperation> blocking;
    auto services = Services();
    services.PlayGroup = [&](int32_t group, bool forward) {
        shown.push_back("group " + std::to_string(group) + (forward ? " forward" : " backward"));
    };
    services.SendCloudTransition = [&] { shown.push_back("cloud"); };
    services.TrackOperation = [&](std::shared_ptr<UI::AsyncOperation> operation) {
        blocking = operation;
        shown.push_back("blocked");
    };
    services.ShowForeground = [&] { shown.push_back("foreground"); };
    services.OpenDailyGlobalTab = [&](bool) -> Runtime::Task<void> {
        // Samples the operation at the moment the tab opens; after the claim it would be too late,
        // as it has finished by then.
        shown.push_back(blocking && !blocking->HasFinished() ? "daily tab while blocked" : "daily tab");
        co_return;
    };
    controller->response = response;
    controller->season = response.SeasonLeaderboard->Season;
    DailyScoreChallengeLobbyFlow lobby(std::move(services));
    lobby.Init();
    ASSERT_EQ(lobby.State(), DailyScoreLobbyState::LobbyPreviousDay);
    EXPECT_EQ(shown, std::vector<std::string>{"group 91 forward"});
    shown.clear();

    lobby.OnClaimPressed();

    EXPECT_EQ(shown, (std::vector<std::string>{"blocked", "foreground", "group 501 forward", "cloud",
                                               "daily tab while blocked", "group 118 forward"}));
    ASSERT_TRUE(blocking);
    EXPECT_TRUE(blocking->HasFinished());
}

TEST_F(LobbyFlowTest, TheCardAndPlayerPanelsFollowTheClaimedRewardIntoTheNewDay) {
    struct Case {
        const char* name;
        double seasonEndHours;
        std::vector<std::string> afterClaim;
    };
    // The season's end picks the path. With 100 hours left the global tab button comes first and
    // the blank info once; one hour after the end the button comes just before the tabs are
    // enabled, and the blank info is shown a second time after the daily tab.
    const Case cases[] = {
        {"new training", 100, {"global tab button", "reload", "blank info", "daily tab", "avatars", "tabs on"}},
        {"flip after the season's end",
         -1,
         {"reload", "blank info", "daily tab", "blank info", "avatars", "global tab button", "tabs on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences["812_dscresultseen"] = 1;
        auto response = TodayResponse(Hours(5), Hours(100));
        AddPreviousTournament(response);
        std::vector<std::string> shown;
        auto services = Services();
        services.ValidateExtraCards = [&] { shown.push_back("validate"); };
        services.ShowCardPanelIfAllowed = [&] { shown.push_back("card panel"); };
        services.RefreshCardPanel = [&] { shown.push_back("refresh cards"); };
        services.ShowBlankPlayerInfo = [&](bool first) { shown.push_back(first ? "blank info first" : "blank info"); };
        services.InitPlayerAvatars = [&] { shown.push_back("avatars"); };
        services.ShowGlobalTabButton = [&] { shown.push_back("global tab button"); };
        services.ReloadLeaderboards = [&] { shown.push_back("reload"); };
        services.EnableAllTabs = [&](bool on) {
            if (on) shown.push_back("tabs on");
        };
        services.OpenDailyGlobalTab = [&](bool) -> Runtime::Task<void> {
            shown.push_back("daily tab");
            co_return;
        };
        controller->response = response;
        controller->season = response.SeasonLeaderboard->Season;
        // Replaces the 100 hours from TodayResponse, after the season has been assigned and before
        // Init reads it.
        controller->season->EndTime = Hours(c.seasonEndHours);
        DailyScoreChallengeLobbyFlow lobby(std::move(services));
        lobby.Init();
        ASSERT_EQ(lobby.State(), DailyScoreLobbyState::LobbyPreviousDay);
        EXPECT_EQ(shown, (std::vector<std::string>{"validate", "card panel"}));
        shown.clear();

        lobby.OnClaimPressed();

        EXPECT_EQ(shown, c.afterClaim);
    }
}

// With a response at hand Init validates the cards once, as the test above shows. Here a second
// validation follows from the refresh, and the panel is refreshed after it rather than before.
TEST_F(LobbyFlowTest, ARefreshValidatesTheExtraCardsAndRefreshesTheirPanel) {
    std::vector<std::string> shown;
    auto services = Services();
    services.ValidateExtraCards = [&] { shown.push_back("validate"); };
    services.RefreshCardPanel = [&] { shown.push_back("refresh cards"); };
    controller->refresh.Response = TodayResponse(Hours(5), Hours(100));
    DailyScoreChallengeLobbyFlow lobby(std::move(services));
    lobby.Init();
    EXPECT_EQ(shown, (std::vector<std::string>{"validate", "validate", "refresh cards"}));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
