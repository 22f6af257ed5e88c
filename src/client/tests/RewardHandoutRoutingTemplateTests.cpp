// The hand-out screen's shipped layout table routes each reward the game hands out through the
// screen to a step that can show it: a reward without a row is consumed and shown by nothing, with
// an error the client reports to the game server.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"

namespace Brask::Tezra {
namespace {

using RewardHandoutRoutingType = Rewards::RewardModels::RewardType;

// The premium pass's ticket, handed out when the pass is bought in the gem shop, and the shown
// step's end once the player presses continue.
TEST(RewardHandoutRoutingTemplateTests, ThePremiumPassTicketIsRoutedToAStepThatShowsIt) {
    Engine::EngineLoop loop;
    Bootstrap::RegisterSceneComponents();
    auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                       ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
    ASSERT_NE(screen, nullptr);
    std::map<RewardHandoutRoutingType, std::string> routed;
    for (const auto& row : screen->m_rewardVisualization)
        for (RewardHandoutRoutingType type : row.Types) routed.emplace(type, row.ContentTemplate);
    ASSERT_TRUE(routed.count(RewardHandoutRoutingType::SeasonPass)) << "the ticket has a row";

    auto* step = Engine::Templates::InstantiateComponent<Rewards::UI::GUIRewardVisualization>(
        routed[RewardHandoutRoutingType::SeasonPass], nullptr);
    ASSERT_NE(step, nullptr) << routed[RewardHandoutRoutingType::SeasonPass];
    step->SetSupportedRewards({RewardHandoutRoutingType::SeasonPass});
    auto ticket = std::make_shared<Rewards::BaseReward>(RewardHandoutRoutingType::SeasonPass, 1, "Season Pass", "",
                                                        "SeasonPassTicket");
    ASSERT_TRUE(step->CanResolve(*ticket));
    step->Initialize(nullptr, ticket, 0);
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    for (int i = 0; i < 5; ++i) loop.Step(0.1);
    EXPECT_FALSE(shown.IsCompleted()) << "shown until the player goes on";
    step->SetFastForward(true);
    for (int i = 0; i < 5; ++i) loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompleted());
    Engine::Object::DestroyImmediate(step->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra
