#pragma once
// The first screen of the reveal: the player pulls the slingshot down and lets go to launch a bird
// at the chest. The pull is scrubbed through the charge state with the animator stopped; a
// release short of the threshold returns to idle with the instructions. The screen exits at the
// end of the release animation.
//
// Main thread only.

#include <optional>

#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"
#include "engine/math/Vector.h"

namespace Engine {
class Animator;
class GameObject;
namespace Widgets {
class Root;
}
}  // namespace Engine

namespace Brask::Tezra::CostumeChest {

class SlingshotVisualRewardSequenceScreen : public VisualRewardSequenceScreen {
public:
    static constexpr const char* ScreenTrigger = "ToPullHatScreen";
    static constexpr const char* IdleTrigger = "ToIdle";
    static constexpr const char* ChargeTrigger = "ToCharge";
    static constexpr const char* ReleaseTrigger = "ToRelease";
    static constexpr const char* FearTrigger = "ToFear";
    static constexpr const char* TransitionAnimation = "SeasonalGacha_PreReveal_Transition";
    static constexpr const char* ChargeState = "SeasonalGacha_Slingshot_Charge";
    static constexpr const char* ReleaseAnimation = "SeasonalGacha_Slingshot_Release";
    static constexpr const char* StretchSound = "Slingshot/StretchSimple";
    static constexpr const char* UngrabSound = "Slingshot/Ungrab";
    static constexpr const char* FearSound = "Animations/Wumpett/Fear";

    // `distanceThreshold` UI units as screen pixels: divided by the UI root's active height, times
    // the screen's height. The threshold as given when there is no root (or it has no height).
    static float PullThresholdInPixels(float distanceThreshold, const Engine::Widgets::Root* uiRoot,
                                       int32_t screenHeight);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        VisualRewardSequenceScreen::SceneFields(v, s);
        v("m_animator", s.m_animator);
        v("m_pigAnimator", s.m_pigAnimator);
        v("m_instructionArrow", s.m_instructionArrow);
        v("m_instructionLabel", s.m_instructionLabel);
        v("m_releaseLabel", s.m_releaseLabel);
        v("distanceThreshold", s.distanceThreshold);
        v("m_releaseExitOffset", s.m_releaseExitOffset);
    }

    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::Animator> m_pigAnimator;
    Engine::Ref<Engine::GameObject> m_instructionArrow;
    Engine::Ref<Engine::GameObject> m_instructionLabel;
    Engine::Ref<Engine::GameObject> m_releaseLabel;
    // UI units.
    float distanceThreshold = 200.0f;
    float m_releaseExitOffset = DefaultExitOffset;

protected:
    int32_t AnimationTrigger() const override;
    void Start() override;
    void Update() override;
    bool IsExitConditionMet() override;

private:
    void UpdateInteraction();
    void ReleaseBird();
    void SetInstructionsVisible(bool instructions);

    std::optional<Engine::Vector2> m_inputDownPosition;
    bool m_transitionedIn = false;
    bool m_interacted = false;
    bool m_exitConditionMet = false;
    bool m_readyToRelease = false;
    Engine::Ref<Engine::Widgets::Root> m_uiRoot;
};

}  // namespace Brask::Tezra::CostumeChest
