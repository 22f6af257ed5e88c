// The loot info table built from its shipped templates: rows and cards under their grids, the
// badges and scales by focus, the looks by reward type, a won reward dimmed on its own floor only,
// and the return to the focused row on game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/tests/FlockTestSupport.h"
#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardType.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"

namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable {
namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Each call makes a new object, so two rewards of the same type match in content but differ in
// identity. The tests below depend on that difference.
Rewards::RewardPtr LootInfoTableComponentsTestsReward(RewardType type) {
    return std::make_shared<Rewards::BaseReward>(type, 5, "", "", "");
}

// False both for a reference that was never set and for a sprite whose object is inactive. A true
// result therefore proves that the template wired the sprite and that the card switched it on.
bool Shown(const Engine::Ref<Engine::Widgets::Sprite>& sprite) {
    return sprite.Get() != nullptr && sprite->GameObject()->ActiveSelf();
}

class LootInfoTableComponentTest : public EngineTests::EngineTest {
protected:
    // The component types are registered before the template is instantiated, because the template
    // can only build components that are known by then. A failed load leaves table null. Fatal
    // assertions cannot be used in a constructor, so each test begins with its own ASSERT_NE.
    LootInfoTableComponentTest() {
        Engine::RegisterUiComponents();
        RegisterTowerOfFortuneSceneComponents();
        table = Engine::Templates::InstantiateComponent<GUILootInfoTable>("UI/TowerOfFortune/LootInfoTable");
    }
    // Rows for floors 5, 10 and 15; floor 10 holds a jackpot and the shared gem reward.
    void Build() {
        // Cards keep the order of these pairs, and the tests address them by index. The shared
        // reward is card 1 in both row 0 and row 1. The jackpot is card 0 of row 1, the pearl card
        // 2 of row 1, and the egg shards card 0 of row 2.
        std::vector<FloorRewardInfo> infos(3);
        infos[0].Floor = 5;
        infos[0].RewardTierPairs = {{LootInfoTableComponentsTestsReward(RewardType::HardCurrency), 1, nullptr},
                                    {shared, 2, nullptr}};
        infos[1].Floor = 10;
        infos[1].RewardTierPairs = {{LootInfoTableComponentsTestsReward(RewardType::Jackpot), 6, nullptr},
                                    {shared, 2, nullptr},
                                    {LootInfoTableComponentsTestsReward(RewardType::BlackPearl), 3, nullptr}};
        infos[2].Floor = 15;
        infos[2].RewardTierPairs = {{LootInfoTableComponentsTestsReward(RewardType::JackpotEggShards), 4, nullptr}};
        // The services are left at their defaults here. The test that needs an event-hat check
        // calls Init itself.
        table->Init(infos, {}, bus);
    }
    std::string Badge(int row) const { return table->Rows()[row]->m_indicatorSprite->SpriteName(); }

    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    // One object placed on two floors, so a pick has to be matched by floor as well as by reward.
    Rewards::RewardPtr shared = LootInfoTableComponentsTestsReward(RewardType::HardCurrency);
    GUILootInfoTable* table = nullptr;
};

TEST_F(LootInfoTableComponentTest, RowsFocusAndBadgesFollowTheFloor) {
    ASSERT_NE(table, nullptr);
    Build();
    ASSERT_EQ(table->Rows().size(), 3u);
    EXPECT_EQ(table->Rows()[1]->Cards().size(), 3u);
    EXPECT_EQ(table->Rows()[1]->m_floorLabel->Text(), "10");
    EXPECT_EQ(table->m_gridTopDecoration->Parent(), table->Rows()[0]->Transform()) << "top decoration on row 0";

    // The focused row is the first one whose floor is not below the given floor. Floor 6 lies past
    // row 0 (floor 5) and focuses row 1 (floor 10), which still carries the "ahead" badge because
    // it has not been reached. Decorations show only when the floor equals a row's floor, as 5
    // does.
    struct Case {
        int32_t floor;
        int focused;
        std::vector<std::string> badges;
        bool decorations;
    };
    // The cases run in order on one table. The step from floor 5 to floor 6 therefore also checks
    // that row 0 shrinks back after losing the focus.
    for (const Case& c : {Case{3, 0, {BADGE_AHEAD, BADGE_AHEAD, BADGE_AHEAD}, false},
                          Case{5, 0, {BADGE_CURRENT, BADGE_AHEAD, BADGE_AHEAD}, true},
                          Case{6, 1, {BADGE_PASSED, BADGE_AHEAD, BADGE_AHEAD}, false}}) {
        SCOPED_TRACE(c.floor);
        table->UpdateFloorStates(c.floor);
        loop.RunFrames(40, kFrame);  // past the 0.5 s scale animations
        EXPECT_EQ(table->CenteredRow(), table->Rows()[c.focused]);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(Badge(row), c.badges[row]) << row;
            GUIInfoTableElement* element = table->Rows()[row];
            const bool focused = row == c.focused;
            // Cell width grows by the same factor as the cards, 60 * 1.5 = 90, so enlarged cards
            // keep their spacing. Width is compared exactly, while the animated scales get a small
            // tolerance.
            EXPECT_EQ(element->m_grid->CellWidth(), focused ? 90.0f : 60.0f) << row;
            EXPECT_NEAR(element->m_floorIndicator->LocalScale().x, focused ? 1.5f : 1.0f, 1e-3f) << row;
            EXPECT_NEAR(element->Cards()[0]->Transform()->LocalScale().x, focused ? 1.5f : 1.0f, 1e-3f) << row;
        }
        EXPECT_EQ(table->m_jackpotItemsDecoration[0]->ActiveSelf(), c.decorations);
    }
}

