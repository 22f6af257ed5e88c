/*
 * Builds the player and clan leaderboard lists and a season row from hand-made entries, then
 * checks the resulting row data, labels, colours and flags. The list tests hand entries to a
 * leaderboard component and read back what it placed in its populator, which must be wired to a
 * grid and a scroll view first. The row tests skip the list and pass row data straight to Refresh,
 * after the fixture has set the widgets and services the row works with. A profile launcher fake
 * records which player an avatar press asks for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLeaderboards.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "player/account/ProfileHelpers.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using UI::Widgets::BaseInfiniteElementData;

// Without an id the Player field stays empty, which is how a test gets an entry whose player is
// not loaded. With one, the name is derived from it: "me" becomes "name of me".
std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement> PlayerEntry(int32_t position,
                                                                         std::optional<std::string> id,
                                                                         int32_t score = 100) {
    auto entry = std::make_shared<PlayerDailyScoreChallengeLeaderboardElement>();
    entry->Position = position;
    entry->Score = score;
    if (id) {
        entry->Player.emplace();
        entry->Player->PlayerId = *id;
        entry->Player->Name = "name of " + *id;
    }
    return entry;
}

class LeaderboardsTest : public UiTests::UiTest {
protected:
    // Wires a vertical list whose 300 high clip region has room for ten rows of 30. The row
    // widget's height matches the grid's cell height, and its width matches the panel's.
    UI::Widgets::InfiniteListPopulator* MakePopulator() {
        Engine::GameObject* viewObject = MakeChild("View");
        auto* panel = viewObject->AddComponent<Engine::Widgets::Panel>();
        panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f, 200.0f, 300.0f});
        auto* view = viewObject->AddComponent<Engine::Widgets::ScrollView>();
        view->SetMovement(Engine::Widgets::Movement::Vertical);
        auto* grid = MakeChild("Grid", view->Transform())->AddComponent<Engine::Widgets::Grid>();
        grid->SetArrangement(Engine::Widgets::Arrangement::Vertical);
        grid->SetCellHeight(30.0f);
        Engine::GameObject* rowTemplate = Make("Row");
        // The template is a pattern for rows and is kept inactive so that it does not show up as a
        // row itself.
        rowTemplate->SetActive(false);
        auto* widget = rowTemplate->AddComponent<Engine::Widgets::Widget>();
        widget->SetDimensions(200, 30);
        rowTemplate->AddComponent<UI::Widgets::InfiniteItemBehavior>()->SetElementWidget(widget);
        auto* populator = MakeChild("List")->AddComponent<UI::Widgets::InfiniteListPopulator>();
        populator->Grid = grid;
        populator->DraggablePanel = view;
        populator->EnableLog = false;
        populator->SetItemTemplate(rowTemplate);
        // Starts inactive so that a test finding it active afterwards knows that creating the
        // leaderboard switched it on.
        populator->GameObject()->SetActive(false);
        return populator;
    }

    std::shared_ptr<UI::UIInteractionLayer> layer =
        std::make_shared<UI::UIInteractionLayer>("DailyScoreChallengeLobby");
};

// Runs with no entries and with three. Entry positions start at 10 for players and 20 for clans,
// well away from the indices 0 to 2, so a row that took its number from the wrong source would be
// noticed.
TEST_F(LeaderboardsTest, TheListsShowNoEntriesOnlyWhenEmptyAndNumberTheirRows) {
    auto* overlay = MakeWith<GUIDailyScoreChallengeOverlayHandler>("Overlay");
    for (const int32_t count : {0, 3}) {
        SCOPED_TRACE(count);
        PlayerLeaderboardEntries players;
        ClanLeaderboardEntries clans;
        for (int32_t i = 0; i < count; ++i) {
            players.push_back(PlayerEntry(10 + i, "p" + std::to_string(i)));
            clans.push_back(std::make_shared<ClanDailyScoreChallengeLeaderboardElement>());
            clans.back()->Position = 20 + i;
        }

        // New components are made in each pass, so the run with three entries cannot inherit flags
        // or rows from the empty one.
        auto* season = MakeWith<PlayerDailyScoreChallengeLeaderboard>("Season");
        season->m_noEntries = Make("SeasonNone");
        season->m_populator = MakePopulator();
        season->CreateSeasonLeaderboard(players, overlay, layer);
        EXPECT_EQ(season->m_noEntries->ActiveSelf(), count == 0);
        EXPECT_TRUE(season->m_populator->GameObject()->ActiveSelf());
        EXPECT_TRUE(season->IsPopulated);
        ASSERT_EQ(season->m_populator->DataList().size(), static_cast<size_t>(count));

        auto* daily = MakeWith<PlayerDailyScoreChallengeLeaderboard>("Daily");
        daily->m_noEntries = Make("DailyNone");
        daily->m_populator = MakePopulator();
        // The daily call takes the entries by pointer, unlike the season and clan calls, so null
        // is a possible input here.
        daily->CreateDailyLeaderboard(&players, overlay, layer);
        EXPECT_EQ(daily->m_noEntries->ActiveSelf(), count == 0);
        // Season and clan lists set this flag after a build. The daily list must leave it false
        // even when its rows were created.
        EXPECT_FALSE(daily->IsPopulated) << "a daily list is rebuilt each time it shows";
        ASSERT_EQ(daily->m_populator->DataList().size(), static_cast<size_t>(count));

        auto* clan = MakeWith<ClanDailyScoreChallengeLeaderboard>("Clan");
        clan->m_noEntries = Make("ClanNone");
        clan->m_populator = MakePopulator();
        clan->CreateLeaderboard(clans, overlay, layer);
        EXPECT_EQ(clan->m_noEntries->ActiveSelf(), count == 0);
        EXPECT_TRUE(clan->IsPopulated);
        // The size is asserted before the loop below, which indexes the three data lists by the
        // entry count.
        ASSERT_EQ(clan->m_populator->DataList().size(), static_cast<size_t>(count));

        for (int32_t i = 0; i < count; ++i) {
            auto seasonRow = std::dynamic_pointer_cast<DailyScoreChallengeSeasonLeaderboardElementData>(
                season->m_populator->DataList()[static_cast<size_t>(i)]);
            ASSERT_NE(seasonRow, nullptr);
            EXPECT_EQ(seasonRow->DataListIndex, i);
            EXPECT_EQ(seasonRow->Position, 10 + i) << "season rows take the entry's position";
            EXPECT_EQ(seasonRow->Layer, layer);
            EXPECT_EQ(seasonRow->Handler.Get(), overlay);
            auto dailyRow = std::dynamic_pointer_cast<DailyScoreChallengeLeaderboardElementData>(
                daily->m_populator->DataList()[static_cast<size_t>(i)]);
            ASSERT_NE(dailyRow, nullptr);
            // Compares shared pointers, so the row has to refer to the very entry that was passed
            // in; an equal copy would fail.
            EXPECT_EQ(dailyRow->Entry, players[static_cast<size_t>(i)]);
            auto clanRow = std::dynamic_pointer_cast<DailyScoreChallengeClanLeaderboardElementData>(
                clan->m_populator->DataList()[static_cast<size_t>(i)]);
            ASSERT_NE(clanRow, nullptr);
            // The clan entries carry 20, 21 and 22, yet the rows must hold 0, 1 and 2.
            EXPECT_EQ(clanRow->Position, i) << "clan rows take their index";
        }
        season->ClearLeaderboard();
        EXPECT_FALSE(season->IsPopulated);
    }
}

// Calls the daily build with parts missing and expects a logged error instead of a crash or a
// half-made list. The populator is never set, so the second call fails too, although its entries
// are valid.
TEST_F(LeaderboardsTest, AFailedDailyBuildIsLoggedAndLeavesTheListAsItWas) {
    TestSupport::ExpectLoggedErrors expected("AQB Daily: message: ");
    auto* daily = MakeWith<PlayerDailyScoreChallengeLeaderboard>("Daily");
    daily->m_noEntries = Make("None");
    daily->CreateDailyLeaderboard(nullptr, nullptr, layer);
    // Both messages are looked for before the second call, so one call has to name the missing
    // entries and the missing populator together.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, " entries is null"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, " m_populator is null"));
    EXPECT_TRUE(daily->m_noEntries->ActiveSelf()) << "nothing changed";
    PlayerLeaderboardEntries none;
    daily->CreateDailyLeaderboard(&none, nullptr, layer);
    EXPECT_TRUE(daily->m_noEntries->ActiveSelf());
    // Two calls give two errors in total, even though the first call had two things missing.
    EXPECT_EQ(expected.Count(), 2u);
}

// Records the requested player and reports completion within the same call, so the operation
// behind an avatar press can be checked without waiting. The callback may be empty and is tested
// before use.
class LeaderboardsProfiles final : public PlayerProfile::IPlayerProfilePopupLauncher {
public:
    Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfile::PlayerProfilePopupRequest request) override {
        shown.push_back(request.PlayerId);
        if (request.OnServerCallsComplete) request.OnServerCallsComplete();
        co_return;
    }
    std::vector<std::string> shown;
};

class SeasonRowTest : public LeaderboardsTest {
protected:
    SeasonRowTest() {
        row = MakeWith<GUIDailyScoreChallengeSeasonLeaderboardElement>("SeasonRow");
        row->m_positionLabel = MakeWith<Engine::Widgets::Label>("Position");
        row->m_nameLabel = MakeWith<Engine::Widgets::Label>("Name");
        row->m_xpLabel = MakeWith<Engine::Widgets::Label>("Xp");
        row->m_background = MakeWith<Engine::Widgets::Sprite>("Background");
        row->m_avatarButton = MakeWith<UI::Button>("Avatar");
        // The five colours all differ, so a row that picks the wrong one for its background or
        // text cannot pass by chance.
        row->m_evenPosition = Engine::Color{0.1f, 0.1f, 0.1f, 1.0f};
        row->m_oddPosition = Engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
        row->m_isPlayerColour = Engine::Color{0.3f, 0.3f, 0.3f, 1.0f};
        row->m_isPlayerTextColour = Engine::Color{0.4f, 0.4f, 0.4f, 1.0f};
        row->m_isNotPlayerTextColour = Engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        DailyScoreChallengeRowServices services;
        services.Locale = std::make_shared<UI::Tests::PlainLocale>();
        services.TournamentConfig = [] { return nullptr; };
        // An entry whose player id is "me" counts as the local player's own row.
        services.LocalPlayerId = [] { return std::string("me"); };
        services.Profiles = profiles;
        row->SetServices(std::move(services));
    }
    // Index and position are separate arguments because the row uses them for different things:
    // the index decides the background, the position is printed. The score is fixed at 1234.
    std::shared_ptr<DailyScoreChallengeSeasonLeaderboardElementData> Data(int32_t index, int32_t position,
                                                                          std::optional<std::string> id) {
        auto data = std::make_shared<DailyScoreChallengeSeasonLeaderboardElementData>();
        data->DataListIndex = index;
        data->Position = position;
        data->Entry = PlayerEntry(position, std::move(id), 1234);
        data->Layer = layer;
        return data;
    }
    GUIDailyScoreChallengeSeasonLeaderboardElement* row = nullptr;
    // Created by its initialiser, before the constructor body hands it to the row's services. The
    // tests read the recorded ids through this same object.
    std::shared_ptr<LeaderboardsProfiles> profiles = std::make_shared<LeaderboardsProfiles>();
};

// Position 4 prints as "5" and position 0 as "1". The second case has an even position but an odd
// index and must get the odd colour, so the index decides. Index 2 is even, but its id is "me", so
// the player colours win while IsEven still reports true.
TEST_F(SeasonRowTest, ARowPrintsPositionPlusOneAndTakesTheColoursOfItsIndexAndPlayer) {
    struct Case {
        int32_t index;
        int32_t position;
        std::string id;
        std::string printed;
        Engine::Color background;
        Engine::Color text;
    };
    for (const Case& c : {Case{0, 4, "other", "5", row->m_evenPosition, row->m_isNotPlayerTextColour},
                          Case{1, 0, "other", "1", row->m_oddPosition, row->m_isNotPlayerTextColour},
                          Case{2, 7, "me", "8", row->m_isPlayerColour, row->m_isPlayerTextColour}}) {
        SCOPED_TRACE(c.index);
        // The same row is refreshed for each case, as happens when a list reuses rows, so values
        // from the previous case must be overwritten.
        row->Refresh(Data(c.index, c.position, c.id));
        EXPECT_EQ(row->m_positionLabel->Text(), c.printed);
        EXPECT_EQ(row->m_xpLabel->Text(), "1234");
        EXPECT_EQ(row->m_nameLabel->Text(), "name of " + c.id);
        EXPECT_EQ(row->m_background->Color(), c.background);
        EXPECT_EQ(row->m_positionLabel->Color(), c.text);
        EXPECT_EQ(row->m_nameLabel->Color(), c.text);
        EXPECT_EQ(row->IsEven(), c.index % 2 == 0);
    }
}

// A press must return an operation in both cases, never null. Without a player it is already
// finished and no profile is requested.
TEST_F(SeasonRowTest, AnAvatarPressWithoutAPlayerFinishesAtOnceAndWithOneOpensTheProfile) {
    row->Refresh(Data(0, 0, std::nullopt));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Player not loaded"));
    std::shared_ptr<UI::UIOperation> none = row->OnAvatarPressed();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->HasFinished()) << "an operation left open would block the lobby's layer";
    EXPECT_TRUE(profiles->shown.empty());

    // The same row now gets a player, so the earlier refresh without one must not linger.
    row->Refresh(Data(0, 0, std::string("p-9")));
    std::shared_ptr<UI::UIOperation> opened = row->OnAvatarPressed();
    // Comparing the whole list also shows that one press sends exactly one request.
    EXPECT_EQ(profiles->shown, std::vector<std::string>{"p-9"});
    EXPECT_TRUE(opened->HasFinished());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
