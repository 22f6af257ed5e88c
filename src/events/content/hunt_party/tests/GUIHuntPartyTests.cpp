/*
 * Plays a card-table popup through a deal, a full round of taps and a repeat purchase, and checks
 * the card placement arithmetic on its own. The fixture builds the scene in code: a card that
 * serves as the template, the popup, and a buy button that records what it is given. The popup
 * hands that button a purchase when it opens, and the test later runs the purchase's success
 * callback by hand to get a second table. Engine time moves only when the test steps the loop, so
 * cards are counted after stepping.
 */
#include "events/content/hunt_party/GUIHuntParty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::Events::HuntParty {
namespace {

// Keeps each purchase instead of setting up a real one, so a test can read its price and call its
// OnSuccess itself.
class GUIHuntPartyTestsBuyAgain final : public Shop::PurchaseForGemsButton {
public:
    std::vector<Purchase> inits;
    void Init(std::shared_ptr<UI::UIInteractionLayer>, Purchase purchase) override {
        inits.push_back(std::move(purchase));
    }
};

class GUIHuntPartyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* cardObject = Engine::GameObject::Create("card");
        cardObject->AddComponent<Engine::Widgets::Widget>()->SetDimensions(100, 150);
        cardObject->AddComponent<UI::GUI::Button>();
        card = cardObject->AddComponent<GUIHuntItemCard>();
        card->m_gemFaceTemplate = Engine::GameObject::Create("gemFace");
        card->m_pigFaceTemplate = Engine::GameObject::Create("pigFace");
        card->m_cardBack = Engine::GameObject::Create("back")->AddComponent<Engine::Widgets::Widget>();
        card->m_cardBack->Transform()->SetParent(cardObject->Transform());
        card->m_huntItem = Engine::GameObject::Create("decoration");
        card->m_huntItem->Transform()->SetParent(cardObject->Transform());
        // The template is switched off once its parts are attached. It is not a child of the popup
        // here, so Dealt() does not pick it up.
        cardObject->SetActive(false);

        auto* popupObject = Engine::GameObject::Create("huntParty");
        popup = popupObject->AddComponent<GUIHuntPartyPopup>();
        popup->m_cardTemplate = card;
        popup->m_doneButton = Engine::GameObject::Create("done")->AddComponent<UI::GUI::Button>();
        buyAgain = Engine::GameObject::Create("buyAgain")->AddComponent<GUIHuntPartyTestsBuyAgain>();
        popup->m_buyAgainButton = buyAgain;
        popup->SetEventManager(bus);
    }

    // Finds cards through the popup's direct children, in child order. The test relies on that
    // order when it expects the pig card at index 0.
    std::vector<GUIHuntItemCard*> Dealt() const {
        std::vector<GUIHuntItemCard*> cards;
        for (int32_t i = 0; i < popup->Transform()->ChildCount(); ++i)
            if (auto* dealt = popup->Transform()->GetChild(i)->GameObject()->GetComponent<GUIHuntItemCard>())
                cards.push_back(dealt);
        return cards;
    }
    void DealAll() {
        // 60 steps of 0.05 add up to 3, which has to be long enough for a whole table of 16 to be
        // dealt.
        for (int frame = 0; frame < 60; ++frame) loop.Step(0.05);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    GUIHuntItemCard* card = nullptr;
    GUIHuntPartyPopup* popup = nullptr;
    GUIHuntPartyTestsBuyAgain* buyAgain = nullptr;
};

TEST_F(GUIHuntPartyTest, TheButtonsWakeOnlyAfterAsManyTapsAsCardsWereDealtAndANewTableStartsTheCountAgain) {
    popup->BeginHuntParty(std::make_shared<UI::UIInteractionLayer>("HuntParty"), std::make_shared<UI::UICoordinator>());
    ASSERT_EQ(buyAgain->inits.size(), 1u);
    EXPECT_EQ(buyAgain->inits[0].Price, 1000);
    EXPECT_EQ(buyAgain->inits[0].InventoryChange, Player::InventoryChangeType::BuyMultipleGachasAgain);
    DealAll();
    std::vector<GUIHuntItemCard*> cards = Dealt();
    ASSERT_EQ(cards.size(), 16u);
    EXPECT_EQ(popup->CardsOnTheTable(), 16);
    EXPECT_FALSE(popup->m_doneButton->IsEnabled());
    EXPECT_FALSE(buyAgain->IsEnabled());
    int pigs = 0;
    for (GUIHuntItemCard* dealt : cards) pigs += dealt->PigCard() ? 1 : 0;
    EXPECT_EQ(pigs, 1);
    EXPECT_TRUE(cards[0]->PigCard());

    // Tapping one card twice counts twice.
    cards[1]->IconClicked();
    cards[1]->IconClicked();
    // Two taps on card 1 and one each on cards 2 to 14 make 2 + 13 = 15, so the count goes from 16
    // to 1 although card 0 was not touched.
    for (size_t i = 2; i < 15; ++i) cards[i]->IconClicked();
    EXPECT_EQ(popup->CardsOnTheTable(), 1);
    EXPECT_FALSE(popup->m_doneButton->IsEnabled());
    cards[15]->IconClicked();
    EXPECT_TRUE(popup->m_doneButton->IsEnabled());
    EXPECT_TRUE(buyAgain->IsEnabled());
    EXPECT_EQ(cards[15]->m_cardBack->Alpha(), 0.0f);

    // Acts as a completed purchase: the count returns to 16 and the done button goes back to sleep
    // before the new cards are stepped in.
    buyAgain->inits[0].OnSuccess();
    EXPECT_EQ(popup->CardsOnTheTable(), 16);
    EXPECT_FALSE(popup->m_doneButton->IsEnabled());
    DealAll();
    // The first table's cards remain children of the popup, so 16 old and 16 new ones are found.
    EXPECT_EQ(Dealt().size(), 32u);
    popup->TearDown();
    // After TearDown a tap must leave the count alone.
    cards[2]->IconClicked();
    EXPECT_EQ(popup->CardsOnTheTable(), 16);
}

TEST(GUIHuntPartyLayoutTest, CardsAreCentredOnlyForEvenCounts) {
    struct Case {
        int32_t column;
        int32_t columns;
        float x;
    };
    // With a spacing of 100, eight columns run from -350 to 350, evenly around 0. Three columns
    // run from -50 to 150, so their middle lies at 50, half a card to the right. Row 0 of 2 with a
    // height of 150 sits at -75 in each case.
    const Case cases[] = {{0, 3, -50.0f}, {1, 3, 50.0f}, {2, 3, 150.0f}, {0, 8, -350.0f}, {7, 8, 350.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " of " + std::to_string(c.columns));
        const Engine::Vector3 at = GUIHuntPartyPopup::CardLocalPosition(0, c.column, 2, c.columns, 100.0f, 150.0f);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, -75.0f);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::HuntParty
