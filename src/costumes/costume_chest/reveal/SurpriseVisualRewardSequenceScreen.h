#pragma once
// The third screen of the reveal: an explosion announces a featured hat. A roll without one skips
// it. It always plays at normal speed: a fast-forward in force is suspended for its duration and
// resumed after it.
//
// Main thread only.

#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"
#include "game/objects/time/TimeManager.h"

namespace Engine {
class Animator;
}

namespace Brask::Tezra::CostumeChest {

class SurpriseVisualRewardSequenceScreen : public VisualRewardSequenceScreen {
public:
    static constexpr const char* ScreenTrigger = "ToSurpriseScreen";
    static constexpr const char* ExplosionAnimation = "SeasonalGacha_SurpriseScreen_Explosion";
    static constexpr const char* BirdFlightSound = "Event/Gacha/SFX/BirdFlight";
    static constexpr const char* FastForwardStartSound = "Interface/FastForwardStart";
    static constexpr const char* StopAllVoicesSound = "Birds/StopAllVO";

    // Completes at once when no rolled hat is featured; ArgumentNullException for no evaluator.
    Runtime::Task<bool> StartAnimation(Engine::Animator* parent, std::shared_ptr<RewardEvaluator> evaluator,
                                       CostumeChestRolls rolls) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        VisualRewardSequenceScreen::SceneFields(v, s);
        v("m_animator", s.m_animator);
        v("m_exitOffset", s.m_exitOffset);
    }

    Engine::Ref<Engine::Animator> m_animator;
    float m_exitOffset = DefaultExitOffset;

protected:
    int32_t AnimationTrigger() const override;
    bool IsExitConditionMet() override;

private:
    Game::TimeScaleState m_startTimeScaleState = Game::TimeScaleState::None;
};

}  // namespace Brask::Tezra::CostumeChest
