// The loot info table: which row is focused, the badges, the jackpot decorations, dimming a won
// reward by identity, and the return to the focused row after a drag.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flock/tests/FlockTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/LootInfoTable.h"

namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable {
namespace {

// Records what the presenter asks for instead of drawing it. Badges keep the latest value for each
// row, while centring and picks are appended, so a test can also see repeated or unwanted calls.
struct LootInfoTableTestsView final : ILootInfoTableView {
    void AddRow(int32_t floor, const std::vector<FloorRewardVisualData>& cards) override {
        rows.push_back(floor);
        cardCounts.push_back(cards.size());
    }
    void PlaceTopDecoration(int32_t rowIndex) override { topDecoration = rowIndex; }
    void RestyleRow(int32_t rowIndex, bool focused, const std::string& badgeSprite) override {
        badges[rowIndex] = badgeSprite;
        // An unfocused restyle does not clear the stored row, so a test has to reset focusedRow
        // before it can trust a new value.
        if (focused) focusedRow = rowIndex;
    }
    void CenterOnRow(int32_t rowIndex) override { centred.push_back(rowIndex); }
    void SetJackpotDecorationsShown(bool shown) override { decorations = shown; }
    void SetCardPicked(int32_t rowIndex, int32_t cardIndex) override { picked.push_back({rowIndex, cardIndex}); }
    std::vector<int32_t> rows, centred;
    std::vector<size_t> cardCounts;
    // Optional, so that "never called" can be told from a call with row 0.
    std::optional<int32_t> topDecoration, focusedRow;
    std::map<int32_t, std::string> badges;
    // Starts true, so a false value proves that the presenter switched the decorations off.
    bool decorations = true;
    std::vector<std::pair<int32_t, int32_t>> picked;
};

// Each call returns a distinct object. Gems(5) and another Gems(5) are equal in content but are
// not the same reward.
Rewards::RewardPtr Gems(int32_t amount) {
    return std::make_shared<Rewards::BaseReward>(GameServer::Common::Models::Rewards::RewardType::HardCurrency, amount,
                                                 "", "", "");
}

class LootInfoTableTest : public ::testing::Test {
protected:
    // Init reads the infos before they are moved into the fixture. Swapping the two lines would
    // hand the presenter an emptied vector.
    void Build(std::vector<FloorRewardInfo> infos) {
        table.Init(infos);
        m_infos = std::move(infos);
    }
    FloorRewardInfo Floor(int32_t floor, std::vector<Rewards::RewardPtr> rewards) {
        FloorRewardInfo info{floor, {}};
        // Every reward gets tier 1, since these tests look at rows and identity and not at rarity.
        for (auto& reward : rewards) info.RewardTierPairs.push_back({reward, 1, nullptr});
        return info;
    }
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<LootInfoTableTestsView> view = std::make_shared<LootInfoTableTestsView>();
    // Built from view and bus, so it has to be declared after them: members are initialised in
    // declaration order.
    LootInfoTablePresenter table{view, bus};
    Rewards::RewardPtr shared = Gems(5);
    std::vector<FloorRewardInfo> m_infos;
};

TEST_F(LootInfoTableTest, FocusBadgesAndDecorationsFollowTheFloor) {
    Build({Floor(5, {Gems(1)}), Floor(10, {Gems(2)}), Floor(15, {Gems(3)})});
    EXPECT_EQ(view->topDecoration, 0);
    struct Case {
        int32_t floor, focused;
        std::vector<std::string> badges;
        bool decorations;
    };
    // Floor 15 equals the last row, which makes that row current and shows the decorations. Floor
    // 20 has no row at or above it, so every badge is "passed" while row 2 stays focused.
    const std::vector<Case> cases = {
        {3, 0, {BADGE_AHEAD, BADGE_AHEAD, BADGE_AHEAD}, false},
        {5, 0, {BADGE_CURRENT, BADGE_AHEAD, BADGE_AHEAD}, true},
        {6, 1, {BADGE_PASSED, BADGE_AHEAD, BADGE_AHEAD}, false},
        {15, 2, {BADGE_PASSED, BADGE_PASSED, BADGE_CURRENT}, true},
        // Above the highest row the last row keeps the focus.
        {20, 2, {BADGE_PASSED, BADGE_PASSED, BADGE_PASSED}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        // Cleared for each case, so that a focus left over from the previous case cannot satisfy
        // the check.
        view->focusedRow.reset();
        table.UpdateFloorStates(c.floor);
        EXPECT_EQ(view->focusedRow, c.focused);
        EXPECT_EQ(view->centred.back(), c.focused);
        EXPECT_EQ((std::vector<std::string>{view->badges[0], view->badges[1], view->badges[2]}), c.badges);
        EXPECT_EQ(view->decorations, c.decorations);
    }
}

TEST_F(LootInfoTableTest, AWonRewardIsDimmedOnItsFloorOnlyAndByIdentity) {
    // The shared reward sits at index 0 on floor 5 and at index 1 on floor 10. A match that
    // ignored the floor would also pick row 0, and a match by content would pick the wrong Gems(5)
    // card.
    Build({Floor(5, {shared, Gems(5)}), Floor(10, {Gems(5), shared})});
    bus->Send(ToFFloorRewardPickedArgs{{Gems(5), 10}});  // equal, not the same object
    EXPECT_TRUE(view->picked.empty());
    bus->Send(ToFFloorRewardPickedArgs{{shared, 10}});
    // Row 1, card 1: the shared reward on floor 10. The presenter's own card data has to agree
    // with what the view was told.
    EXPECT_EQ(view->picked, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    EXPECT_FALSE(table.RowCards(0)[0].Picked);
    EXPECT_TRUE(table.RowCards(1)[1].Picked);
}

TEST_F(LootInfoTableTest, ReturnsToTheFocusedRowFiveSecondsAfterADrag) {
    Build({Floor(5, {Gems(1)}), Floor(10, {Gems(2)})});
    table.UpdateFloorStates(3);
    // UpdateFloorStates centres the focused row itself. Clearing that entry leaves only the
    // centring caused by the timer.
    view->centred.clear();
    table.OnScrollDragStarted();
    table.OnScrollDragFinished();
    table.Update(4.0f);
    // One second of the first wait is still left here. Without the cancel, the 2 s below would
    // bring the total to 6 s and trigger the return.
    table.OnScrollDragStarted();  // a new drag cancels the pending return
    table.Update(2.0f);
    EXPECT_TRUE(view->centred.empty());
    table.OnScrollDragFinished();
    // The wait starts afresh when the second drag ends: nothing happens at 4.9 s, and the further
    // 0.1 s completes the five seconds.
    table.Update(4.9f);
    EXPECT_TRUE(view->centred.empty());
    table.Update(0.1f);
    EXPECT_EQ(view->centred, std::vector<int32_t>{0});
    // The return fires once per drag. A timer that was not cleared would centre the row again
    // here.
    table.Update(10.0f);
    EXPECT_EQ(view->centred.size(), 1u);
}

TEST_F(LootInfoTableTest, RowsHoldAtMostFourRewardsAndAnEmptyListHasNone) {
    {
        // The error is expected only while this block runs, so the empty table below is built
        // outside the expectation.
        TestSupport::ExpectLoggedErrors expected("Can at most be 4");
        Build({Floor(5, {Gems(1), Gems(2), Gems(3), Gems(4), Gems(5)})});
    }
    // Five rewards went in and four cards came out. The row itself is kept and only the surplus
    // reward is dropped.
    EXPECT_EQ(view->cardCounts, std::vector<size_t>{4});

    // With no rows there is nothing to focus, so UpdateFloorStates must neither centre nor index a
    // row. The decorations are still switched off.
    auto emptyView = std::make_shared<LootInfoTableTestsView>();
    LootInfoTablePresenter empty(emptyView, bus);
    empty.Init({});
    empty.UpdateFloorStates(3);
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_FALSE(emptyView->topDecoration);
    EXPECT_TRUE(emptyView->centred.empty());
    EXPECT_FALSE(emptyView->decorations);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable
