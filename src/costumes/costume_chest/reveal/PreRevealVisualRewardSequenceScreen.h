#pragma once
// The second screen of the reveal: birds fly in, as many as the best tier of the roll. Skip all
// fast-forwards the rest of the sequence (it stays on until the hand-out ends it); skip step ends
// this screen at once.
//
// Main thread only.

#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::CostumeChest {

class PreRevealVisualRewardSequenceScreen : public VisualRewardSequenceScreen {
public:
    static constexpr const char* ScreenTrigger = "ToPreRevealScreen";
    static constexpr const char* TransitionInAnimation = "SeasonalGacha_PreReveal_TransitionIn";
    // Followed by the best tier's number (1 to 5).
    static constexpr const char* BirdTriggerPrefix = "Bird";
    static constexpr const char* BirdsAnimationPrefix = "SeasonalGacha_Birds_";
    static constexpr const char* BlimpLoopSound = "RoomEvent/BlimpLoopChapter";
    static constexpr const char* BirdFlightSound = "Event/Gacha/SFX/BirdFlight";
    static constexpr const char* StopAllVoicesSound = "Birds/StopAllVO";
    static constexpr const char* FastForwardStartSound = "Interface/FastForwardStart";

    // Binds the skip buttons, rates the roll (ArgumentException for no rolls) and starts.
    Runtime::Task<bool> StartAnimation(Engine::Animator* parent, std::shared_ptr<RewardEvaluator> evaluator,
                                       CostumeChestRolls rolls) override;

    // Fast-forwards the rest of the sequence.
    Runtime::Task<void> OnSkipAllButtonClicked();
    // Ends this screen at once.
    Runtime::Task<void> OnSkipSequenceScreenTap();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        VisualRewardSequenceScreen::SceneFields(v, s);
        v("m_animator", s.m_animator);
        v("m_skipAllButton", s.m_skipAllButton);
        v("m_skipStepButton", s.m_skipStepButton);
        v("m_exitOffset", s.m_exitOffset);
    }

    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<UI::GUI::Button> m_skipAllButton;
    Engine::Ref<UI::GUI::Button> m_skipStepButton;
    float m_exitOffset = DefaultExitOffset;

protected:
    int32_t AnimationTrigger() const override;
    void Update() override;
    bool IsExitConditionMet() override { return m_exitConditionMet; }

private:
    void FlightSoundOn();
    void FlightSoundOff();
    void HideSkipButtons();

    int32_t m_bestRewardTier = 1;
    bool m_transitionedIn = false;
    bool m_exitConditionMet = false;
    bool m_skipped = false;
};

}  // namespace Brask::Tezra::CostumeChest
