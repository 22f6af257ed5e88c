/*
 * Checks the path from server entries to the boards on screen: entries become padded rows, a board
 * finds the local player's row among them, and the lobby view shows one board at a time and
 * initialises each on first use. A fake player provider supplies the local id "me", which the
 * entry builder gives to its second entry. That shared id is what makes the expected player
 * positions work out, so the two must change together.
 */
#include "events/content/jetpack_run/JetpackRunLeaderboardLobby.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "player/account/BackendPlayerController.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Events::JetpackRun::Testing {
namespace {

using JetpackRunLeaderboardLobbyTestsEntry = GameServer::Common::Models::Events::JetpackRun::JetpackRunLeaderboardEntry;
using Content::Leaderboards::LeaderboardBase;
using Content::Leaderboards::LeaderboardElementData;

// HasPlayer stays true even after a test empties the optional, so the case without a server record
// rests on Player() alone.
class JetpackRunLeaderboardLobbyTestsPlayer final : public Player::BackendPlayers::IBackendPlayerProvider {
public:
    JetpackRunLeaderboardLobbyTestsPlayer() {
        player.emplace();
        player->PlayerId = "me";
    }
    bool HasPlayer() const override { return true; }
    const std::optional<Player::BackendPlayers::GameServerPlayer>& Player() const override { return player; }
    std::optional<Player::BackendPlayers::GameServerPlayer> player;
};

// Each value is derived from the index so that a swapped row or field shows up: index 2 gives id
// "p2", score 98, level 4 and name "Pet2". The id "me" goes to index 1, so a count below 2 yields
// no local player.
std::vector<JetpackRunLeaderboardLobbyTestsEntry> JetpackRunLeaderboardLobbyTestsEntries(int32_t count) {
    std::vector<JetpackRunLeaderboardLobbyTestsEntry> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto& entry = entries[static_cast<size_t>(i)];
        entry.SetPlayerId(i == 1 ? "me" : "p" + std::to_string(i));
        entry.Score = 100 - i;
        entry.HatchlingLevel = i + 2;
        entry.HatchlingName = "Pet" + std::to_string(i);
    }
    return entries;
}

TEST(JetpackRunLeaderboardRowsTest, BoardsEndWithFillerRowsUpToTheVisibleCount) {
    struct Case {
        int32_t entries;
        size_t rows;
    };
    // The expected sizes fit the larger of 6 and entries + 1: 2 entries are padded to 6 rows,
    // while 6 entries still gain one filler and make 7.
    for (const Case c : {Case{2, 6}, Case{0, 6}, Case{10, 11}, Case{6, 7}}) {
        auto rows = JetpackRunLeaderboardRows::PopulateData(JetpackRunLeaderboardLobbyTestsEntries(c.entries));
        ASSERT_EQ(rows.size(), c.rows) << c.entries;
        for (int32_t i = 0; i < static_cast<int32_t>(rows.size()); ++i) {
            const auto& row = rows[static_cast<size_t>(i)];
            // Real rows count their position from 1, so the 0 expected below sets a filler apart
            // from the first place.
            if (i < c.entries) {
                EXPECT_EQ(row.Position, i + 1);
                EXPECT_EQ(row.Name, "Pet" + std::to_string(i)) << "the pet's name, not the player's";
                EXPECT_EQ(row.Score, 100 - i);
                EXPECT_EQ(row.HatchlingLevel, i + 2);
            } else {
                EXPECT_EQ(row.PlayerId, "") << c.entries << " filler " << i;
                EXPECT_EQ(row.Position, 0);
                EXPECT_EQ(row.Name, "");
            }
        }
    }
}

// Wires the two boards of the lobby view and nothing else.
struct JetpackRunLeaderboardLobbyTestsBoards {
    LeaderboardBase* local;
    LeaderboardBase* global;
    // Both boards have the same field type, so here the name has to decide; whatever is not
    // "localLeaderboard" gets the global board.
    void operator()(const char* name, Engine::Ref<LeaderboardBase>& field) {
        field = std::string(name) == "localLeaderboard" ? local : global;
    }
    // Takes the view's remaining fields and leaves them untouched. For a board field the
    // non-template overload above is the better match.
    template <class T>
    void operator()(const char*, T&) {}
};

