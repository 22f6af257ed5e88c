#pragma once
// The small parts the absorb-and-shoot bird's phases share: the per-material power scale, a
// rotator that points a body along a direction, a slow motion of one body (never the time scale),
// a scaler that moves an object's size towards a target at a bounded speed, the controller of the
// bird's animation states and the one that requests the ability's sounds. Main thread only.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "player/sections/game/birds/config/LyssaAbilityConfiguration.h"

namespace Engine {
class Component;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {
class Destructible;
class Shootable;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Birds::Abilities::Lyssa {

// The factor a material gives a force on a destructible; 1 without a destructible or an entry.
class DestructiblePowerScaleProvider {
public:
    static constexpr float DEFAULT_POWER_SCALE = 1.0f;

    // Two entries of one material raise ArgumentException.
    explicit DestructiblePowerScaleProvider(const std::vector<DestructiblePowerScale>& powerScaleSettings);

    // The target itself when it is a destructible, else the destructible on its object.
    float GetPowerScale(const Engine::Component* target) const;
    float GetPowerScale(const Run::Destructible* destructible) const;

private:
    std::unordered_map<Run::DestructibleMaterial, DestructiblePowerScale> m_powerScaleSettings;
};

class RigidbodyRotator {
public:
    explicit RigidbodyRotator(Engine::Rigidbody2D* rigidbody);
    // The body's rotation becomes the signed angle (degrees, in (-180, 180]) from the x axis to
    // `direction`; a direction shorter than 1e-15 gives 0.
    void RotateTowards(Engine::Vector2 direction);
    static float AngleOf(Engine::Vector2 direction);

private:
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
};

// Slows one body: its velocity by the scale and its gravity by the scale squared, while it tracks
// the velocity the body would have without the slow motion. Disabled while off.
class SlowMotionRigidbody : public KXBehaviour {
public:
    void Activate(float scale);
    // Only while on: gravity scale back to its creation-time value; with `resetVelocity` the body
    // keeps its direction at the tracked unscaled speed.
    void Deactivate(bool resetVelocity);

    Engine::Vector2 UnscaledVelocity() const noexcept { return m_unscaledVelocity; }
    float CurrentScale() const noexcept { return m_currentScale; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
    Engine::Vector2 m_unscaledVelocity;
    float m_originalScale = 1.0f;
    float m_currentScale = 1.0f;
};

// Moves its object's local scale towards a target at most m_maxScalingSpeed per second; enabled
// exactly while the target is away. The starting scale is the local scale when it was added.
class TransformScaler : public KXBehaviour {
public:
    void Initialize(float maxScalingSpeed) { m_maxScalingSpeed = maxScalingSpeed; }
    // Replaces any pending callback; reaching the target (at once when it is already there) runs
    // the callback once.
    void SetTargetScale(Engine::Vector3 targetScale, bool instantly, std::function<void()> onTargetScaleSet = {});
    void SetLocalScale(Engine::Vector3 scale);

    Engine::Vector3 StartingScale;
    Engine::Vector3 TargetScale() const noexcept { return m_targetScale; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckTarget();

    Engine::Ref<Engine::Transform> m_transform;
    Engine::Vector3 m_targetScale;
    std::function<void()> m_onTargetScaleSet;
    float m_maxScalingSpeed = 0.0f;
};

// The bird's animation states (layer 0 the bird's normal layer, layer 1 the ability layer) and the
// separate absorb effect's animator.
class LyssaAbilityVisualController : public KXBehaviour {
public:
    static const int32_t IsActiveParameter;
    static const int32_t AbsorbParameter;
    static const int32_t ReadyToShootParameter;
    static const int32_t ShootParameter;

    void Initialize(Run::Shootable* shootable);
    void PlayAbsorbAnimation();
    void StopAbsorbAnimation();
    void PlayReadyToShootAnimation();
    void PlayShootAnimation();
    void StopShootAnimation();
    void ResetToBirdLayer();
    void SetAnimationLayersState(bool enableAbilityLayer);
    void SetAnimationState(int32_t animationId, bool state);

    Engine::Ref<Engine::Animator> m_absorbAnimator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_absorbAnimator", s.m_absorbAnimator);
    }

private:
    Engine::Animator* BirdAnimator() const;

    Engine::Ref<Run::Shootable> m_shootable;
};

struct LyssaAbsorbAudioEventArgs {
    Engine::GameObject* Sender = nullptr;
};
struct LyssaShootAudioEventArgs {
    Engine::GameObject* Sender = nullptr;
};

class ILyssaAbilityAudioController {
public:
    virtual ~ILyssaAbilityAudioController() = default;
    virtual void PlayAbsorbAudio() = 0;
    virtual void PlayShootAudio() = 0;
};

// An audio controller held by the phases: a component one reads as gone once destroyed.
class AudioControllerRef {
public:
    AudioControllerRef() = default;
    explicit AudioControllerRef(ILyssaAbilityAudioController* controller);
    ILyssaAbilityAudioController* Get() const;

private:
    ILyssaAbilityAudioController* m_controller = nullptr;
    Engine::Ref<Engine::Component> m_component;
    bool m_isComponent = false;
};

// Sends the sound requests on the event bus; the bird's audio handler posts
// "Birds/Lyssa/Absorb" and "Birds/Lyssa/Shoot" for them.
class LyssaAbilityAudioController : public KXBehaviour, public ILyssaAbilityAudioController {
public:
    void PlayAbsorbAudio() override;
    void PlayShootAudio() override;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa
