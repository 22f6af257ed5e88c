#pragma once
// The flying bird of the jetpack run. It sits at x -80 and only rises and falls: the thruster
// pushes it up with a force that ramps along the thruster curve from the moment the run enters
// Run, and letting go while climbing fast brakes the climb. An obstacle hit from the front knocks
// it back; any obstacle hit raises Collision, which the run turns into a crash. After a respawn
// it is immortal for a while: it blinks, obstacles pass through it, but leaving the playfield
// (|y| > 130) still crashes it. Taking an apple raises PickupConsumed with its screen position.
//
// Forces are added in the fixed step before the physics step; contacts arrive after it.
// Main thread only.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunLevelItemData.h"
#include "runtime/Event.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "game/birds/effects/VisualEffect.h"
#include "pet/jetpack/JetpackRunCamera.h"
#include "pet/jetpack/JetpackRunHatchlingVisualLoader.h"
#include "pet/jetpack/JetpackRunSensors.h"

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunPickup;

// What the run exposes of the bird.
class IJetpackRunPlayer {
public:
    virtual ~IJetpackRunPlayer() = default;
    virtual Engine::Vector3 Position() const = 0;
    // (pickup data, screen position)
    virtual Runtime::EventSource<const PickupData&, Engine::Vector2>& PickupConsumed() = 0;
    // (impact position)
    virtual Runtime::EventSource<Engine::Vector2>& Collision() = 0;
};

class JetpackRunPlayer final : public Engine::Behaviour, public IJetpackRunPlayer {
public:
    static constexpr float PLAYER_X = -80.0f;
    static constexpr float PLAYER_Z = 290.0f;
    static constexpr float PLAYFIELD_HALF_HEIGHT = 130.0f;
    static constexpr float KNOCK_BACK_FACTOR = 20.0f;

    void Initialize(IJetpackRun& run, const JetpackRunPlayerConfiguration& configuration);
    void Deinitialize();
    // Per frame; the argument is not used.
    void UpdatePlayer(Engine::Vector2 lookAtPosition);
    void ResetPlayer(float positionY);
    void AimPlayer();
    void ReleasePlayer();
    // A negative duration lasts until the next one.
    void TriggerPlayerImmortality(float immortalityDuration);
    void SetGravityScale(float gravityScale);
    void SetYAxisVelocity(float velocity);

    bool PhysicsSimulationEnabled() const;
    void SetPhysicsSimulationEnabled(bool enabled);
    bool ObstacleSensorEnabled() const;
    void SetObstacleSensorEnabled(bool enabled);

    // 0 when not engaged; else the thruster curve over the time since it engaged, in [0, 1].
    float ThrusterFactor() const;
    bool Initialized() const { return m_initialized; }

    Engine::Vector3 Position() const override;
    Runtime::EventSource<const PickupData&, Engine::Vector2>& PickupConsumed() override { return m_pickupConsumed; }
    Runtime::EventSource<Engine::Vector2>& Collision() override { return m_collision; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_camera", s.m_camera);
        v("m_visualLoader", s.m_visualLoader);
        v("m_thrusterAnimators", s.m_thrusterAnimators);
        v("m_brokenThruster", s.m_brokenThruster);
        v("m_newRecordDistanceEffect", s.m_newRecordDistanceEffect);
        v("m_obstacleSensor", s.m_obstacleSensor);
        v("m_obstacleProximitySensor", s.m_obstacleProximitySensor);
        v("m_pickupSensor", s.m_pickupSensor);
        v("m_failPickupSensor", s.m_failPickupSensor);
    }

    Engine::Ref<JetpackRunCamera> m_camera;
    Engine::Ref<JetpackRunHatchlingVisualLoader> m_visualLoader;
    std::vector<Engine::Ref<Engine::Animator>> m_thrusterAnimators;
    Engine::Ref<Engine::ParticleSystem> m_brokenThruster;
    Engine::Ref<Gameplay::VFX::VisualEffect> m_newRecordDistanceEffect;
    Engine::Ref<JetpackRunObstacleSensor> m_obstacleSensor;
    Engine::Ref<JetpackRunObstacleSensor> m_obstacleProximitySensor;
    Engine::Ref<JetpackRunPickupSensor> m_pickupSensor;
    Engine::Ref<JetpackRunPickupSensor> m_failPickupSensor;

protected:
    void FixedUpdate() override;

private:
    bool InRun() const;
    float Thrust(float factor) const;
    float DownForceCompensation() const;
    void UpdateImmortality();
    void ShowRenderers(bool visible);
    void OnGameStateChanged(JetpackRunGameState state);
    void OnThrusterEngagedChanged(bool engaged);
    void OnObstacleTrigger(Engine::Vector2 impactPosition, Engine::Vector2 impactVector);
    void OnObstacleProximityTrigger();
    void OnPickupTrigger(JetpackRunPickup* pickup);
    void OnFailPickupTrigger();
    void OnNewRecordDistanceReached();

    IJetpackRun* m_jetpackRun = nullptr;
    JetpackRunPlayerConfiguration m_configuration;
    std::vector<Engine::Ref<Engine::Renderer>> m_playerRenderers;
    Engine::Ref<Engine::Rigidbody2D> m_rigidBody;
    bool m_initialized = false;
    float m_thrusterEngagedTime = 0.0f;
    float m_immortalityEndTime = 0.0f;
    Runtime::Event<const PickupData&, Engine::Vector2> m_pickupConsumed;
    Runtime::Event<Engine::Vector2> m_collision;
    std::vector<Runtime::Connection> m_subscriptions;
};

}  // namespace Brask::Tezra::Pet::Jetpack
