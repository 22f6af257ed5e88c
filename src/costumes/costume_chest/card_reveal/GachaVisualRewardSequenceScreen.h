#pragma once
// The last screen of the reveal sequence: the chest opens and its flow deals the rolled hats.
//
// Skipped (its start completes at once) when fast-forward is on and more than one hat was rolled;
// with one hat under fast-forward it runs without its skip-all button. The flow starts on the
// sixth frame step after the start stored the rolls, never before. The screen exits when its
// transition-out clip is done, after the flow has finished and set "ToCardReveal".
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::CostumeChest {

class VisualRewardSequenceCardRevealFlow;

class GachaVisualRewardSequenceScreen : public VisualRewardSequenceScreen {
public:
    static constexpr const char* ScreenTrigger = "ToCardRevealScreen";
    static constexpr const char* LeaveTrigger = "ToCardReveal";
    static constexpr const char* TransitionOutClip = "SeasonalGacha_FX_TransitionOut";
    // The frame step from which the flow is started.
    static constexpr int32_t FlowStartStep = 6;

    Runtime::Task<bool> StartAnimation(Engine::Animator* parent, std::shared_ptr<RewardEvaluator> evaluator,
                                       CostumeChestRolls rolls) override;
    void OnSkipAllButtonClicked();
    bool IsSkipAllPressed() const noexcept { return m_isSkipAllPressed; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        VisualRewardSequenceScreen::SceneFields(v, s);
        v("m_skipAllButton", s.m_skipAllButton);
        v("m_skipStepButton", s.m_skipStepButton);
        v("m_animator", s.m_animator);
        v("m_cardRevealFlow", s.m_cardRevealFlow);
        v("m_exitOffset", s.m_exitOffset);
    }

    Engine::Ref<UI::GUI::Button> m_skipAllButton;
    Engine::Ref<UI::GUI::Button> m_skipStepButton;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<VisualRewardSequenceCardRevealFlow> m_cardRevealFlow;
    float m_exitOffset = DefaultExitOffset;

protected:
    int32_t AnimationTrigger() const override;
    void Update() override;
    bool IsExitConditionMet() override;

private:
    void PlayChestSounds();
    void OnSequenceFinished();

    int32_t m_frameCounter = 0;
    bool m_isSkipAllPressed = false;
    Runtime::Connection m_sequenceFinished;
};

}  // namespace Brask::Tezra::CostumeChest
