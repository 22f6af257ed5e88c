// The floors reward's step from its shipped template: the hand-out screen routes the floors reward
// to it, its caption names the floors, the clan-climb widget counts up from the clan's total, and a
// continue pressed during the counting does not end the step: it waits for a later press.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "events/core/clan_climb/TOFFloorRewardVisualization.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

namespace TOFFloorRewardVisualizationTemplateTestsClimb = ::Brask::Tezra::Events::ClanClimb;

// A clan at 5 floors with one milestone at 10.
class TOFFloorRewardVisualizationTemplateTestsProvider final
    : public TOFFloorRewardVisualizationTemplateTestsClimb::ClanClimbProvider {
public:
    // The climb's starting count. With the reward of 3 floors used below, the label must go from
    // "5/10" to "8/10".
    int32_t GetTotalFloorsClimbed() override { return 5; }
    TOFFloorRewardVisualizationTemplateTestsClimb::MilestoneRewardList GetMilestoneRewards() override {
        TOFFloorRewardVisualizationTemplateTestsClimb::MilestoneReward milestone;
        // The only milestone supplies the 10 behind the slash. 5 + 3 = 8 stays below it, so the
        // count never reaches a threshold during the test.
        milestone.Threshold = 10;
        return std::make_shared<const std::vector<TOFFloorRewardVisualizationTemplateTestsClimb::MilestoneReward>>(
            std::vector<TOFFloorRewardVisualizationTemplateTestsClimb::MilestoneReward>{milestone});
    }
    int32_t GetPlayerLeaderboardIndex() override { return 0; }
    TOFFloorRewardVisualizationTemplateTestsClimb::ClanPlayer GetClanPlayer() override { return {}; }
    bool IsInGrace() override { return false; }
};

// Follows the step from route to finish: look up its template in the screen's rows, instantiate
// it, initialize it with a reward of 3 floors, then run its routine by hand-stepped frames with
// one press during the counting and one after it.
TEST(TOFFloorRewardVisualizationTemplateTests, TheFloorsCountUpAndAContinueDuringTheCountingWaitsForALaterOne) {
    Engine::EngineLoop loop;
    Bootstrap::RegisterSceneComponents();
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::map<Rewards::RewardModels::RewardType, std::string> routed;
    // Flattens the rows into one map from type to template. emplace keeps the first entry, so a
    // type listed in two rows stays with the earlier one.
    for (const auto& row : screen->m_rewardVisualization)
        for (Rewards::RewardModels::RewardType type : row.Types) routed.emplace(type, row.ContentTemplate);
    // operator[] yields an empty string for a type without a row, so a missing route fails here as
    // a mismatch.
    ASSERT_EQ(routed[Rewards::RewardModels::RewardType::TOFFloor], "UI/Rewards/Handout/TOFFloorRewardVisualization");

    // Instantiates the path found in the screen's rows, so that the template under test is the one
    // the reward is routed to.
    auto* step = Engine::Templates::InstantiateComponent<
        TOFFloorRewardVisualizationTemplateTestsClimb::Reward::TOFFloorRewardVisualization>(
        routed[Rewards::RewardModels::RewardType::TOFFloor], nullptr);
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->widgetView && step->receivedText && step->textTweenIn);
    auto* progression = step->widgetView->ProgressionView();
    ASSERT_NE(progression, nullptr);
    Engine::Transform* label = step->widgetView->Transform()->Find("Progression/Label");
    ASSERT_NE(label, nullptr);
    step->SetSupportedRewards({Rewards::RewardModels::RewardType::TOFFloor});

    // The provider reaches the widget through the factory in the service locator, so the factory
    // is registered before Initialize. The locator is global, which is why the test sets it back
    // to null at its end.
    auto provider = std::make_shared<TOFFloorRewardVisualizationTemplateTestsProvider>();
    ::ServiceLocator<TOFFloorRewardVisualizationTemplateTestsClimb::ClanClimbWidgetFactory>::SetService(
        std::make_shared<TOFFloorRewardVisualizationTemplateTestsClimb::ClanClimbWidgetFactory>(
            provider, nullptr, std::make_shared<Frameworks::Localization::LocalizationAdapter>(),
            std::make_shared<Commons::ServerTime::Testing::FakeServerTime>()));
    // The table has to hold the key before Initialize, which writes the caption: {0} takes the
    // reward's 3 and gives "+3 floors".
    Engine::Widgets::Localization::LoadCsv("KEY,English\nClanClimb-RezidEdUrereruOverlay,+{0} floors\n");
    Engine::Widgets::Localization::SetLanguage("English");
    auto reward = std::make_shared<Events::TOFFloorReward>(
        3, std::make_shared<Frameworks::Localization::LocalizationAdapter>(), nullptr);
    ASSERT_TRUE(step->CanResolve(*reward));
    step->Initialize(nullptr, reward, 0);
    // The global table is emptied once Initialize has run, so the caption checked next has to be
    // written already.
    Engine::Widgets::Localization::SetDictionary({});
    EXPECT_EQ(step->receivedText->Text(), "+3 floors");
    // Before Visualize runs, the widget shows the clan's total without the reward.
    EXPECT_EQ(label->GameObject()->GetComponent<Engine::Widgets::Label>()->Text(), "5/10");

    // Wrapping the routine in a task lets the test ask whether it has completed without waiting
    // for it; the routine advances as the loop is stepped.
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    loop.Step(0.1);
    loop.Step(0.1);
    // Continue pressed while the floors are still counting.
    step->SetFastForward(true);
    // 20 steps of 0.1 are 2 seconds, enough for the count to arrive at 5 + 3 = 8.
    for (int i = 0; i < 20; ++i) loop.Step(0.1);
    EXPECT_EQ(label->GameObject()->GetComponent<Engine::Widgets::Label>()->Text(), "8/10");
    EXPECT_FALSE(shown.IsCompleted());
    // The early press has been used up: the flag is down again although the step is still open, so
    // only a new press can end it.
    EXPECT_FALSE(step->FastForward());
    step->SetFastForward(true);
    for (int i = 0; i < 3; ++i) loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompleted());

    ::ServiceLocator<TOFFloorRewardVisualizationTemplateTestsClimb::ClanClimbWidgetFactory>::SetService(nullptr);
    // The step was instantiated without a parent, so the test removes it itself, and at once, as
    // no further frame is stepped.
    Engine::Object::DestroyImmediate(step->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra
