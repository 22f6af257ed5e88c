#pragma once
// Rocket engines (a thruster on a block: launched, it burns for m_burnTime seconds pushing and
// spinning its body, and blows up through its explosion when its destructible dies) and rocket
// boxes (a crate that, destroyed, fires targeted rockets at the blocks of the room's towers).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/JetpackPig.h"
#include "game/objects/triggers/Triggers.h"

namespace Brask::Tezra::Run {

class Destructible;
class Explosion;
class TargetedRocket;

// A rocket engine was launched (SceneObject: the engine's object).
struct RocketLaunchedEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

class RocketEngine : public KXTriggerReceiver, public IPigRocketEngine {
public:
    static constexpr float kOutOfFuelDamage = 1000.0f;

    void Trigger() override { Launch(); }
    // Launches after `delay` seconds of game time, unless the engine is destroyed before.
    virtual void StartDelayedLaunch(float delay);
    bool HasLaunched() const noexcept { return m_isStarted; }

    float BurnTime() const noexcept override { return m_burnTime; }
    void MirrorForceAndTorque() override {
        m_force.x = -m_force.x;
        m_torque = -m_torque;
    }
    void TriggerEngine() override { Trigger(); }
    Engine::Vector2 Force() const noexcept { return m_force; }
    void SetForce(Engine::Vector2 force) noexcept { m_force = force; }
    float Torque() const noexcept { return m_torque; }
    void SetTorque(float torque) noexcept { m_torque = torque; }

    float m_burnTime = 0.0f;
    Engine::Vector2 m_force;
    float m_torque = 0.0f;
    bool m_randomSpinDirection = false;
    bool m_destroyWhenOutOfFuel = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_afterburner;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_burnTime", s.m_burnTime);
        v("m_force", s.m_force);
        v("m_torque", s.m_torque);
        v("m_randomSpinDirection", s.m_randomSpinDirection);
        v("m_destroyWhenOutOfFuel", s.m_destroyWhenOutOfFuel);
        v("m_afterburner", s.m_afterburner);
    }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    virtual void Launch();

private:
    Engine::Routine DelayedLaunch(float delay);
    void SetAfterburner(bool on);

    bool m_isStarted = false;
    Engine::Ref<Destructible> m_destructible;
    Engine::Ref<Explosion> m_explosion;
    int32_t m_diedToken = -1;
};

class RocketBox : public KXBehaviour {
public:
    static constexpr float kScatterWithoutTargets = 10.0f;

    Engine::Ref<TargetedRocket> m_rocketPrefab;
    int32_t m_numRockets = 3;
    float m_travelTime = 3.0f;
    float m_travelTimeIncr = 0.4f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rocketPrefab", s.m_rocketPrefab);
        v("m_numRockets", s.m_numRockets);
        v("m_travelTime", s.m_travelTime);
        v("m_travelTimeIncr", s.m_travelTimeIncr);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FireRockets();

    Engine::Ref<Destructible> m_destructible;
    int32_t m_diedToken = -1;
};

}  // namespace Brask::Tezra::Run
