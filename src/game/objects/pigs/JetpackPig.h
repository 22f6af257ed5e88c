#pragma once
// JetpackPig: a pig with a rocket engine that ignites when a bird enters its tracking area (its
// force mirrored when it stands left of the room's middle), falls when the fuel is spent, opens its
// parachute once when the ground comes within m_activateParachuteAtDistance below, and lands when it
// slows below 0.5 or loses the parachute. Touching a no-damage collider lands it in any state.
//
// Main thread only.

#include <cstdint>

#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Run {

class IPigAIState;
class IPigBalancer;
class ShootableTracker;

// What the jetpack pig asks of its rocket engine (the level's rocket engine implements it).
class IPigRocketEngine {
public:
    virtual ~IPigRocketEngine() = default;
    // Below 0 once the fuel is spent.
    virtual float BurnTime() const = 0;
    // Turns the engine's force and torque the other way in x.
    virtual void MirrorForceAndTorque() = 0;
    virtual void TriggerEngine() = 0;
};

class ParachuteExtendedEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

enum class JetPackPigState : int32_t {
    Idle = 0,
    Ignited = 1,
    FreeFalling = 2,
    ParaDropping = 3,
    Landed = 4,
    Disabled = 5
};
TEZRA_ENUM(JetPackPigState, Idle, Ignited, FreeFalling, ParaDropping, Landed, Disabled)

class JetpackPig : public FunctionalPig, public Engine::ICollisionHandler2D {
public:
    static constexpr float kLandingSpeed = 0.5f;

    void StartJetpack();
    void StartFreeFalling();
    void ExtendParachute();
    void Land();
    void RemoveParachute();
    void DecideDirection();
    void Disable() override;
    void PropWasAdded(Engine::GameObject* prop);

    JetPackPigState State() const noexcept { return m_state; }
    Engine::GameObject* Parachute() const noexcept { return m_parachute.Get(); }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    float m_parachuteAngularVelocityMultiplier = 0.4f;
    float m_parachuteDrag = 6.0f;
    float m_parachuteAngularDrag = 0.5f;
    float m_armorWhenParachuting = 7.0f;
    float m_activateParachuteAtDistance = 30.0f;
    float m_maxOffsetBeforeIgnoringBalancingAfterLanding = 10.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_parachuteAngularVelocityMultiplier", s.m_parachuteAngularVelocityMultiplier);
        v("m_parachuteDrag", s.m_parachuteDrag);
        v("m_parachuteAngularDrag", s.m_parachuteAngularDrag);
        v("m_armorWhenParachuting", s.m_armorWhenParachuting);
        v("m_activateParachuteAtDistance", s.m_activateParachuteAtDistance);
        v("m_maxOffsetBeforeIgnoringBalancingAfterLanding", s.m_maxOffsetBeforeIgnoringBalancingAfterLanding);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateIdle();
    void UpdateIgnited();
    void UpdateFreeFalling();
    void UpdateParaDropping();

    Engine::Ref<VisualPropLoader> m_visualPropLoader;
    Engine::Ref<Engine::GameObject> m_parachute;
    IPigRocketEngine* m_rocketEngine = nullptr;
    Engine::Ref<ShootableTracker> m_shootableTracker;
    IPigAIState* m_aiControllerPig = nullptr;
    JetPackPigState m_state = JetPackPigState::Idle;
    IPigBalancer* m_autoBalancer = nullptr;
    float m_armorWhenOnGround = 0.0f;
    bool m_parachuteOpened = false;
    Runtime::Connection m_propAdded;
};

}  // namespace Brask::Tezra::Run
