/*
 * Covers the milestone widgets in three parts: the plain calculation that turns climbed floors
 * into a bar amount, a reward slot that switches scene objects by state, and a progression label
 * that counts up in a coroutine. The scene parts are built from JSON templates after their
 * component types are registered. Time moves only through loop.Step, so the coroutine tests can
 * count frames and tell what happens at once from what needs a wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/scene/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "events/core/clan_climb/ClanClimbMilestones.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "runtime/Exception.h"
#include "ui/UISceneComponents.h"

namespace {

using namespace Brask::Tezra::Events::ClanClimb;
using namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup;

TEST(ClanClimbMilestonesTests, EachMilestoneOwnsAnEqualShareFilledFromThePreviousThreshold) {
    const std::vector<int32_t> thresholds{10, 20, 40};
    struct Case {
        int32_t floors;
        float amount;
    };
    // With three thresholds each owns a third of the bar. For 15 floors the first third is full
    // and 5 of the 10 floors between 10 and 20 fill half of the second: 1/3 + 1/6 = 0.5. For 30 it
    // is 2/3 plus half of the last third, 0.8333. Floors past the last threshold stay at 1.
    for (const Case& c : std::vector<Case>{
             {0, 0.0f}, {5, 1.0f / 6.0f}, {10, 1.0f / 3.0f}, {15, 0.5f}, {30, 0.8333333f}, {40, 1.0f}, {90, 1.0f}}) {
        EXPECT_NEAR(ClanClimbMilestoneWidget::ConvertToAmount(thresholds, c.floors), c.amount, 1e-5f)
            << "floors " << c.floors;
    }
    // No thresholds means no shares, and the result is 0 instead of a division by their count.
    EXPECT_FLOAT_EQ(ClanClimbMilestoneWidget::ConvertToAmount({}, 7), 0.0f);
    // Equal thresholds leave a span of zero floors, which must give 0 and not the NaN of 0 / 0.
    EXPECT_FLOAT_EQ(ClanClimbMilestoneWidget::ConvertToAmount({0, 0}, 0), 0.0f);
}

class ClanClimbMilestoneSceneTest : public EngineTests::EngineTest {
protected:
    ClanClimbMilestoneSceneTest() {
        Engine::RegisterUiComponents();
        Brask::Tezra::UI::RegisterUISceneComponents();
        RegisterClanClimbMilestoneSceneComponents();
        RegisterClanClimbWidgetSceneComponents();
    }
};

TEST_F(ClanClimbMilestoneSceneTest, ASlotShowsOnlyItsStatesObjectsAndNamesAStateTheAssetLacks) {
    // Claimable has no entry in `stateContainers` on purpose; the last part of the test asks for
    // it.
    auto* root = Engine::Templates::InstantiateText(R"({"name": "Slot",
        "components": [{"type": "Events.ClanClimbMilestoneReward", "fields": {
            "amountText": "Amount", "glowContainer": "Glow",
            "stateContainers": [{"milestoneState": "Available", "components": ["Open"]},
                                {"milestoneState": "Claimed", "components": ["Done"]}]}}],
        "children": [{"name": "Amount", "components": [{"type": "Widgets.Label"}]},
                     {"name": "Glow"}, {"name": "Open"}, {"name": "Done"}]})",
                                                    "Slot");
    ASSERT_NE(root, nullptr);
    auto* slot = root->GetComponent<ClanClimbMilestoneReward>();
    auto child = [root](const std::string& name) { return root->Transform()->Find(name)->GameObject(); };

    ClanClimbMilestoneRewardRecord milestone;
    milestone.Threshold = 25;
    // Set fills in the threshold and applies the state in one call; SetState below changes the
    // state alone.
    slot->Set(milestone, MilestoneState::Claimed);
    EXPECT_EQ(child("Amount")->GetComponent<Engine::Widgets::Label>()->Text(), "25");
    EXPECT_TRUE(child("Done")->ActiveSelf());
    EXPECT_FALSE(child("Open")->ActiveSelf());
    EXPECT_FALSE(child("Glow")->ActiveSelf());

    slot->SetState(MilestoneState::Available);
    EXPECT_TRUE(child("Open")->ActiveSelf());
    EXPECT_FALSE(child("Done")->ActiveSelf());
    // The glow goes with the state too: on for Available, off for Claimed.
    EXPECT_TRUE(child("Glow")->ActiveSelf());

    // Caught by hand because the message is checked as well: it has to name the state that has no
    // objects.
    try {
        slot->SetState(MilestoneState::Claimable);
        FAIL() << "a state without objects must be refused";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(),
                  "[RewardWidget] Could not find components for the Claimable, have you registered it on inspector?");
    }
}

// Runs a routine and marks its end.
Engine::Routine ClanClimbMilestonesTestsRun(Engine::Routine inner, bool* done) {
    // The inner routine runs to its end before the flag is set, however it ends. The flag must
    // outlive the routine, so the tests keep it on their own stack.
    co_yield std::move(inner);
    *done = true;
}

class ClanClimbProgressionViewTest : public ClanClimbMilestoneSceneTest {
protected:
    // References in the text are paths from the root, so each one names a direct child.
    ClanClimbProgressionViewTest() {
        auto* root = Engine::Templates::InstantiateText(R"({"name": "Progression",
            "components": [{"type": "Events.WidgetProgressionView", "fields": {
                "progressionLabel": "Label", "completeLabel": "Complete", "progressionBar": "Bar"}}],
            "children": [{"name": "Label", "components": [{"type": "Widgets.Label"}]},
                         {"name": "Complete", "components": [{"type": "Widgets.Label"}]},
                         {"name": "Bar", "components": [{"type": "Widgets.ProgressBar"}]}]})",
                                                        "Progression");
        view = root->GetComponent<WidgetProgressionView>();
        label = root->Transform()->Find("Label")->GameObject()->GetComponent<Engine::Widgets::Label>();
        complete = root->Transform()->Find("Complete")->GameObject();
        bar = root->Transform()->Find("Bar")->GameObject()->GetComponent<Engine::Widgets::ProgressBar>();
    }

    WidgetProgressionView* view = nullptr;
    Engine::Widgets::Label* label = nullptr;
    Engine::GameObject* complete = nullptr;
    Engine::Widgets::ProgressBar* bar = nullptr;
};

TEST_F(ClanClimbProgressionViewTest, CountingShowsEveryFloorForAnEqualShareOfTheDuration) {
    bool done = false;
    view->StartCoroutine(ClanClimbMilestonesTestsRun(view->Animate(7, 10, 10, 0.8f), &done));
    // StartCoroutine runs the routine up to its first wait, so the label already reads "7/10"
    // before any frame has passed.
    std::vector<std::string> shown{label->Text()};
    int32_t frames = 0;
    // The limit of 40 frames keeps a routine that never ends from hanging the test.
    while (!done && frames < 40) {
        loop.Step(0.1);
        ++frames;
        // Only changes are kept, so the list shows each value once, and a skipped floor would be
        // missing from it.
        if (shown.back() != label->Text()) shown.push_back(label->Text());
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(shown, (std::vector<std::string>{"7/10", "8/10", "9/10", "10/10"}));
    // Four waits of 0.8 / 3 s at 0.1 s a frame.
    EXPECT_GE(frames, 10);
    // The waits add up to about 1.07 s, or 11 frames. If each wait is rounded up to 3 whole frames
    // it is 12, and the bounds allow for both.
    EXPECT_LE(frames, 13);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
}

TEST_F(ClanClimbProgressionViewTest, NothingReceivedShowsTheValueOnceAndNoThresholdShowsComplete) {
    bool once = false;
    // Start and end are equal, so there is nothing to count and the routine ends inside
    // StartCoroutine, without a frame.
    view->StartCoroutine(ClanClimbMilestonesTestsRun(view->Animate(7, 7, 10, 0.8f), &once));
    EXPECT_TRUE(once);
    EXPECT_EQ(label->Text(), "7/10");
    EXPECT_FLOAT_EQ(bar->Value(), 0.7f);

    bool completed = false;
    // A threshold of 0 stands for no further goal: the label gives way to the complete text and
    // the bar is set full instead of dividing by zero.
    view->StartCoroutine(ClanClimbMilestonesTestsRun(view->Animate(25, 30, 0, 0.8f), &completed));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(complete->ActiveSelf());
    EXPECT_FALSE(label->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
}

TEST_F(ClanClimbProgressionViewTest, CountingOnAnotherComponentStopsWhenTheViewGoes) {
    // The routine runs on another object, so destroying the view does not stop it; it has to
    // notice by itself that the view is gone.
    auto* host = Make("Host")->AddComponent<ClientCommonsTests::RoutineHost>();
    bool done = false;
    // Ten floors over 1 s make one floor per 0.1 s frame.
    host->StartCoroutine(ClanClimbMilestonesTestsRun(view->Animate(0, 10, 10, 1.0f), &done));
    loop.Step(0.1);
    Engine::Object::Destroy(view->GameObject());
    // Nine floors are left to count: the routine must end at its next step, not after them.
    for (int i = 0; i < 3 && !done; ++i) loop.Step(0.1);
    // Going on with the count would touch the label of a destroyed view at each remaining floor.
    EXPECT_TRUE(done);
}

}  // namespace
