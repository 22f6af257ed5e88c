/*
 * Drives the lobby tabs through presses and checks which list, labels, sounds, decorations and
 * ceremony parts come out. Apart from one plain mapping test, the tests share a fixture: Open puts
 * a response into a controller, builds the lobby flow on a fake clock, sets its state, and then
 * builds the tabs on top of that flow. The services handed to the tabs are lambdas that append to
 * the fixture's containers, so a test presses tabs and afterwards reads what was recorded. No
 * frame loop runs here, so the results have to be there by the time a press returns. A test must
 * call Open before it touches the tabs, because both objects are null until then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "competitive/bootcamp/tests/LobbyTestSupport.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using Runtime::DateTime;

// One recorded PostAudio call. The parameter stays optional so that a call without a value can be
// told from one that passes zero.
struct Posting {
    std::string name;
    Audio::AudioEventAction action;
    std::optional<float> parameter;
    float delay;
};

class LobbyTabsTest : public ::testing::Test {
protected:
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<LobbyController> controller = std::make_shared<LobbyController>();
    // Group number and direction of each PlayGroup call, where true means forward.
    std::vector<std::pair<int32_t, bool>> groups;
    // Advisor calls flattened to one string in the order key, seconds, character.
    std::vector<std::string> advisor;
    std::vector<Posting> postings;
    // Player ids per list, in the order the rows arrived. The presence of a key also serves as the
    // answer to IsPopulated, so clearing the map makes every list count as unfilled again.
    std::map<LeaderboardDisplay, std::vector<std::string>> filled;
    // A key with an empty optional means the place was set to show nothing, while a missing key
    // means SetPlace was not called for it.
    std::map<int32_t, std::optional<DailyScoreChallengeLobbyTabs::TopPlayerPlace>> places;
    std::vector<std::pair<bool, bool>> timeLabelTweens;
    // Shown and hidden parts share one sequence with the animator switches, so a test can check
    // the order between the two.
    std::vector<std::string> ceremony;
    // Read through a lambda on each query, so a test may flip it after Open and the tabs see the
    // new value.
    bool clanEnabled = true;
    // The tabs are built from a reference to this flow. Since members are destroyed in reverse
    // order, declaring it first lets the tabs go before it when the fixture ends.
    std::unique_ptr<DailyScoreChallengeLobbyFlow> lobby;
    std::unique_ptr<DailyScoreChallengeLobbyTabs> tabs;

    // Builds the flow and the tabs afresh, so a test may call it again for a second case. The
    // recording containers are not reset here; a test that reopens must clear the ones it
    // compares.
    void Open(TournamentHttp::ScoreTournamentResponse response, DailyScoreLobbyState state) {
        // The response is in the controller before the flow is built and its season information
        // updated.
        controller->response = std::move(response);
        DailyScoreChallengeLobbyFlow::Services flow;
        flow.Controller = controller;
        // The time is read at the moment of the call, not copied when the flow is built.
        flow.Now = [this] { return clock->now; };
        lobby = std::make_unique<DailyScoreChallengeLobbyFlow>(std::move(flow));
        lobby->UpdateInternalSeasonInformation();
        lobby->SetState(state);

        DailyScoreChallengeLobbyTabs::Services s;
        s.ClanLeaderboardEnabled = [this] { return clanEnabled; };
        s.AdvisorSay = [this](const std::string& key, float seconds, const std::string& character) {
            // std::to_string prints six decimals, so 2 seconds becomes "2.000000" and the first
            // three characters give "2.0". The cut suits durations below ten seconds.
            advisor.push_back(key + " " + std::to_string(seconds).substr(0, 3) + " " + character);
        };
        s.PlayGroup = [this](int32_t group, bool forward) { groups.emplace_back(group, forward); };
        s.PostAudio = [this](const std::string& name, Audio::AudioEventAction action, std::optional<float> parameter,
                             float delay) {
            postings.push_back({name, action, parameter, delay});
        };
        // Two different delays let a test tell from the posted sound which argument the effect was
        // restarted with.
        s.RestartEffect = [](bool season) { return season ? 0.4f : 0.2f; };
        s.PlayTimeLabelTweens = [this](bool tournament, bool season) {
            timeLabelTweens.emplace_back(tournament, season);
        };
        s.ShowCeremonyPart = [this](const std::string& part, bool shown) {
            ceremony.push_back(part + (shown ? " shown" : " hidden"));
        };
        s.EnableTrumpetsAnimator = [this](bool enabled) {
            ceremony.push_back(enabled ? "animator on" : "animator off");
        };
        s.IsPopulated = [this](LeaderboardDisplay display) { return filled.count(display) > 0; };
        s.FillPlayerLeaderboard = [this](LeaderboardDisplay display, PlayerLeaderboardEntries entries) {
            // Indexing creates the key even when there are no entries, so an empty list still
            // counts as populated. A second fill of the same display appends to the first.
            auto& ids = filled[display];
            for (const auto& entry : entries) ids.push_back(entry->Player ? *entry->Player->PlayerId : "?");
        };
        // The co_return makes this lambda a coroutine, so the exception is carried by the returned
        // task and does not leave the call itself. The prefix test matches "gone-2" but not
        // "now-1".
        s.RowServices.FetchPlayer =
            [](std::string id) -> Runtime::Task<std::optional<GameServer::Common::Models::Players::PublicPlayer>> {
            // A player not in the cache, as the cache's helper answers it.
            if (id.rfind("gone", 0) == 0) throw Runtime::TaskCanceledException();
            GameServer::Common::Models::Players::PublicPlayer player;
            player.PlayerId = id;
            co_return player;
        };
        // Rows get a null reward, since the tests here look at ids and order.
        s.RowServices.ToReward = [](const auto&, auto) { return Rewards::RewardPtr(); };
        // Keeps key and argument visible in the text, so an empty argument shows up as "()" after
        // the key.
        s.Format = [](const std::string& key, const std::string& argument) { return key + "(" + argument + ")"; };
        s.SetPlace = [this](int32_t place, const std::optional<DailyScoreChallengeLobbyTabs::TopPlayerPlace>& shown) {
            places[place] = shown;
        };
        tabs = std::make_unique<DailyScoreChallengeLobbyTabs>(*lobby, std::move(s));
    }

    // An entry with just a player id, which is the part FillPlayerLeaderboard records.
    static TournamentModels::ScoreTournamentSeasonEntry SeasonEntry(const std::string& id) {
        TournamentModels::ScoreTournamentSeasonEntry entry;
        entry.Player.emplace();
        entry.Player->PlayerId = id;
        return entry;
    }
};

TEST(LobbyTabs, TheDisplayOfATabAndAType) {
    using D = LeaderboardDisplay;
    // A type that is neither Daily nor Season. On the local tab it does not lead to a local list
    // but falls back to DailyGlobal, and an unknown tab does the same.
    const auto other = static_cast<LeaderboardType>(7);
    struct Case {
        LeaderboardTab tab;
        LeaderboardType type;
        D display;
    };
    for (const Case& c : {Case{LeaderboardTab::Local, LeaderboardType::Daily, D::DailyLocal},
                          Case{LeaderboardTab::Local, LeaderboardType::Season, D::SeasonLocal},
                          Case{LeaderboardTab::Local, other, D::DailyGlobal},
                          Case{LeaderboardTab::Global, LeaderboardType::Season, D::SeasonGlobal},
                          Case{LeaderboardTab::Global, other, D::DailyGlobal},
                          Case{LeaderboardTab::Clans, LeaderboardType::Season, D::Clans},
                          Case{static_cast<LeaderboardTab>(9), LeaderboardType::Daily, D::DailyGlobal}}) {
        EXPECT_EQ(GetLeaderboardDisplay(c.tab, c.type), c.display)
            << static_cast<int>(c.tab) << " " << static_cast<int>(c.type);
    }
}

TEST_F(LobbyTabsTest, SwitchesPlayTheDecorationsBackAndForthAndTheOpenTabDoesNothing) {
    Open(TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100)), DailyScoreLobbyState::LobbyToday);

    auto first = tabs->OnTabPressed(LeaderboardTab::Local);
    auto second = tabs->OnTabPressed(LeaderboardTab::Global);
    auto third = tabs->OnTypePressed(LeaderboardType::Season);
    for (const auto& operation : {first, second, third}) EXPECT_TRUE(operation->HasFinished());
    std::vector<bool> decorations;
    // A switch may play other groups as well, so the decoration group is picked out before its
    // directions are compared.
    for (const auto& [group, forward] : groups) {
        if (group == DailyScoreChallengeLobbyTabs::DecorationGroup) decorations.push_back(forward);
    }
    // Going to the local tab plays forward, returning to the global tab plays backward, and
    // changing to the season type plays forward again.
    EXPECT_EQ(decorations, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(tabs->Displayed(), LeaderboardDisplay::SeasonGlobal);
    EXPECT_TRUE(tabs->SeasonOn());
    EXPECT_FALSE(tabs->DailyOn());

    groups.clear();
    postings.clear();
    // The global tab has been open since the second press, as the type press left the tab alone.
    // Pressing it again must still return a finished operation, but without any animation or
    // sound.
    auto again = tabs->OnTabPressed(LeaderboardTab::Global);
    EXPECT_TRUE(again->HasFinished());
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(postings.empty());
}

// Each switch shows the time label of the open type and hides the other; the clan list hides both.
TEST_F(LobbyTabsTest, TheTimeLabelsFollowTheOpenTypeAndHideOnTheClanList) {
    Open(TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100)), DailyScoreLobbyState::LobbyToday);

    tabs->OnTabPressed(LeaderboardTab::Local);
    tabs->OnTypePressed(LeaderboardType::Season);
    tabs->OnTabPressed(LeaderboardTab::Global);
    tabs->OnTypePressed(LeaderboardType::Daily);
    tabs->OnTabPressed(LeaderboardTab::Clans);

    // Pairs are (tournament, season). Local keeps the daily type and gives {true, false}; Season
    // gives {false, true}, which the move to Global repeats because the type stays; Daily swaps
    // them back; Clans turns both off.
    EXPECT_EQ(timeLabelTweens, (std::vector<std::pair<bool, bool>>{
                                   {true, false}, {false, true}, {false, true}, {true, false}, {false, false}}));
    EXPECT_TRUE(tabs->ClanPanelShown());
}

TEST_F(LobbyTabsTest, TheSwitchSoundSetsItsVolumeThenPlaysAfterTheEffectsDelay) {
    Open(TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100)), DailyScoreLobbyState::LobbyToday);

    tabs->OnTabPressed(LeaderboardTab::Local);
    tabs->OnTabPressed(LeaderboardTab::Global);

    // Two presses post two sounds each. The size is asserted first because the lines below index
    // into the list.
    ASSERT_EQ(postings.size(), 4u);
    for (size_t i = 0; i < postings.size(); ++i) {
        EXPECT_EQ(postings[i].name, "Menu/Button/Plop");
        // Even indexes hold the volume call and odd ones the play call that follows it.
        if (i % 2 == 0) {
            EXPECT_EQ(postings[i].action, Audio::AudioEventAction::SetVolume);
            EXPECT_EQ(postings[i].parameter, 0.3f);
        } else {
            EXPECT_EQ(postings[i].action, Audio::AudioEventAction::Play);
        }
    }
    // The type stays daily for both presses, yet the delays differ: the first press takes the 0.2
    // seconds RestartEffect returns for false, the second the 0.4 it returns for true.
    EXPECT_FLOAT_EQ(postings[1].delay, 0.2f);
    EXPECT_FLOAT_EQ(postings[3].delay, 0.4f);
}

TEST_F(LobbyTabsTest, TheDisabledClanTabOnlyShowsTheAdvisorMessage) {
    Open(TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100)), DailyScoreLobbyState::LobbyToday);
    tabs->OnTabPressed(LeaderboardTab::Local);
    // Opening the local tab played its own groups. They are dropped so that the check at the end
    // sees just the clan press.
    groups.clear();
    clanEnabled = false;

    auto operation = tabs->OnTabPressed(LeaderboardTab::Clans);

    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(advisor, std::vector<std::string>{"Clan-Error-Message-Not-Available 2.0 Aquilor"});
    // Display and tab both stay where they were, so a refused press leaves no half-made switch
    // behind.
    EXPECT_EQ(tabs->Displayed(), LeaderboardDisplay::DailyLocal);
    EXPECT_EQ(tabs->Tab(), LeaderboardTab::Local);
    EXPECT_TRUE(groups.empty());
}

TEST_F(LobbyTabsTest, WithASeasonRewardPendingTheSeasonListShowsThePreviousSeason) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending);
        // Ids left from the first pass would make the season list count as populated, and a new
        // fill would be appended to them.
        filled.clear();
        auto response = TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
        response.SeasonLeaderboard->TopPlayers = {SeasonEntry("now-1"), SeasonEntry("now-2")};
        // The previous season's list is present in both passes, so the pending reward alone
        // decides which list is shown.
        response.PreviousSeasonLeaderboard.emplace();
        response.PreviousSeasonLeaderboard->TopPlayers = {SeasonEntry("before-1")};
        if (pending) response.PreviousSeasonReward.emplace();
        Open(response, DailyScoreLobbyState::LobbyToday);

        tabs->OnTypePressed(LeaderboardType::Season);
        tabs->OnTabPressed(LeaderboardTab::Global);

        const std::vector<std::string> expected =
            pending ? std::vector<std::string>{"before-1"} : std::vector<std::string>{"now-1", "now-2"};
        EXPECT_EQ(filled[LeaderboardDisplay::SeasonGlobal], expected);
    }
}

TEST_F(LobbyTabsTest, ARowWhosePlayerIsNotCachedIsLoggedAndTheListKeepsTheOthers) {
    auto response = TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
    // The failing row sits in the middle, which shows that the rows after it are still added and
    // that the order is kept.
    response.SeasonLeaderboard->TopPlayers = {SeasonEntry("now-1"), SeasonEntry("gone-2"), SeasonEntry("now-3")};
    Open(response, DailyScoreLobbyState::LobbyToday);
    // Declared before the presses so that it is in place when the row fails to load.
    TestSupport::ExpectLoggedErrors expected(
        "A row left out of the season global list: Failed to fetch player with Id: gone-2");

    tabs->OnTypePressed(LeaderboardType::Season);
    tabs->OnTabPressed(LeaderboardTab::Global);

    EXPECT_EQ(filled[LeaderboardDisplay::SeasonGlobal], (std::vector<std::string>{"now-1", "now-3"}));
    EXPECT_EQ(tabs->Displayed(), LeaderboardDisplay::SeasonGlobal);
}

TEST_F(LobbyTabsTest, TwoTopPlayersShowPlacesOneAndTwoAndTheNextPressShowsThePreviousDay) {
    auto response = TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
    AddPreviousTournament(response, {Entry("a", "Ana", 1200), Entry("b", "Bo", 900)});
    Open(response, DailyScoreLobbyState::TopPlayers);

    // The task is started without being awaited, and the checks follow directly, so the places
    // must be set before the first suspension that would need a frame.
    Runtime::Forget(tabs->ShowTopPlayers());

    // Two players still give three SetPlace calls, the third with an empty optional. The size is
    // checked before any indexing, because operator[] on the map would add missing keys itself.
    ASSERT_EQ(places.size(), 3u);
    ASSERT_TRUE(places[1] && places[2]);
    EXPECT_EQ(places[1]->Name, "Ana");
    EXPECT_EQ(places[1]->ScoreText, "1200");
    EXPECT_EQ(places[2]->Name, "Bo");
    EXPECT_EQ(places[2]->HighScoreText, "Clan-Event-Battle-Highscore()");
    EXPECT_FALSE(places[3].has_value());
    // The trumpets play their animation only while they show.
    EXPECT_EQ(ceremony, (std::vector<std::string>{"m_overlayBackground shown", "m_topPlayersHeader shown",
                                                  "m_topPlayersSubHeader shown", "animator on", "m_trumpets shown",
                                                  "m_topPlayersButton shown"}));

    ceremony.clear();
    auto next = tabs->OnNextPressed();
    EXPECT_TRUE(next->HasFinished());
    EXPECT_EQ(lobby->State(), DailyScoreLobbyState::LobbyPreviousDay);
    // Leaving the ceremony also empties the places, so the names do not stay behind for the next
    // state.
    EXPECT_FALSE(places[1].has_value());
    // Compares just the first six steps and leaves open what the new state adds afterwards. The
    // min keeps the range valid when fewer were recorded, so the test then fails on the comparison
    // and does not read past the end.
    const std::vector<std::string> hidden(ceremony.begin(), ceremony.begin() + std::min<size_t>(ceremony.size(), 6));
    // The background goes last here although it came first when showing, and the animator is
    // switched off before the trumpets are hidden.
    EXPECT_EQ(hidden, (std::vector<std::string>{"m_topPlayersHeader hidden", "m_topPlayersSubHeader hidden",
                                                "animator off", "m_trumpets hidden", "m_topPlayersButton hidden",
                                                "m_overlayBackground hidden"}));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
