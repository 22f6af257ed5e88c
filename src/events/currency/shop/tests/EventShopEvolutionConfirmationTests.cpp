/*
 * Builds a row of three mannequins and their arrows, then checks which ones appear and with what
 * glow, badge, checkmark and darkening. The fixture's constructor makes the objects and wires them
 * into the row view. The tests activate the row one index at a time for a target tier, then read
 * the active flags and the applied darkening back through the pointers kept in parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/currency/shop/EventShopEvolutionConfirmation.h"

namespace Brask::Tezra::Events::Currency::Shop {
namespace {

using EventShopEvolutionConfirmationTestsTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

class EventShopEvolutionConfirmationTests : public EngineTests::EngineTest {
protected:
    struct Parts {
        EventShopConfirmationMannequin* mannequin;
        Engine::GameObject* glow;
        Engine::GameObject* badge;
        Engine::GameObject* checkmark;
        Engine::GameObject* arrow;
    };

    EventShopEvolutionConfirmationTests() {
        Engine::GameObject* rowObject = Make("Row");
        // The row stays inactive until its mannequins and arrows are listed in m_mannequins, so it
        // is fully wired by the time it becomes active.
        rowObject->SetActive(false);
        for (int32_t i = 0; i < 3; ++i) {
            const std::string name = "Mannequin" + std::to_string(i);
            Engine::GameObject* object = Make(name);
            object->Transform()->SetParent(rowObject->Transform(), false);
            auto* mannequin = object->AddComponent<EventShopConfirmationMannequin>();
            // The two multipliers differ, so a test can tell which one was applied, and both are
            // exact in binary, so the floats can be compared with EXPECT_EQ.
            mannequin->m_minDarkenerMultiplier = 0.25f;
            mannequin->m_maxDarkenerMultiplier = 0.75f;
            Parts made{mannequin, Child(object, "Glow"), Child(object, "Badge"), Child(object, "Check"),
                       Make("Arrow" + std::to_string(i))};
            mannequin->m_glow = made.glow;
            mannequin->m_upgradeBadge = made.badge;
            mannequin->m_checkmark = made.checkmark;
            parts.push_back(made);
        }
        row = rowObject->AddComponent<EventShopEvolutionConfirmationView>();
        for (const Parts& made : parts) row->m_mannequins.push_back({made.mannequin, made.arrow});
        rowObject->SetActive(true);
    }

    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    std::vector<Parts> parts;
    EventShopEvolutionConfirmationView* row = nullptr;
};

TEST_F(EventShopEvolutionConfirmationTests, TargetTierOneChecksTheFirstHighlightsTheSecondAndDarkensTheThird) {
    for (const Parts& made : parts) {
        // ActiveSelf reads an object's own flag, so a false here is not inherited from the row,
        // which is active by now.
        EXPECT_FALSE(made.mannequin->GameObject()->ActiveSelf());
        EXPECT_FALSE(made.arrow->ActiveSelf());
    }
    for (int32_t i = 0; i < 3; ++i)
        row->ActivateMannequinComponent({"Set1", "red"}, i, "2", EventShopEvolutionConfirmationTestsTier::Upgraded);

    struct Expected {
        bool checkmark, glow, badge;
        std::optional<float> darkening;
    };
    // The target Upgraded matches index 1, which gets glow and badge and no darkening. Index 0
    // lies below it and gets the checkmark with the light 0.75; index 2 lies above it and gets no
    // mark and the strong 0.25.
    const std::vector<Expected> expected{
        {true, false, false, 0.75f}, {false, true, true, std::nullopt}, {false, false, false, 0.25f}};
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(parts[i].mannequin->GameObject()->ActiveSelf());
        EXPECT_TRUE(parts[i].arrow->ActiveSelf());
        EXPECT_EQ(parts[i].checkmark->ActiveSelf(), expected[i].checkmark);
        EXPECT_EQ(parts[i].glow->ActiveSelf(), expected[i].glow);
        EXPECT_EQ(parts[i].badge->ActiveSelf(), expected[i].badge);
        EXPECT_EQ(parts[i].mannequin->AppliedDarkening(), expected[i].darkening);
    }
}

TEST_F(EventShopEvolutionConfirmationTests, TwoBoostsShowOnlyTheFirstTwoMannequins) {
    // Index 2 is never activated, so its mannequin has to stay hidden although the target is the
    // last tier.
    row->ActivateMannequinComponent({"Set1", "red"}, 0, "2", EventShopEvolutionConfirmationTestsTier::Final);
    row->ActivateMannequinComponent({"Set1", "red"}, 1, "4", EventShopEvolutionConfirmationTestsTier::Final);
    EXPECT_TRUE(parts[0].mannequin->GameObject()->ActiveSelf());
    EXPECT_TRUE(parts[1].mannequin->GameObject()->ActiveSelf());
    EXPECT_FALSE(parts[2].mannequin->GameObject()->ActiveSelf());
    // Two below the target: fully darkened; the one just below: lightly.
    EXPECT_EQ(parts[0].mannequin->AppliedDarkening(), 0.25f);
    EXPECT_EQ(parts[1].mannequin->AppliedDarkening(), 0.75f);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Shop
