/*
 * Takes the offline state through Show and then Hide and checks that the panel moves first and the
 * buttons follow, both ways. A panel is activated and its Hidden flag cleared on the way in; on
 * the way out the flag is set first and the object is deactivated once its animation time has
 * passed. The two times come from fields on the visuals.
 */
#include <gtest/gtest.h>

#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "pet/hatchling/ui/GUIHatchlingPopupState.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Hatchling {
namespace {

// Empty on purpose: the state is not a component, so its Show and Hide routines need some
// behaviour to run on.
class GUIHatchlingPopupStateTestsRunner final : public Engine::Behaviour {};

Engine::Animator* GUIHatchlingPopupStateTestsPanelAnimator(const char* name) {
    auto* animator = Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
    // One idle state and the Hidden flag are enough, since the test reads the flag and not a pose.
    animator->SetController(Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Hidden", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}]}]
    })",
                                                                     "Panel"));
    // Starts inactive, so that finding it active later shows that the state switched it on.
    animator->GameObject()->SetActive(false);
    return animator;
}

TEST(GUIHatchlingPopupStateTests, TheOfflinePanelSlidesInBeforeItsButtonsAndOutAgain) {
    Engine::EngineLoop loop;
    auto* runner = Engine::GameObject::Create("Popup")->AddComponent<GUIHatchlingPopupStateTestsRunner>();
    auto* visuals = Engine::GameObject::Create("Offline")->AddComponent<GUIHatchlingOfflineVisuals>();
    Engine::Animator* panel = GUIHatchlingPopupStateTestsPanelAnimator("Panel");
    Engine::Animator* buttons = GUIHatchlingPopupStateTestsPanelAnimator("Buttons");
    visuals->PanelAnimator = panel;
    visuals->PanelAnimationTime = 0.5f;
    visuals->ButtonsAnimator = buttons;
    visuals->ButtonsAnimationTime = 0.3f;
    auto state = std::make_shared<GUIHatchlingOffline>(std::make_shared<UI::UIInteractionLayer>("Pet"), visuals);

    runner->StartCoroutine(state->Show(PopupState::None));
    EXPECT_TRUE(panel->GameObject()->ActiveSelf());
    EXPECT_FALSE(panel->GetBool("Hidden"));
    EXPECT_FALSE(buttons->GameObject()->ActiveSelf()) << "the buttons wait for the panel";
    // 0.6 seconds, just past the panel's 0.5, so the buttons have begun.
    loop.RunFrames(6, 0.1);
    EXPECT_TRUE(buttons->GameObject()->ActiveSelf());
    EXPECT_FALSE(buttons->GetBool("Hidden"));

    // One second in total, past the 0.8 that panel and buttons take together, so Show is over
    // before Hide starts.
    loop.RunFrames(4, 0.1);
    runner->StartCoroutine(state->Hide(PopupState::Naming));
    EXPECT_TRUE(panel->GetBool("Hidden"));
    EXPECT_TRUE(panel->GameObject()->ActiveSelf()) << "deactivated once the animation has played";
    loop.RunFrames(6, 0.1);
    EXPECT_FALSE(panel->GameObject()->ActiveSelf());
    EXPECT_TRUE(buttons->GetBool("Hidden"));
    // Again one second since Hide began, past 0.5 for the panel and 0.3 for the buttons.
    loop.RunFrames(4, 0.1);
    EXPECT_FALSE(buttons->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling
