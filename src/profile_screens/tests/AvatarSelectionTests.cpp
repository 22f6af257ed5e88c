/*
 * Checks the avatar choice in three layers: the free functions for reward identifiers and
 * chapters, AvatarSelection with its marker, and the popup that feeds it. Lambdas stand in for the
 * services; they return fixed values or record their calls in vectors that the tests compare
 * afterwards. The last test goes through the service locator instead and empties it again at the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "profile_screens/profile_setup/AvatarSelection.h"
#include "profile_screens/profile_setup/GUIAvatarSelectionPopup.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;

// The cast gives null for a row of another type, so the tests use it only where they expect an
// icon row.
std::shared_ptr<ChapterIconsRowElementData> Row(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& row) {
    return std::dynamic_pointer_cast<ChapterIconsRowElementData>(row);
}

// A text that merely starts with digits, such as "12x", counts as no number. The result is sorted,
// while the skipped texts are reported in input order.
TEST(AvatarSelectionRulesTest, RewardIdentifiersAreSortedAndANonNumberIsSkippedWithOneReport) {
    std::vector<std::string> skipped;
    const auto ids = ParseAvatarRewardIds({"5003", "5001", "abc", "5002", "", "5000", "12x", "5004"},
                                          [&](const std::string& id) { skipped.push_back(id); });
    EXPECT_EQ(ids, (std::vector<int32_t>{5000, 5001, 5002, 5003, 5004}));
    EXPECT_EQ(skipped, (std::vector<std::string>{"abc", "", "12x"}));
}

// The chapters end at levels 10, 20, 30 and 40, each end included. Level 10 therefore still gives
// index 0, and level 25 passes 10 and 20 and is first reached by 30, index 2.
TEST(AvatarSelectionRulesTest, LatestChapterIsTheFirstThatReachesTheLastUnlockedLevel) {
    const std::vector<int32_t> levels{10, 10, 10, 10};
    EXPECT_EQ(LatestChapterIndex(levels, 0), 0);
    EXPECT_EQ(LatestChapterIndex(levels, 10), 0);
    EXPECT_EQ(LatestChapterIndex(levels, 25), 2);
    EXPECT_EQ(LatestChapterIndex(levels, 41), 4);  // beyond every chapter: the chapter count
}

// The choice starts at avatar 3, and 5001 is the one avatar reported as purchased, so 5000 serves
// as a special avatar the player lacks.
class AvatarSelectionTest : public ::testing::Test {
protected:
    AvatarSelectionTest() {
        marker = Engine::GameObject::Create("marker");
        iconA = Engine::GameObject::Create("a")->Transform();
        iconB = Engine::GameObject::Create("b")->Transform();
        AvatarSelection::Services services;
        services.HasPurchasedAvatar = [this](int32_t id) { return id == owned; };
        services.Advise = [this](const std::string& key, float seconds) { advice.emplace_back(key, seconds); };
        services.AvatarChanged = [this](int32_t id, int32_t previous) { changes.emplace_back(id, previous); };
        selection = std::make_unique<AvatarSelection>(3, marker, std::move(services));
    }

    // Declared first, so it exists before the constructor body creates the scene objects and is
    // destroyed after the selection.
    Engine::EngineLoop loop;
    Engine::GameObject* marker = nullptr;
    Engine::Transform* iconA = nullptr;
    Engine::Transform* iconB = nullptr;
    int32_t owned = 5001;
    std::vector<std::pair<std::string, float>> advice;
    std::vector<std::pair<int32_t, int32_t>> changes;
    std::unique_ptr<AvatarSelection> selection;
};

TEST_F(AvatarSelectionTest, FiveSpecialAvatarsGiveThreeRowsAndChaptersUnlockUpToTheLatest) {
    const auto rows = selection->BuildRows({5000, 5001, 5002, 5003, 5004}, 60, 2, nullptr);
    // Five special avatars at four to a row fill two rows, and one more without icons follows
    // them. The 60 asked for yields only 51 chapter rows, whereas the 4 asked for at the end
    // yields 4. ASSERT stops the test here if the count is wrong, before the rows are indexed.
    ASSERT_EQ(rows.size(), 3u + 51u);
    EXPECT_EQ(Row(rows[0])->VisibleIcons, 4);
    EXPECT_EQ(*Row(rows[0])->AnimatedAvatarIds, (std::vector<int32_t>{5000, 5001, 5002, 5003}));
    EXPECT_FALSE(Row(rows[0])->Locked);
    EXPECT_EQ(Row(rows[1])->VisibleIcons, 1);
    // The list always has four entries; places beyond the visible icon are padded with 1.
    EXPECT_EQ(*Row(rows[1])->AnimatedAvatarIds, (std::vector<int32_t>{5004, 1, 1, 1}));
    EXPECT_EQ(Row(rows[2])->VisibleIcons, 0);
    EXPECT_TRUE(Row(rows[2])->Locked);
    for (int32_t i = 0; i < 51; ++i) {
        auto row = Row(rows[3 + static_cast<size_t>(i)]);
        EXPECT_FALSE(row->AnimatedAvatarIds.has_value());
        EXPECT_EQ(row->DataListIndex, i);
        EXPECT_EQ(row->IconStartIndex, 4 * i);
        // The latest chapter passed in is 2, so rows 0 to 2 are open and row 3 is the first locked
        // one.
        EXPECT_EQ(row->Locked, i > 2) << i;
    }
    EXPECT_EQ(selection->BuildRows({}, 4, 9, nullptr).size(), 4u);  // no special section
}

TEST_F(AvatarSelectionTest, AnUnownedSpecialAvatarKeepsTheMarkerAndExplains) {
    // Avatar 7 is accepted although HasPurchasedAvatar would deny it: ownership matters for the
    // special avatars, not for this one.
    selection->OnAvatarSelected(7, iconA);
    EXPECT_EQ(marker->Transform()->Parent(), iconA);
    selection->OnAvatarSelected(5000, iconB);
    EXPECT_EQ(selection->SelectedAvatarId(), 7);
    EXPECT_EQ(marker->Transform()->Parent(), iconA);
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0], (std::pair<std::string, float>{"Unique-Avatar-Find", 2.0f}));

    selection->OnAvatarSelected(5001, iconB);  // owned
    EXPECT_EQ(selection->SelectedAvatarId(), 5001);
    EXPECT_EQ(marker->Transform()->Parent(), iconB);
    EXPECT_TRUE(marker->ActiveSelf());
}

// The marker sits on an icon object, but the choice is kept as an avatar id. Refreshing iconA with
// 11 must hide the marker, and 7 must still be recognised when iconB shows it.
TEST_F(AvatarSelectionTest, AReusedIconDropsTheMarkerAndTheChoiceFindsItAgain) {
    selection->OnAvatarSelected(7, iconA);
    EXPECT_FALSE(selection->OnIconRefresh(11, iconA));  // scrolled away: iconA shows another avatar
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_TRUE(selection->OnIconRefresh(7, iconB));  // back in view on another pooled icon
}

TEST_F(AvatarSelectionTest, OkAnnouncesTheChoiceAndBackTheInitialAvatar) {
    selection->OnAvatarSelected(7, iconA);
    selection->Confirm();
    selection->Abandon();
    // Each pair is the announced avatar and the previous one. Confirm gives 7 after 3; Abandon
    // gives 3 after 3, so confirming did not move the initial avatar.
    EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}, {3, 3}}));
}

TEST(AvatarSelectionPopupTest, ABadRewardIdentifierIsLoggedOnceAndTheRestListed) {
    Engine::EngineLoop loop;
    auto* popup = Engine::GameObject::Create("popup")->AddComponent<GUIAvatarSelectionPopup>();
    std::vector<std::string> lines;
    GUIAvatarSelectionPopup::Services services;
    services.PlayerAvatarId = [] { return 4; };
    services.AvatarRewardIdentifiers = [] { return std::vector<std::string>{"5001", "abc"}; };
    services.LevelsPerChapter = [] { return std::vector<int32_t>{10, 10, 10}; };
    services.LastUnlockedLevel = [] { return 15; };
    services.HasPurchasedAvatar = [](int32_t) { return false; };
    services.Advise = [](const std::string&, float) {};
    services.Log = [&](const std::string& line) { lines.push_back(line); };
    popup->SetServices(std::move(services));
    const auto rows = popup->BuildRows();
    // The one valid identifier makes one icon row plus the row without icons, followed by three
    // chapter rows.
    EXPECT_EQ(rows.size(), 2u + 3u);
    // Level 15 lies beyond the first chapter's end at 10 and within the second's at 20, hence
    // index 1.
    EXPECT_EQ(popup->LatestChapter(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"abc\""), std::string::npos);
    EXPECT_EQ(popup->Selection()->InitialAvatarId(), 4);
}

// Value hands out the shared object itself, so a change made through the provider shows up in the
// test's own data.
class OneRewardData final
    : public Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData> {
public:
    std::shared_ptr<Rewards::Screens::PersistentRewardData> Value() const override { return data; }
    std::shared_ptr<Rewards::Screens::PersistentRewardData> data =
        std::make_shared<Rewards::Screens::PersistentRewardData>();
};

TEST(AvatarSelectionPopupTest, OpeningClearsTheSavedNewAvatarMark) {
    Engine::EngineLoop loop;
    using Provider = Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>;
    auto saved = std::make_shared<OneRewardData>();
    saved->data->HasUnseenRewardedAvatars = true;
    ::ServiceLocator<Provider>::SetService(saved);
    auto* popup = Engine::GameObject::Create("popup")->AddComponent<GUIAvatarSelectionPopup>();
    popup->ClearAvatarNotification();
    // EXPECT lets the test go on after a failure, so the locator is emptied in any case; ASSERT
    // would return first and leave this provider to later tests.
    EXPECT_FALSE(saved->data->HasUnseenRewardedAvatars);
    ::ServiceLocator<Provider>::SetService(nullptr);
}

}  // namespace
