#pragma once
// A body the absorb-and-shoot bird attracts: added to the body's object when its attraction starts
// (with a TransformScaler when the object has none) and removed once the body is released, fired
// or destroyed. States: Released, Absorbing (pulled in, colliders off unless special), Absorbed
// (shrinking to nothing, then deactivated, until fired or destroyed) and Destroyed (the component
// is on its way out; nothing changes any more). A body whose destructible is of material Boss is
// special: pulled with its colliders on, never scaled, never stored. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "player/sections/game/birds/config/LyssaAbilityConfiguration.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {
class Block;
class Destructible;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Birds::Abilities::Lyssa {
class DestructiblePowerScaleProvider;
class TransformScaler;
}  // namespace Brask::Tezra::Birds::Abilities::Lyssa

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

// Whether a detected collider belongs to a body the bird may absorb.
class AbsorbableEvaluator {
public:
    explicit AbsorbableEvaluator(Engine::GameObject* absorber) : m_absorber(absorber) {}
    // A non-trigger collider on a rigid body whose object carries a destructible, a prop or a
    // throwable, no launched bird, and is not the bird itself.
    bool IsAbsorbable(const Engine::Collider2D* collider, const Engine::Rigidbody2D* rigidbody) const;

private:
    Engine::Ref<Engine::GameObject> m_absorber;
};

class Absorbable : public KXBehaviour {
public:
    enum class State : int32_t { Released = 0, Absorbing = 1, Absorbed = 2, Destroyed = 3 };

    void Initialize(Engine::Collider2D* absorberCollider, const AbsorbConfiguration& configuration,
                    const DestructiblePowerScaleProvider& powerScaleProvider);
    // Colliders off (unless special); the object's joints go when it has a destructible.
    void SetAbsorbingState();
    // The velocity becomes `direction` times the attraction force; the size follows the distance.
    void ApplyAttraction(Engine::Vector2 direction, float sqrDistance);
    // Within the absorbing distance, or farther than at the last attraction step.
    bool IsAtAbsorbingDistance(float sqrDistance) const;
    // Shrinks to nothing, then deactivates the body (through its destructible when it has one).
    void SetAbsorbedState();
    // Back to its size with colliders on; ignores the bird for the configured time (unless
    // special), then the component goes.
    void SetReleasedStateAndRemoveBehaviour();
    void RestoreAttributes(bool gradually);
    void RemoveAbsorbableBehaviour();
    // An Absorbed body dies at the bird (destroyed without a destructible); a Destroyed one is left
    // alone; any other state raises InvalidOperationException.
    void SetDestroyedState(bool generateScore);

    State CurrentState() const noexcept { return m_state; }
    bool IsDestroyed() const noexcept { return m_state == State::Destroyed; }
    bool IsBlock() const;
    Engine::Vector2 Position() const;
    float AttractionForce() const noexcept { return m_attractionForce; }

    bool IsSpecialNotAbsorbableBody = false;
    Run::Destructible* Destructible() const;
    const std::vector<Engine::Ref<Engine::Collider2D>>& Colliders() const noexcept { return m_colliders; }
    std::vector<Engine::Collider2D*> LiveColliders() const;
    Engine::Rigidbody2D* Rigidbody() const;
    Lyssa::TransformScaler* Scaler() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateScaleIfApplicable(float sqrDistance, std::function<void()> onScaled);
    void SetCollidersEnabled(bool enabled);
    Engine::Routine ReleaseRoutine(bool ignoreAbsorber, float ignoreTime);

    Engine::Ref<Engine::Collider2D> m_absorberCollider;
    Engine::Ref<Run::Block> m_block;
    AbsorbConfiguration m_configuration;
    float m_minDistanceToAbsorbSqr = 0.0f;
    float m_startScalingRadiusSqr = 0.0f;
    float m_attractionForce = 0.0f;
    std::optional<float> m_lastSqrDistance;
    State m_state = State::Released;
    Engine::Ref<Run::Destructible> m_destructible;
    std::vector<Engine::Ref<Engine::Collider2D>> m_colliders;
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
    Engine::Ref<Lyssa::TransformScaler> m_scaler;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb
