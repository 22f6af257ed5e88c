/*
 * Runs a card panel, its slots and the views placed in them on top of the shared hand fixture, and
 * checks the state after each step. A card travels from Spawn through PutCardVisualInSlot into a
 * slot, and leaves it through ClearSlot or when its bird is fired. The count and the deck sprite
 * follow the dealer's draws and the redraw events sent over the bus. Spawn goes through the
 * inherited panel, so MakePanel has to run before it. Frames advances time by 0.02 s a frame,
 * which is how the delays are measured.
 */
#include <gtest/gtest.h>

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/deck/tests/HandTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;

class CardPanelTest : public HandTest {
protected:
    CardVisual* Spawn(const std::string& id) {
        return panel->SpawnCardVisual(PlayableCard(id), nullptr, 3020, false, "HatSet");
    }

    CardSlot* MakeSlot(bool withAnimator = true) {
        GameObject* object = GameObject::Create("Slot");
        auto* slot = object->AddComponent<CardSlot>();
        if (withAnimator) slot->m_cardVisualAnimator = object->AddComponent<CardVisualAnimator>();
        return slot;
    }

    // The panel with a count label and a deck sprite, started.
    void MakePanel() {
        GameObject* object = GameObject::Create("CardPanel");
        panel = object->AddComponent<TestCardPanel>();
        GameObject* label = GameObject::Create("Count");
        label->Transform()->SetParent(object->Transform(), false);
        panel->m_cardCountLabel = label->AddComponent<Engine::Widgets::Label>();
        GameObject* deck = GameObject::Create("Deck");
        deck->Transform()->SetParent(object->Transform(), false);
        panel->m_deckSprite = deck->AddComponent<Engine::Widgets::Sprite>();
        // One frame lets the panel start, after both widgets have been assigned.
        Frames(1);
    }
    std::string Count() const { return panel->m_cardCountLabel->Text(); }
    bool DeckShown() const { return panel->m_deckSprite->GameObject()->ActiveSelf(); }
};

TEST_F(CardPanelTest, ASpawnedViewIsFilledForItsCardAndCarriesItsBird) {
    MakePanel();
    CardVisual* view = Spawn("DarEzid");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Card->CardTemplateIdentifier(), "DarEzid");
    EXPECT_EQ(view->RenderQueue, 3020);
    EXPECT_EQ(initializer->hatSets, std::vector<std::string>{"HatSet"});
    ASSERT_NE(view->Shootable.Get(), nullptr);
    EXPECT_EQ(view->Shootable->Card, view->Card);
}

TEST_F(CardPanelTest, AFullSlotRefusesASecondView) {
    MakePanel();
    CardSlot* slot = MakeSlot();
    slot->SetRenderQueue(3010);
    CardVisual* first = Spawn("DarEzid");
    CardVisual* second = Spawn("PinkBird");
    EXPECT_TRUE(slot->PutCardVisualInSlot(first, true));
    EXPECT_FALSE(slot->PutCardVisualInSlot(second, true));
    EXPECT_EQ(slot->CardVisual(), first);
    // The view came with queue 3020; entering the slot replaced it with the slot's 3010, and the
    // refused second view changed neither.
    EXPECT_EQ(first->RenderQueue, 3010);
    EXPECT_EQ(first->Transform()->Parent(), slot->Transform());
    EXPECT_EQ(slot->ClearSlot(), first);
    EXPECT_EQ(slot->CardVisual(), nullptr);
}

TEST_F(CardPanelTest, AFiredBirdsCardLeavesItsSlotAndIsDestroyed) {
    MakePanel();
    Slingshot* slingshot = MakeSlingshot();
    CardSlot* slot = MakeSlot();
    CardVisual* view = Spawn("DarEzid");
    std::vector<CardVisual*> discarded;
    Runtime::Connection connection =
        view->CardVisualDiscarded().Subscribe([&](CardVisual* v) { discarded.push_back(v); });
    ASSERT_TRUE(slot->PutCardVisualInSlot(view, true));
    // A Ref turns false once the engine destroys its object, so it can still be tested when the
    // raw pointer has gone stale.
    Engine::Ref<CardVisual> kept = view;
    Shootable* bird = view->Shootable.Get();
    Load(slingshot, bird);
    bird->Transform()->SetPosition({-3.0f, 3.0f, 0.0f});
    slingshot->Activate();
    bird->TryToFire();
    ASSERT_TRUE(bird->IsFired());
    // Firing empties the slot and raises the event at once, while the view itself lives until the
    // frame ends.
    EXPECT_EQ(slot->CardVisual(), nullptr);
    EXPECT_EQ(discarded, std::vector<CardVisual*>{view});
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(CardPanelTest, ACardSelectedInItsFirstSecondLiftsOnlyAfterThatSecond) {
    MakePanel();
    CardSlot* slot = MakeSlot();
    GameObject* lifted = GameObject::Create("Lifted");
    lifted->Transform()->SetLocalPosition({0.0f, 10.0f, 0.0f});
    slot->m_cardVisualAnimator->m_selectedOffsetTransform = lifted->Transform();
    CardVisual* view = Spawn("DarEzid");
    slot->PutCardVisualInSlot(view, true);
    view->IsSelected = true;
    Engine::Transform* mover = slot->m_cardVisualAnimator->Transform();
    Frames(49);  // 0.98 s
    EXPECT_EQ(mover->LocalPosition(), Vector3::Zero());
    // Fifty frames of 0.02 s add up to one second only roughly in floating point, so up to three
    // more are allowed. The loop ends at the first frame that moves the view, which leaves exactly
    // one step to measure: 0.8 of 10 is 8.
    for (int32_t i = 0; i < 3 && mover->LocalPosition().y == 0.0f; ++i) Frames(1);
    EXPECT_GT(slot->m_cardVisualAnimator->LifeTime(), 1.0f);
    EXPECT_NEAR(mover->LocalPosition().y, 8.0f, 1e-3f);  // past one second: 0.8 of the way in a frame
    bus->Send(ShuffleDeckToggledEventArgs{true});        // the shuffle popup keeps selected cards down
    Frames(1);
    // On the way down a frame keeps 0.8 of the height, so 8 becomes 6.4.
    EXPECT_NEAR(mover->LocalPosition().y, 8.0f * 0.8f, 1e-3f);
}

TEST_F(CardPanelTest, TheDeckCountFollowsDrawsAndADestructometerRedrawComesLater) {
    Deal({"DarEzid", "PinkBird", "ZoruDevu"});
    MakePanel();
    EXPECT_FALSE(DeckShown());
    dealer->DrawCardFromDrawPile();
    EXPECT_TRUE(DeckShown());
    EXPECT_EQ(Count(), "2");

    Cardgame::RedrawCardsEventArgs redraw;
    // A redraw from the destructometer is held back: at 2 s the label still shows 2, and after 145
    // frames, 2.9 s, it shows 9. The draw in between does not cancel it.
    redraw.FromDestructometer = true;
    redraw.NumberOfCardsInDrawPile = 9;
    bus->Send(redraw);
    Frames(100);  // 2 s
    EXPECT_EQ(Count(), "2");
    dealer->DrawCardFromDrawPile();  // a draw in between shows the dealer's count
    EXPECT_EQ(Count(), "1");
    Frames(45);  // past 2.8 s
    EXPECT_EQ(Count(), "9");

    // An inactive panel ignores the event, so 9 stays. Sent again after reactivation, it sets 4
    // without delay, as the flag is off.
    panel->GameObject()->SetActive(false);
    redraw.FromDestructometer = false;
    redraw.NumberOfCardsInDrawPile = 4;
    bus->Send(redraw);
    EXPECT_EQ(Count(), "9");
    panel->GameObject()->SetActive(true);
    bus->Send(redraw);
    EXPECT_EQ(Count(), "4");

    dealer->DrawCardFromDrawPile();  // the last card: nothing left to draw
    EXPECT_FALSE(DeckShown());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