class JetpackRunLeaderboardLobbyTest : public EngineTests::EngineTest {
protected:
    JetpackRunLeaderboardLobbyTest() {
        ::ServiceLocator<Player::BackendPlayers::IBackendPlayerProvider>::SetService(player);
    }
    ~JetpackRunLeaderboardLobbyTest() override {
        ::ServiceLocator<Player::BackendPlayers::IBackendPlayerProvider>::SetService(nullptr);
    }
    // Builds a board with its scroll view on a separate object and wires the two together. Views
    // are appended in call order, so views[0] belongs to the first board a test makes.
    LeaderboardBase* MakeBoard(const std::string& name) {
        auto* board = MakeWith<LeaderboardBase>(name);
        auto* view = Make(name + "View")->AddComponent<Engine::Widgets::ScrollView>();
        struct {
            Engine::Widgets::ScrollView* view;
            void operator()(const char*, Engine::Ref<Engine::Widgets::ScrollView>& field) { field = view; }
            // The board's object and float fields must be accepted for SceneFields to compile, but
            // they keep their defaults.
            void operator()(const char*, Engine::Ref<Engine::GameObject>&) {}
            void operator()(const char*, float&) {}
        } wire{view};
        LeaderboardBase::SceneFields(wire, *board);
        views.push_back(view);
        return board;
    }

    std::shared_ptr<JetpackRunLeaderboardLobbyTestsPlayer> player =
        std::make_shared<JetpackRunLeaderboardLobbyTestsPlayer>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Lobby");
    std::vector<Engine::Widgets::ScrollView*> views;
};

TEST_F(JetpackRunLeaderboardLobbyTest, ABoardRemembersTheLocalRowAndHandsItsLayerToTheScrollView) {
    LeaderboardBase* board = MakeBoard("Board");
    auto rows = JetpackRunLeaderboardRows::PopulateData(JetpackRunLeaderboardLobbyTestsEntries(3));
    // Index 1 already holds "me", so two rows now match.
    rows[2].PlayerId = "me";  // the last matching row wins
    board->Init(layer, rows);
    EXPECT_TRUE(board->IsInitialized());
    // This is the zero-based index into the rows, not the displayed position, which is 3 for the
    // same row.
    EXPECT_EQ(board->PlayerPosition(), std::optional<int32_t>(2));
    EXPECT_EQ(views[0]->InteractionLayer(), layer);

    board->ScrollToElement(2, false);
    // The test itself adds no SpringPanel, so the one found here, with the board's own strength,
    // has to come from the code being exercised.
    auto* spring = views[0]->GameObject()->GetComponent<Engine::Widgets::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->Strength(), LeaderboardBase::SpringStrength);
    EXPECT_EQ(board->OldTargetPosition().y, 0.0f);

    // The same rows still contain "me" twice, so an empty result can only come from the missing
    // player record.
    player->player.reset();
    LeaderboardBase* anonymous = MakeBoard("Anonymous");
    anonymous->Init(layer, rows);
    EXPECT_FALSE(anonymous->PlayerPosition().has_value()) << "no server record, no local row";
}

TEST_F(JetpackRunLeaderboardLobbyTest, EachTabShowsItsBoardAndInitialisesItOnce) {
    auto* view = MakeWith<JetpackRunEventView>("Lobby");
    LeaderboardBase* local = MakeBoard("Local");
    LeaderboardBase* global = MakeBoard("Global");
    JetpackRunLeaderboardLobbyTestsBoards wire{local, global};
    JetpackRunEventView::SceneFields(wire, *view);
    // Selecting a tab initialises its board, and a board's Init takes a layer, so the layer is set
    // before the first selection.
    view->SetLayer(layer);

    auto first = JetpackRunLeaderboardRows::PopulateData(JetpackRunLeaderboardLobbyTestsEntries(3));
    view->SelectLocalLeaderboard(first);
    EXPECT_TRUE(local->IsInitialized());
    EXPECT_EQ(local->PlayerPosition(), std::optional<int32_t>(1));
    EXPECT_TRUE(local->GameObject()->ActiveSelf());
    EXPECT_FALSE(global->GameObject()->ActiveSelf());
    // The global board is active only once its tab is chosen, and until then it must not be
    // initialised either.
    EXPECT_FALSE(global->IsInitialized());

    view->SelectGlobalLeaderboard(first);
    EXPECT_TRUE(global->GameObject()->ActiveSelf());
    EXPECT_FALSE(local->GameObject()->ActiveSelf());

    // No entries means filler rows only, without "me". Had the local board taken these rows, its
    // player position would be empty; the 1 from the first selection shows that it did not.
    auto second = JetpackRunLeaderboardRows::PopulateData(JetpackRunLeaderboardLobbyTestsEntries(0));
    view->SelectLocalLeaderboard(second);
    EXPECT_EQ(local->PlayerPosition(), std::optional<int32_t>(1)) << "the board took its rows only once";
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun::Testing
