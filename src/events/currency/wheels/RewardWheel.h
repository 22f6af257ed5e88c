#pragma once
// A wheel of reward slots that spins onto a chosen slot. A spin waits the start delay, runs at
// full speed for a computed stretch and then slows down exponentially from the initial speed to
// the termination speed over the spin time, ending exactly on a random angle inside the target
// slot's sector. While it turns, the pins between the slots push the pick at the rim and click as
// they pass, the cogs turn against the wheel, and every frame the wheel's speed goes out on the
// global event bus (RewardWheelAudioEventArgs) for the looping wheel sound.
//
// Angles are degrees about the wheel's z axis, wrapped into [0, 360]; the wheel turns towards
// smaller angles. All the maths is single precision.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "events/currency/wheels/RewardWithTier.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Events::Currency::Wheels {

// The wheel's speed, sent on the global event bus once per spinning frame.
class RewardWheelAudioEventArgs final : public GameStates::GameBaseEventArgs {
public:
    RewardWheelAudioEventArgs(float spinVelocity, Engine::GameObject* wheelObject)
        : GameBaseEventArgs(wheelObject), SpinVelocity(spinVelocity), WheelObject(wheelObject) {}

    // The speed as a fraction of the initial speed: 1 at full speed.
    float SpinVelocity;
    // The wheel pivot's object, the sound's emitter.
    Engine::GameObject* WheelObject;
};

// The spin's single-precision maths.
class RewardWheelMath {
public:
    RewardWheelMath() = delete;

    // The float that the decay uses for e.
    static constexpr float E = 2.7182817f;

    // x - floor(x / 360) * 360, clamped to [0, 360].
    static float Wrap(float x);
    // a2 - a1, minus 360 when above 180, then plus 360 when below -180.
    static float AngleDelta(float a1, float a2);
    // ln(initialSpeed / terminationSpeed) / spinTime.
    static float CalculateDragCoefficient(float initialSpeed, float terminationSpeed, float spinTime);
    // (initialSpeed / k) * (1 - e^(-k t)), unwrapped.
    static float DecayAngle(float t, float k, float initialSpeed);
    // Wrap of the decay angle.
    static float CalculateSpinAngle(float t, float k, float initialSpeed);
    // -initialSpeed * e^(-k t).
    static float CalculateSpinVelocity(float t, float k, float initialSpeed);
};

// One slot of the wheel: its reward container, the jackpot marker, the highlight and the darkening.
class WheelOfFortuneSlot final : public KXBehaviour {
public:
    // Replaces the shown reward container with one for the slot's reward, in the old one's local
    // place, shows the jackpot marker exactly for the jackpot, and resets the highlight.
    void CreateContainer(const RewardWithTier& reward);
    // The highlight shown when true, the darkening when false.
    void SetHighlight(bool highlighted);
    // Both hidden.
    void ResetHighlight();

    // The container object that shows the slot's reward (a placeholder until the first reward).
    Engine::GameObject* RewardContainerObject() const { return m_rewardContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardContainer", s.m_rewardContainer);
        v("m_jackpotIndicator", s.m_jackpotIndicator);
        v("m_highlight", s.m_highlight);
        v("m_darken", s.m_darken);
    }

    Engine::Ref<Engine::GameObject> m_rewardContainer;
    Engine::Ref<Engine::GameObject> m_jackpotIndicator;
    Engine::Ref<Engine::GameObject> m_highlight;
    Engine::Ref<Engine::GameObject> m_darken;
};

class RewardWheel final : public KXBehaviour {
public:
    static constexpr const char* SPIN_TRIGGER = "Spin";
    static constexpr const char* CHEER_TRIGGER = "Cheer";
    static constexpr const char* ClickSound = "Event/WheelOfFortune/Click";
    static constexpr const char* RewardSound = "Event/WheelOfFortune/Reward";

    ~RewardWheel() override;

