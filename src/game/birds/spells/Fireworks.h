#pragma once
// The fireworks spell: once its countdown after the launch has run out the rocket turns kinematic,
// bends towards the sky and speeds up; after an uninterrupted m_timeOutsideScreenBeforeDestroy
// seconds out of view it explodes in front of the camera and chooses the m_blocksAffected highest
// wooden blocks of the grounded towers, which it then hits one after another, m_damageTime /
// their number apart, before its object goes. With no block chosen the object goes at once.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Engine {
class Renderer;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Destructible;

// The rocket exploded (the scene object: the spell's).
class FireworksExplodeEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

class Fireworks : public ShootableSpell {
public:
    enum class State : int32_t { None = 0, LaunchDelay = 1, FlyUp = 2, DealDamage = 3 };

    static constexpr float kExtraDamage = 1000.0f;
    static constexpr float kEffectDistanceFromCamera = 20.0f;
    static constexpr float kVisualTurnDegrees = -50.0f;

    void TriggerSpell() override;
    // The highest wooden blocks of the scene's towers that do not float, in the order they entered.
    std::vector<Destructible*> ChooseBlocks() const;

    State CurrentState() const noexcept { return m_state; }

    float m_percentageToDamage = 0.0f;
    float m_rotationSpeed = 0.0f;
    float m_flyAcceleration = 0.0f;
    int32_t m_blocksAffected = 3;
    int32_t m_damage = 0;
    float m_damageTime = 0.0f;
    float m_timeOutsideScreenBeforeDestroy = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_percentageToDamage", s.m_percentageToDamage);
        v("m_rotationSpeed", s.m_rotationSpeed);
        v("m_flyAcceleration", s.m_flyAcceleration);
        v("m_blocksAffected", s.m_blocksAffected);
        v("m_damage", s.m_damage);
        v("m_damageTime", s.m_damageTime);
        v("m_timeOutsideScreenBeforeDestroy", s.m_timeOutsideScreenBeforeDestroy);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void OrientVisualPart();
    void Fly();
    bool IsVisualPartVisible() const;
    void Explode();
    void HitBlocks();

    State m_state = State::None;
    Engine::Vector3 m_previousPosition;
    Engine::Vector3 m_velocity;
    Engine::Ref<Engine::Transform> m_visualPartTransform;
    Engine::Ref<Engine::Renderer> m_visualPartRenderer;
    float m_timeOutsideScreen = 0.0f;
    float m_damageTimePart = 0.0f;
    float m_damageTimer = 0.0f;
    std::vector<Engine::Ref<Destructible>> m_blocksToAffect;
};

}  // namespace Brask::Tezra::Run
