// The shipped templates of the sparkles, costume replacement, event-ticket and rule-breaking bird
// visualizations: the handout screen routes each reward type to its template, whose root component
// is the visualization with its objects wired.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "client/SceneComponents.h"
#include "costumes/visualizations/CostumeReplacementRewardVisualization.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/rulebreaking/GUIRuleBreakingBirdRewardVisualization.h"
#include "rewards/screens/GUIEventTicketRewardVisualization.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/SparklesRewardVisualization.h"

namespace Brask::Tezra {
namespace {

using HandoutTemplateRewardType = Rewards::RewardModels::RewardType;

TEST(HandoutVisualizationTemplateTests, EachRewardTypeGoesToItsVisualizationWithItsObjectsWired) {
    Engine::EngineLoop loop;
    Bootstrap::RegisterSceneComponents();
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::map<HandoutTemplateRewardType, std::string> routed;
    for (const auto& row : screen->m_rewardVisualization)
        for (HandoutTemplateRewardType type : row.Types) routed.emplace(type, row.ContentTemplate);

    const std::string folder = "UI/Rewards/Handout/";
    ASSERT_EQ(routed[HandoutTemplateRewardType::Sparkles], folder + "SparklesRewardVisualization");
    ASSERT_EQ(routed[HandoutTemplateRewardType::Undefined], folder + "CostumeReplacementRewardVisualization")
        << "a costume replacement's type";
    ASSERT_EQ(routed[HandoutTemplateRewardType::EventTicket], folder + "GUIEventTicketRewardVisualization");
    ASSERT_EQ(routed[HandoutTemplateRewardType::RuleBreakingBird], folder + "GUIRuleBreakingBirdRewardVisualization");

    auto* sparkles = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::Sparkles])
                         ->GetComponent<Rewards::Screens::SparklesRewardVisualization>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_TRUE(sparkles->m_headerText && sparkles->m_subHeaderText && sparkles->TimerView() &&
                sparkles->m_sparklesIcon);

    auto* replacement = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::Undefined])
                            ->GetComponent<Costumes::CostumeReplacementRewardVisualization>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->m_introTween && replacement->cardParent && replacement->cardTween);
    EXPECT_GT(replacement->m_renderQueue, 0);

    auto* tickets = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::EventTicket])
                        ->GetComponent<Rewards::Screens::GUIEventTicketRewardVisualization>();
    ASSERT_NE(tickets, nullptr);
    EXPECT_TRUE(tickets->rewardContentParent && tickets->recievedText && tickets->textTweenIn && tickets->textTweenOut);

    auto* bird = Engine::Templates::Prototype(routed[HandoutTemplateRewardType::RuleBreakingBird])
                     ->GetComponent<Cards::RuleBreaking::GUIRuleBreakingBirdRewardVisualization>();
    ASSERT_NE(bird, nullptr);
    EXPECT_TRUE(bird->rewardContentParent);
}

}  // namespace
}  // namespace Brask::Tezra
