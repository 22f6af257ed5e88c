#pragma once
// The chili spell: once its countdown after the launch has run out it stops and spins, then homes
// in on a random common pig with growing speed and sticks a TNT add-on to it. The add-on explodes
// after m_pigExplosionDelay, or at once when the pig dies first (loudly); the chili's shootable
// dies with that. A target lost in flight is replaced without losing speed.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Destructible;
class Explosion;

// The spin starts (the scene object: the chili's).
class ChiliSpellSpinEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};
// The chili reached its target (the scene object: the pig's).
class ChiliSpellHitTargetEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};
// The add-on goes off because the pig died (the scene object: the chili's).
class ChiliSpellDiedEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

enum class ChiliState : int32_t { None = 0, PreSpin = 1, Spin = 2, Homing = 3, Done = 4 };

class Chili : public ShootableSpell {
public:
    void TriggerSpell() override;
    // The death listener on the target's destructible: a loud death sets the add-on off.
    virtual void OnPigDied(bool silently);

    ChiliState State() const noexcept { return m_state; }
    float CurrentHomingSpeed() const noexcept { return m_currentHomingSpeed; }
    Engine::Transform* Target() const { return m_pigTargetTransform.Get(); }

    float m_preSpinTime = 0.0f;
    float m_spinTime = 0.0f;
    float m_spinSpeed = 1.0f;
    float m_maxHomingSpeed = 0.0f;
    float m_initialHomingSpeed = 0.0f;
    float m_homingSpeedAcceleration = 0.0f;
    float m_pigExplosionDelay = 0.0f;
    Engine::Ref<Engine::GameObject> m_tntAddonPrefab;
    Engine::Ref<Engine::GameObject> m_pigToTntEffectPrefab;
    std::shared_ptr<Engine::Material> m_pigTntMaterial;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_preSpinTime", s.m_preSpinTime);
        v("m_spinTime", s.m_spinTime);
        v("m_spinSpeed", s.m_spinSpeed);
        v("m_maxHomingSpeed", s.m_maxHomingSpeed);
        v("m_initialHomingSpeed", s.m_initialHomingSpeed);
        v("m_homingSpeedAcceleration", s.m_homingSpeedAcceleration);
        v("m_pigExplosionDelay", s.m_pigExplosionDelay);
        v("m_tntAddonPrefab", s.m_tntAddonPrefab);
        v("m_pigToTntEffectPrefab", s.m_pigToTntEffectPrefab);
        v("m_pigTntMaterial", s.m_pigTntMaterial);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A random common pig of the room; none: the shootable dies.
    Engine::Transform* ChooseTarget();
    // Aims at a new target; a retarget keeps the current speed.
    void Attack(bool retarget);
    void Home();
    void BurnPig();

    ChiliState m_state = ChiliState::None;
    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    int32_t m_dieListenerToken = 0;
    Engine::Ref<Explosion> m_explosion;
    Engine::Ref<Engine::Transform> m_pigTargetTransform;
    float m_currentHomingSpeed = 0.0f;
    bool m_hasGoneOff = false;
};

}  // namespace Brask::Tezra::Run