    // Collects the slots under the slots root, inactive ones included, in hierarchy order.
    void Initialize();
    // SetReward for each index of the list; the list must not be longer than the slot list
    // (ArgumentOutOfRangeException); slots beyond it keep their content.
    void SetRewards(const std::vector<RewardWithTier>& rewards);
    void SetReward(const RewardWithTier& reward, int32_t index);
    void PlayJackpotEffect();
    // Highlights the slot at the index (the others darkened) and waits the highlight time; the
    // highlight stays until ResetRewardHighlight. A cancelled token ends the wait early.
    Runtime::Task<void> HighlightReward(int32_t index, Runtime::CancellationToken token);
    void ResetRewardHighlight();
    // Stops or restarts the spin's clock; the wheel holds its angle meanwhile.
    void PauseSpin(bool paused) { m_spinPaused = paused; }
    // Spins onto the slot at the index. Completes at once while a spin runs. A token cancelled
    // during the start delay ends it with OperationCanceledException and no spin; cancelled
    // later, it ends on the next frame with the cheer and the reward sound, and the wheel turns
    // on to its end. A wheel deactivated during the spin ends it where it stands.
    // InvalidOperationException for a wheel without slots or without its pivot.
    Runtime::Task<void> SpinAsync(int32_t targetRewardIndex, Runtime::CancellationToken token);

    // A wheel angle inside the target slot's sector, less 360: drawn uniformly from
    // [x + 0.1, x + s - 0.1] with s = 360 / n and x = winning angle + s * (n - 1 - t).
    float RandomizeSpinTargetAngle(int32_t targetRewardIndex);
    // Moves the pick for the pins near it between two frames' angles; clicks for a pin within
    // half a sector past the pick.
    void CheckPinHits(float angle, float previousAngle);

    bool IsSpinActive() const { return m_spinActive; }
    float TargetAngle() const { return m_targetAngle; }
    const std::vector<Engine::Ref<WheelOfFortuneSlot>>& Slots() const { return m_slots; }

    // The draws of the target angle; the engine's shared random source until set.
    void SetRandom(std::shared_ptr<Commons::Stagebind::IRandom> random) { m_random = std::move(random); }
    // Where the speed goes; the application's event bus until set.
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_wheelPivot", s.m_wheelPivot);
        v("m_slotsRoot", s.m_slotsRoot);
        v("m_pickPivot", s.m_pickPivot);
        v("m_cogPivot", s.m_cogPivot);
        v("m_cogShadowPivot", s.m_cogShadowPivot);
        v("m_jackpotEffect", s.m_jackpotEffect);
        v("m_piggyAnimator", s.m_piggyAnimator);
        v("m_winningAngle", s.m_winningAngle);
        v("m_spinTime", s.m_spinTime);
        v("m_initialSpeed", s.m_initialSpeed);
        v("m_highlightShowTime", s.m_highlightShowTime);
        v("m_terminationSpeed", s.m_terminationSpeed);
        v("m_pinHitAngle", s.m_pinHitAngle);
        v("m_spinDelayAfterAd", s.m_spinDelayAfterAd);
        v("m_cogSpeedFactor", s.m_cogSpeedFactor);
    }

    Engine::Ref<Engine::Transform> m_wheelPivot;
    Engine::Ref<Engine::Transform> m_slotsRoot;
    Engine::Ref<Engine::Transform> m_pickPivot;
    Engine::Ref<Engine::Transform> m_cogPivot;
    Engine::Ref<Engine::Transform> m_cogShadowPivot;
    Engine::Ref<Engine::ParticleSystem> m_jackpotEffect;
    Engine::Ref<Engine::Animator> m_piggyAnimator;
    // The wheel angle at which pin 0, between the last slot and slot 0, lies under the pick.
    float m_winningAngle = 151.5f;
    float m_spinTime = 7.0f;
    float m_initialSpeed = 1000.0f;
    float m_highlightShowTime = 0.7f;
    float m_terminationSpeed = 1.0f;
    float m_pinHitAngle = 6.5f;
    float m_spinDelayAfterAd = 0.8f;
    float m_cogSpeedFactor = 0.7f;

private:
    static Engine::Routine PlaySpinAnimation(Engine::Ref<RewardWheel> self);
    void ApplyFrame(float x, float y, float angle);
    void SpinCogs(float wheelVelocity);

    std::vector<Engine::Ref<WheelOfFortuneSlot>> m_slots;
    bool m_spinActive = false;
    bool m_spinPaused = false;
    float m_targetAngle = 0.0f;
    float m_currentAngle = 0.0f;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

void RegisterRewardWheelSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Wheels
