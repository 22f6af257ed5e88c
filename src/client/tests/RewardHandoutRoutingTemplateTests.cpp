// The hand-out screen's shipped layout table routes each reward the game hands out through the
// screen to a step that can show it: a reward without a row is consumed and shown by nothing, with
// an error the client reports to the game server.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "rewards/ui/handout/EventRewardVisualizations.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"
#include "season_pass/ui/SeasonPassPointsHandoutVisualization.h"

namespace Brask::Tezra {
namespace {

using RewardHandoutRoutingType = Rewards::RewardModels::RewardType;

// Time-limited rewards (the premium pass's ticket, bought in the gem shop; the no-ads offer's; the
// pig fights' infinite saga energy and spells) go to their own steps (the ticket to the season-pass
// ticket step, which shows its ticket panel), and the shown step ends once the player presses
// continue.
TEST(RewardHandoutRoutingTemplateTests, TimeLimitedRewardsAreRoutedToAStepThatShowsThem) {
    Engine::EngineLoop loop;
    Bootstrap::RegisterSceneComponents();
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::map<RewardHandoutRoutingType, std::string> routed;
    for (const auto& row : screen->m_rewardVisualization)
        for (RewardHandoutRoutingType type : row.Types) routed.emplace(type, row.ContentTemplate);

    using Rewards::UI::SeasonPassTicketHandoutVisualization;
    using Rewards::UI::TimedRewardVisualization;
    const struct {
        RewardHandoutRoutingType type;
        const char* name;
        const std::type_info& step;
    } timed[] = {
        {RewardHandoutRoutingType::SeasonPass, "SeasonPassTicket", typeid(SeasonPassTicketHandoutVisualization)},
        {RewardHandoutRoutingType::NoAds, "NoAds", typeid(TimedRewardVisualization)},
        {RewardHandoutRoutingType::InfiniteSagaEnergy, "InfiniteSagaEnergy", typeid(TimedRewardVisualization)},
        {RewardHandoutRoutingType::InfiniteSpell, "InfiniteSpell", typeid(TimedRewardVisualization)}};
    for (const auto& row : timed) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(routed.count(row.type)) << "the reward type has a row";
        auto* step = Engine::Templates::InstantiateComponent<Rewards::UI::IRewardHandoutVisualization>(routed[row.type],
                                                                                                       nullptr);
        ASSERT_NE(step, nullptr) << routed[row.type];
        EXPECT_EQ(std::type_index(typeid(*step)), std::type_index(row.step)) << routed[row.type];
        step->SetSupportedRewards({row.type});
        auto reward = std::make_shared<Rewards::BaseReward>(row.type, 1, row.name, "", row.name);
        ASSERT_TRUE(step->CanResolve(*reward));
        step->Initialize(nullptr, reward, 0);
        Runtime::Task<bool> shown =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
        for (int i = 0; i < 5; ++i) loop.Step(0.1);
        // One continue per panel of the ticket step; one for the others.
        int continues = 1;
        if (auto* ticket = dynamic_cast<SeasonPassTicketHandoutVisualization*>(step)) {
            ASSERT_TRUE(ticket->ticketReward);
            EXPECT_TRUE(ticket->ticketReward->ActiveInHierarchy()) << "the ticket panel is shown first";
            continues = ticket->PanelCount();
        }
        for (int pressed = 0; pressed < continues; ++pressed) {
            EXPECT_FALSE(shown.IsCompleted()) << "shown until the player goes on";
            step->SetFastForward(true);
            for (int i = 0; i < 5; ++i) loop.Step(0.1);
        }
        EXPECT_TRUE(shown.IsCompleted());
        Engine::Object::DestroyImmediate(step->gameObject());
    }
}

// Season points (a claimed quest's) go to their count-up step, wired to its tier, points and bar:
// it shows the tier the points end on, and the step ends on the player's second continue.
TEST(RewardHandoutRoutingTemplateTests, SeasonPointsAreRoutedToTheirCountUpWhichEndsOnTheReachedTier) {
    Engine::EngineLoop loop;
    Bootstrap::RegisterSceneComponents();
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::string routed;
    for (const auto& row : screen->m_rewardVisualization)
        for (RewardHandoutRoutingType type : row.Types)
            if (type == RewardHandoutRoutingType::SeasonPassPoints) routed = row.ContentTemplate;
    ASSERT_FALSE(routed.empty()) << "season points have a row";

    using SeasonPass::Rewards::UI::SeasonPassPointsHandoutVisualization;
    auto* step = Engine::Templates::InstantiateComponent<SeasonPassPointsHandoutVisualization>(routed, nullptr);
    ASSERT_NE(step, nullptr) << routed;
    ASSERT_TRUE(step->m_progressText && step->m_tierNumber && step->m_animatedProgressBar && step->m_animator &&
                step->progressContainer && step->rewardContainer);
    step->SetSupportedRewards({RewardHandoutRoutingType::SeasonPassPoints});
    // 150 points on the first of tiers of 100, 100 and 150; 60 more end on the third with 10.
    auto reward = std::make_shared<SeasonPass::SeasonPassPointsReward>(60, "points", "", "SeasonPassPoints");
    reward->AddToDictionary(150, 1, {{0, 100}, {1, 100}, {2, 150}});
    ASSERT_TRUE(step->CanResolve(*reward));
    step->Initialize(nullptr, reward, 0);
    EXPECT_TRUE(step->progressContainer->ActiveSelf());
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    for (int i = 0; i < 5; ++i) loop.Step(0.1);
    EXPECT_FALSE(shown.IsCompleted()) << "counts until the player goes on";
    step->SetFastForward(true);
    for (int i = 0; i < 5; ++i) loop.Step(0.1);
    EXPECT_EQ(step->m_progressText->Text(), "10/150");
    EXPECT_EQ(step->m_tierNumber->Text(), "3");
    EXPECT_FALSE(shown.IsCompleted()) << "the end state waits for a second continue";
    step->SetFastForward(true);
    for (int i = 0; i < 5; ++i) loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompleted());
    Engine::Object::DestroyImmediate(step->gameObject());
}

}  // namespace
}  // namespace Brask::Tezra
