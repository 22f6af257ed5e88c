/*
 * Checks the card grid against positions computed from each card's index, and checks that repeated
 * set-ups and Clear leave no cards behind. The fixture wires a tester to a root, a card template
 * and fifteen fronts. The tests then compare the tester's own list with the cards actually found
 * under the root.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/views/CardVisual.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "platform_screens/card_fronts/CardFrontTester.h"

namespace Brask::Tezra::PlatformScreens {
namespace {

class CardFrontTesterTest : public EngineTests::EngineTest {
protected:
    CardFrontTesterTest() {
        root = Make("GuiRoot")->Transform();
        tester = Make("Tester")->AddComponent<CardFrontTester>();
        tester->m_guiRoot = root;
        tester->m_cardVisualTemplate = Make("CardTemplate")->AddComponent<Run::CardVisual>();
        // x and y are deliberately unlike the grid's start, since the set-up overwrites them; z =
        // 2 has to survive.
        tester->m_spawnOffset = Engine::Vector3(5.0f, 5.0f, 2.0f);
        auto* model = Make("Model");
        // Fifteen fills two rows of seven and starts a third, so the row change is exercised
        // twice.
        for (int i = 0; i < 15; ++i) {
            auto* front = Make("Front")->AddComponent<Run::VisualTemplateLoader>();
            front->m_visualTemplate = model;
            fronts.emplace_back(front);
        }
        // The fixture keeps its own list of handles, because Clear empties the tester's list and a
        // test needs a front to refill it.
        tester->m_cardFronts = fronts;
    }

    // Counts in the scene rather than in the tester's list, so cards left over from an earlier
    // set-up would show.
    int CardsUnderRoot() const {
        return static_cast<int>(root->GameObject()->GetComponentsInChildren<Run::CardVisual>(true).size());
    }

    Engine::Transform* root = nullptr;
    CardFrontTester* tester = nullptr;
    std::vector<Engine::Ref<Run::VisualTemplateLoader>> fronts;
};

TEST_F(CardFrontTesterTest, FifteenFrontsMakeRowsOfSevenSevenAndOne) {
    tester->SetupCardFronts();
    const auto& cards = tester->SpawnedCardVisuals();
    // Stops the test on a wrong count, before the loop relies on the list.
    ASSERT_EQ(cards.size(), 15u);
    EXPECT_EQ(CardsUnderRoot(), 15);
    for (size_t i = 0; i < cards.size(); ++i) {
        const Engine::Vector3 position = cards[i]->Transform()->Position();
        // Card 8 is column 1 of row 1, so x = -0.7 and y = 0. The tolerance is needed because the
        // tester reaches x by adding 0.3 repeatedly, which rounds differently from one
        // multiplication.
        EXPECT_NEAR(position.x, -1.0f + 0.3f * static_cast<float>(i % 7), 1e-5f) << i;
        EXPECT_NEAR(position.y, 0.5f - 0.5f * static_cast<float>(i / 7), 1e-5f) << i;
        EXPECT_EQ(position.z, 2.0f) << "depth kept";
        EXPECT_EQ(cards[i]->Transform()->Parent(), root);
        EXPECT_EQ(cards[i]->Transform()->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
        auto* front = cards[i]->GameObject()->GetComponentInChildren<Run::VisualTemplateLoader>(true);
        ASSERT_NE(front, nullptr) << "the front sits on its card";
        EXPECT_NE(front->GetVisualPartTransform(), nullptr) << "with its model shown";
    }
}

TEST_F(CardFrontTesterTest, ASecondSetUpReplacesTheCardsAndClearForgetsTheFronts) {
    tester->SetupCardFronts();
    tester->SetupCardFronts();
    // Cards that were not replaced would make this 30.
    EXPECT_EQ(CardsUnderRoot(), 15);

    // The tester did not spawn this card, so only the sweep of the root in Clear can remove it.
    auto* stray = Make("Stray")->AddComponent<Run::CardVisual>();
    stray->Transform()->SetParent(root, false);
    // A card inside another card goes with its parent, before its own turn comes.
    Make("Nested")->AddComponent<Run::CardVisual>()->Transform()->SetParent(stray->Transform(), false);
    tester->Clear();
    EXPECT_EQ(CardsUnderRoot(), 0) << "every card under the root goes";
    tester->SetupCardFronts();
    EXPECT_EQ(CardsUnderRoot(), 0);
    // One front is enough to show that the root and the template still work after Clear.
    tester->m_cardFronts = {fronts[0]};
    tester->SetupCardFronts();
    EXPECT_EQ(CardsUnderRoot(), 1);
}

}  // namespace
}  // namespace Brask::Tezra::PlatformScreens