TEST_F(LootInfoTableComponentTest, CardsLookByRewardTypeAndAWinDimsOnlyItsFloor) {
    ASSERT_NE(table, nullptr);
    Build();
    // Taken from the row and pair order in Build. gems and sameOn10 show the same reward object,
    // on floors 5 and 10.
    GUILootInfoRarityVisual* gems = table->Rows()[0]->Cards()[1];
    GUILootInfoRarityVisual* jackpot = table->Rows()[1]->Cards()[0];
    GUILootInfoRarityVisual* sameOn10 = table->Rows()[1]->Cards()[1];
    GUILootInfoRarityVisual* pearl = table->Rows()[1]->Cards()[2];
    GUILootInfoRarityVisual* shard = table->Rows()[2]->Cards()[0];

    EXPECT_TRUE(Shown(jackpot->m_jackpotEggSprite));
    // A jackpot shows its egg in place of the ordinary card face, whereas the pearl below is drawn
    // together with the card sprite.
    EXPECT_FALSE(Shown(jackpot->m_cardSprite));
    EXPECT_FALSE(Shown(jackpot->m_cardColoredBackground));
    EXPECT_TRUE(Shown(pearl->m_blackPearlSprite));
    EXPECT_TRUE(Shown(pearl->m_cardSprite));
    EXPECT_TRUE(Shown(shard->m_jackpotEggShardSprite));
    EXPECT_FALSE(Shown(gems->m_jackpotEggSprite));
    EXPECT_FALSE(Shown(gems->m_blackPearlSprite));

    // Read before the pick, since the dimmed colour is checked relative to it. It also serves as
    // the expected colour of the floor 5 card, which has the same reward and tier and so starts
    // out looking the same.
    const Engine::Color before = sameOn10->m_cardSprite->Color();
    // No frame runs between this and the checks, so the card has to change while the event is
    // being sent.
    bus->Send(ToFFloorRewardPickedArgs{{shared, 10}});
    EXPECT_TRUE(Shown(sameOn10->m_pickedSprite));
    // Dimming halves the colour channel and leaves alpha alone, so a won card turns darker, not
    // transparent.
    EXPECT_NEAR(sameOn10->m_cardSprite->Color().r, before.r * 0.5f, 1e-4f);
    EXPECT_EQ(sameOn10->m_cardSprite->Color().a, before.a);
    EXPECT_FALSE(Shown(gems->m_pickedSprite)) << "the same reward on floor 5 stays";
    EXPECT_EQ(gems->m_cardSprite->Color(), before);
}

