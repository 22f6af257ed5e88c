/*
 * Puts cards into an opponent's slot and checks the view that results: its render queue, the level
 * its card carries, when it is kept or cleared, and how it passes to another slot. The fixture
 * publishes a card catalogue through the service locator and gives each slot a recording of the
 * opponent's birds, from which the levels come. Slots build their views as bare objects parented
 * to themselves.
 */
#include <gtest/gtest.h>

#include "game/deck/tests/HandTestSupport.h"
#include "game/ports/competitive/ArenaRunRecording.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "ui/ports/deck/CardVisualView.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class OpponentCardSlotTestsCatalogue final : public Cards::ICardProvider, public Flock::ICardLevelTable {
public:
    std::shared_ptr<Cards::Card> CreateCard(const std::string& identifier, int32_t, int32_t) override {
        return Cardgame::Testing::MakeCard(identifier);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t) override { return {}; }
    int32_t LevelStartTokens(int32_t) override { return 0; }
    int32_t GetMaxCardLevel() override { return 20; }
};

class OpponentSlot final : public OpponentCardSlot {
protected:
    CardVisual* CreateCardVisual() override {
        Engine::GameObject* object = Engine::GameObject::Create("CardVisual");
        object->Transform()->SetParent(Transform(), false);
        return object->AddComponent<CardVisual>();
    }
};

class OpponentCardSlotTest : public HandTest {
protected:
    // The same catalogue object is registered under both interfaces. The two numbers of each bird
    // are read below as its level and its bonus multiplier: 5 and 2 for DarEzid, 3 and 1 for
    // ZoruDevu.
    OpponentCardSlotTest() {
        ::ServiceLocator<Cards::ICardProvider>::SetService(catalogue);
        ::ServiceLocator<Flock::ICardLevelTable>::SetService(catalogue);
        recording->AllBirds.insert({"DarEzid", {"", {}, 5, 2, false}});
        recording->AllBirds.insert({"ZoruDevu", {"", {}, 3, 1, false}});
        recording->AllBirds.insert({"PinkBird", {"", {}, 1, 0, false}});  // a guest: not a core bird
    }
    // The locator is shared by all tests in the process, so without this reset the next one would
    // still find this fixture's catalogue.
    ~OpponentCardSlotTest() override {
        ::ServiceLocator<Cards::ICardProvider>::SetService(nullptr);
        ::ServiceLocator<Flock::ICardLevelTable>::SetService(nullptr);
    }
    OpponentSlot* MakeSlot() {
        auto* slot = Engine::GameObject::Create("OpponentSlot")->AddComponent<OpponentSlot>();
        slot->Init(recording);
        return slot;
    }

    std::shared_ptr<OpponentCardSlotTestsCatalogue> catalogue = std::make_shared<OpponentCardSlotTestsCatalogue>();
    std::shared_ptr<Competitive::ArenaRunRecording> recording = std::make_shared<Competitive::ArenaRunRecording>();
};

TEST_F(OpponentCardSlotTest, SlotsStepTheirRenderQueueDownFromTheBase) {
    struct Case {
        int32_t slot;
        int32_t queue;
    };
    for (const Case& c : {Case{0, 3090}, Case{1, 3080}}) {
        OpponentSlot* slot = MakeSlot();
        slot->SetCard("DarEzid", c.slot);
        ASSERT_NE(slot->CardObject(), nullptr);
        EXPECT_FALSE(slot->IsEmpty());
        EXPECT_EQ(slot->CardObject()->RenderQueue, c.queue);
        EXPECT_EQ(slot->CardObject()->Card->Level(), 5);
    }
}

TEST_F(OpponentCardSlotTest, ASpellTakesTheWeakestCoreBirdsLevel) {
    OpponentSlot* slot = MakeSlot();
    // ZoruDevu's 3 is the lowest core level, as DarEzid has 5. PinkBird's 1 and 0 would win if
    // guests counted, so these two values also show that it is skipped.
    EXPECT_EQ(slot->SpellCardLevel(), 3);
    EXPECT_EQ(slot->SpellCardBonusMultiplier(), 1);
    slot->SetCard("MagicDuck", 0);
    EXPECT_EQ(slot->CardObject()->Card->Level(), 3);
}

TEST_F(OpponentCardSlotTest, TheSameCardChangesNothingAndAnEmptyOneClearsTheSlot) {
    OpponentSlot* slot = MakeSlot();
    slot->SetCard("DarEzid", 0);
    CardVisual* shown = slot->CardObject();
    // Only the slot index differs from the first call; an equal identifier is enough for the slot
    // to keep its view.
    slot->SetCard("DarEzid", 1);
    EXPECT_EQ(slot->CardObject(), shown);
    // The reference outlives the view and turns false once the view is destroyed, which a raw
    // pointer could not show. The frame below gives the destruction time to happen.
    Engine::Ref<CardVisual> kept = shown;
    slot->SetCard("", 0);
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_EQ(slot->CardObject(), nullptr);
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(OpponentCardSlotTest, AViewTakenOverIsQueuedByItsDepth) {
    OpponentSlot* from = MakeSlot();
    from->SetCard("DarEzid", 0);
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    // Handing the view over both reparents it and empties the slot it came from.
    CardVisual* view = from->ChangeCardParentAndReturnObject(target);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(from->IsEmpty());
    EXPECT_EQ(view->Transform()->Parent(), target->Transform());
    OpponentSlot* to = MakeSlot();
    to->SetCardCorrectly(view, 2);
    EXPECT_EQ(view->RenderQueue, 3130);
    EXPECT_FALSE(to->IsEmpty());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
