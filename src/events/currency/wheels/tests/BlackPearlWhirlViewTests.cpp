/*
 * Checks that the popup and its button are found in the component registry under their scene
 * names, and that the popup's active wheel and its animator flag agree. The second test builds a
 * small scene by hand, wires the view's fields, then drives the view through its adapter and reads
 * ActiveWheel() and the IsFreeSpin parameter. No frame is stepped, so each change has to take
 * effect within the call that makes it.
 */
#include <gtest/gtest.h>

#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "events/currency/wheels/BlackPearlWhirlButtonView.h"
#include "events/currency/wheels/BlackPearlWhirlView.h"
#include "events/currency/wheels/RewardWheel.h"

namespace Brask::Tezra::Events::Currency::Wheels {
namespace {

// A single state without transitions is enough here: the test reads the parameter, not the state
// the animator is in.
constexpr const char* kBlackPearlWhirlViewTestsController = R"({
  "parameters": [
    {"name": "IsFreeSpin", "type": "Bool"},
    {"name": "FreeToPaidTransition", "type": "Trigger"},
    {"name": "PaidToFreeTransition", "type": "Trigger"}
  ],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]
})";

TEST(BlackPearlWhirlViewTest, ThePopupAndItsButtonAreSceneComponents) {
    // Registration comes before the lookups, which go by name.
    RegisterBlackPearlWhirlSceneComponents();
    const Engine::ComponentRegistry::Entry* popup = Engine::ComponentRegistry::Find("Events.BlackPearlWhirlView");
    const Engine::ComponentRegistry::Entry* button =
        Engine::ComponentRegistry::Find("Events.BlackPearlWhirlButtonView");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(popup->type, &Engine::ComponentType::Of<BlackPearlWhirlView>());
    EXPECT_EQ(button->type, &Engine::ComponentType::Of<BlackPearlWhirlButtonView>());
}

TEST(BlackPearlWhirlViewTest, TheActiveWheelFollowsTheSpinKindAndTheAnimatorHearsItAgainOnEnable) {
    Engine::EngineLoop loop;
    Engine::GameObject* root = Engine::GameObject::Create("whirl");
    auto* view = root->AddComponent<BlackPearlWhirlView>();
    Engine::GameObject* freeWheel = Engine::GameObject::Create("free");
    Engine::GameObject* paidWheel = Engine::GameObject::Create("paid");
    freeWheel->Transform()->SetParent(root->Transform());
    paidWheel->Transform()->SetParent(root->Transform());
    view->m_freeRewardWheel = freeWheel->AddComponent<RewardWheel>();
    view->m_paidRewardWheel = paidWheel->AddComponent<RewardWheel>();
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetController(Engine::RuntimeAnimatorController::Parse(kBlackPearlWhirlViewTestsController, "whirl"));
    view->m_transitionAnimator = animator;
    BlackPearlWhirlViewAdapter adapter{Engine::Ref<BlackPearlWhirlView>(view)};

    // The free wheel is the active one before any spin kind has been set.
    EXPECT_EQ(view->ActiveWheel(), view->m_freeRewardWheel.Get());
    adapter.SetActiveRewardWheel(false);
    EXPECT_EQ(view->ActiveWheel(), view->m_paidRewardWheel.Get());
    EXPECT_FALSE(animator->GetBool("IsFreeSpin"));

    // Puts the flag out of step with the paid wheel on purpose. Without this line the check after
    // the switch off and on would pass on the value left from before, and would not show that the
    // view writes the flag again on enable.
    animator->SetBool("IsFreeSpin", true);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(animator->GetBool("IsFreeSpin"));

    adapter.SetActiveRewardWheel(true);
    EXPECT_EQ(view->ActiveWheel(), view->m_freeRewardWheel.Get());
    EXPECT_TRUE(animator->GetBool("IsFreeSpin"));
    root->SetActive(false);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Wheels