TEST_F(LootInfoTableComponentTest, AfterADragTheTableReturnsOnGameTime) {
    ASSERT_NE(table, nullptr);
    Build();
    // Floor 6 focuses row 1. Centring on row 2 afterwards moves the view without moving the focus,
    // which gives the return a different row to go back to.
    table->UpdateFloorStates(6);
    table->CenterOnRow(2);  // where the player scrolled to
    table->Presenter()->OnScrollDragStarted();
    table->Presenter()->OnScrollDragFinished();
    // 4.8 s is just short of the five-second wait, and the 0.4 s below brings the total to 5.2 s.
    // The margin of 0.2 s on either side absorbs the rounding to whole frames.
    loop.RunFrames(static_cast<int>(4.8 / kFrame), kFrame);
    EXPECT_EQ(table->CenteredRow(), table->Rows()[2]);
    loop.RunFrames(static_cast<int>(0.4 / kFrame), kFrame);
    EXPECT_EQ(table->CenteredRow(), table->Rows()[1]);
}

// Feathers that also implement the sprite-name interface. A plain BaseReward of type Feathers
// lacks it, so the two cards in the next test differ only in whether a sprite name can be asked
// for.
struct NamedFeathers final : Rewards::BaseReward, Rewards::IGenericRewardSpriteType {
    NamedFeathers() : BaseReward(RewardType::Feathers, 10, "", "", "") {}
    std::string SpriteName() const override { return "Feather_red"; }
};

TEST_F(LootInfoTableComponentTest, FeathersTakeTheRewardsSpriteAndOnlyAnEventHatIsMarked) {
    ASSERT_NE(table, nullptr);
    // Both hats have identical contents, so only their addresses tell them apart.
    Rewards::RewardPtr eventHat = LootInfoTableComponentsTestsReward(RewardType::Costume);
    Rewards::RewardPtr plainHat = LootInfoTableComponentsTestsReward(RewardType::Costume);
    std::vector<FloorRewardInfo> infos(1);
    infos[0].Floor = 5;
    infos[0].RewardTierPairs = {{std::make_shared<NamedFeathers>(), 1, nullptr},
                                {LootInfoTableComponentsTestsReward(RewardType::Feathers), 1, nullptr},
                                {eventHat, 5, nullptr},
                                {plainHat, 5, nullptr}};
    LootCardServices services;
    // Compares addresses, so the card has to pass on the very reward it was given. A copy would
    // never be recognised as the event hat.
    services.IsEventHat = [&](const Rewards::IReward& reward) { return &reward == eventHat.get(); };
    table->Init(infos, services, bus);
    const auto& cards = table->Rows()[0]->Cards();
    ASSERT_EQ(cards.size(), 4u);
    // The container is checked before it is dereferenced, so a template without it fails here with
    // a clear message instead of crashing.
    ASSERT_NE(cards[0]->m_featherSpritesContainer.Get(), nullptr);
    EXPECT_TRUE(cards[0]->m_featherSpritesContainer->ActiveSelf());
    for (const auto& feather : cards[0]->m_featherSprites) EXPECT_EQ(feather->SpriteName(), "Feather_red");
    EXPECT_FALSE(cards[1]->m_featherSpritesContainer->ActiveSelf()) << "feathers naming no sprite show none";
    EXPECT_TRUE(Shown(cards[2]->m_eventHatSprite));
    EXPECT_FALSE(Shown(cards[3]->m_eventHatSprite));
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable
