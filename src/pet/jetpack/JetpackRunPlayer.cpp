/*
 * Drives the bird through events from the run, input and sensors, a per-frame update for
 * animation, audio and blinking, and a fixed step for forces. Initialize finds the body and
 * connects the events; Deinitialize drops them again. InRun, false without a run, gates the
 * thruster forces and sounds and the reactions to pickups. The engage time is shared by the frame
 * update and the fixed step, and the obstacle sensor's enabled flag doubles as the mark that
 * immortality has yet to be ended.
 */
#include "pet/jetpack/JetpackRunPlayer.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "pet/jetpack/JetpackRunAudio.h"
#include "pet/jetpack/JetpackRunCamera.h"
#include "pet/jetpack/JetpackRunHatchlingVisualLoader.h"
#include "pet/jetpack/JetpackRunInput.h"
#include "pet/jetpack/JetpackRunObstacles.h"
#include "pet/jetpack/JetpackRunPlayerState.h"
#include "pet/jetpack/JetpackRunSensors.h"
#include "runtime/Numeric.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

using Loader = JetpackRunHatchlingVisualLoader;

// Blink ticks per second. A cycle is 10 ticks, so 50 gives a cycle of 0.2 s and 80 one of 0.125 s.
constexpr float kBlinkRate = 50.0f;
constexpr float kFinalBlinkRate = 80.0f;
constexpr float kFinalBlinkSeconds = 2.0f;

void PlayerSend(const auto& message) { Run::BusSubscriptions::Send(message); }

}  // namespace

void JetpackRunPlayer::Initialize(IJetpackRun& run, const JetpackRunPlayerConfiguration& configuration) {
    m_jetpackRun = &run;
    m_configuration = configuration;
    m_playerRenderers.clear();
    if (Loader* loader = m_visualLoader.Get()) {
        // Set up before the renderers are gathered: the list is filled once here, and a renderer
        // that appears later would not blink.
        loader->Initialize(run.PlayerState().HatchlingLevel);
        for (Engine::Renderer* renderer : loader->GameObject()->GetComponentsInChildren<Engine::Renderer>(true))
            m_playerRenderers.emplace_back(renderer);
    }
    m_rigidBody = GetComponent<Engine::Rigidbody2D>();
    if (Engine::Rigidbody2D* body = m_rigidBody.Get()) {
        body->SetMass(configuration.PlayerMass);
        body->SetGravityScale(configuration.GravityScale);
    }

    m_subscriptions.clear();
    m_subscriptions.push_back(
        run.GameStateChanged().Subscribe([this](JetpackRunGameState state) { OnGameStateChanged(state); }));
    m_subscriptions.push_back(
        run.Input().ThrusterEngagedChanged().Subscribe([this](bool engaged) { OnThrusterEngagedChanged(engaged); }));
    if (JetpackRunObstacleSensor* sensor = m_obstacleSensor.Get())
        m_subscriptions.push_back(sensor->Trigger().Subscribe(
            [this](Engine::Vector2 position, Engine::Vector2 vector) { OnObstacleTrigger(position, vector); }));
    if (JetpackRunObstacleSensor* sensor = m_obstacleProximitySensor.Get())
        m_subscriptions.push_back(
            sensor->Trigger().Subscribe([this](Engine::Vector2, Engine::Vector2) { OnObstacleProximityTrigger(); }));
    if (JetpackRunPickupSensor* sensor = m_pickupSensor.Get())
        m_subscriptions.push_back(
            sensor->Trigger().Subscribe([this](JetpackRunPickup* pickup) { OnPickupTrigger(pickup); }));
    if (JetpackRunPickupSensor* sensor = m_failPickupSensor.Get())
        m_subscriptions.push_back(sensor->Trigger().Subscribe([this](JetpackRunPickup*) { OnFailPickupTrigger(); }));
    m_subscriptions.push_back(
        run.PlayerState().NewRecordDistanceReached().Subscribe([this] { OnNewRecordDistanceReached(); }));

    ResetPlayer(0.0f);
    m_initialized = true;
}

// Afterwards UpdatePlayer returns at once and FixedUpdate adds no force, but the body stays
// cached, so the setters for gravity, velocity and simulation still reach it.
void JetpackRunPlayer::Deinitialize() {
    m_subscriptions.clear();
    m_jetpackRun = nullptr;
    m_configuration = JetpackRunPlayerConfiguration{};
    m_initialized = false;
}

bool JetpackRunPlayer::InRun() const {
    return m_jetpackRun != nullptr && m_jetpackRun->GameState() == JetpackRunGameState::Run;
}

Engine::Vector3 JetpackRunPlayer::Position() const { return Transform()->Position(); }

// Moves transform and body together and clears speed, spin and the impact animation, so these do
// not carry over from the last flight. Gravity scale and immortality are left as they are.
void JetpackRunPlayer::ResetPlayer(float positionY) {
    Transform()->SetPosition({PLAYER_X, positionY, PLAYER_Z});
    Transform()->SetRotation(Engine::Quaternion::Identity());
    if (Engine::Rigidbody2D* body = m_rigidBody.Get()) {
        body->SetPosition({PLAYER_X, positionY});
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetRotation(0.0f);
    }
    if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationState(Loader::ANIMATION_STATE_IMPACT, false);
}

void JetpackRunPlayer::UpdatePlayer(Engine::Vector2) {
    if (m_jetpackRun == nullptr) return;
    // Outside Run the engage time is dragged along with the clock, so a thruster already held when
    // Run begins ramps from about 0 and not from the moment it was pressed.
    if (!InRun()) m_thrusterEngagedTime = Engine::Time::FixedTime();
    if (Loader* loader = m_visualLoader.Get())
        loader->SetAnimationState(Loader::ANIMATION_STATE_THRUST, m_jetpackRun->Input().IsThrusterEngaged() && InRun());
    const float factor = ThrusterFactor();
    for (const auto& animator : m_thrusterAnimators)
        if (Engine::Animator* flames = animator.Get()) flames->SetFloat("ThrusterFactor", factor);
    PlayerSend(JetPackAudioEventArgs{"Thruster", "thrustForce", factor, GameObject()});
    UpdateImmortality();
}

// Only the curve's result is clamped, not its input: with a ramp-up time of 0.5 s, the curve is
// read at 0.4 after 0.2 s and at 2 after 1 s.
float JetpackRunPlayer::ThrusterFactor() const {
    if (m_jetpackRun == nullptr || !m_jetpackRun->Input().IsThrusterEngaged()) return 0.0f;
    const float elapsed = Engine::Time::FixedTime() - m_thrusterEngagedTime;
    // Without a ramp-up time the ramp is over at once (rather than a division by zero).
    const float t = m_configuration.ThrusterRampUpTime > 0.0f ? elapsed / m_configuration.ThrusterRampUpTime : 1.0f;
    return Engine::Mathf::Clamp01(m_configuration.ThrusterCurve.Evaluate(t));
}

// Scaled by current over configured gravity, so a changed gravity scale keeps the balance of
// thrust and weight. With forces from 100 to 300 and a factor of 0.5 the result is 200, or 100 at
// half the configured gravity.
float JetpackRunPlayer::Thrust(float factor) const {
    const float scale = m_rigidBody->GravityScale() / m_configuration.GravityScale;
    return scale * (m_configuration.MinThrusterForce +
                    factor * (m_configuration.MaxThrusterForce - m_configuration.MinThrusterForce));
}

// A positive amount that FixedUpdate applies downwards. It grows from 0 at the threshold, so the
// brake sets in without a jump: climbing at 50 with threshold 20 and factor 3 gives 3 * 30 = 90 at
// the configured gravity.
float JetpackRunPlayer::DownForceCompensation() const {
    if (m_jetpackRun->Input().IsThrusterEngaged()) return 0.0f;
    const float climb = m_rigidBody->Velocity().y;
    if (climb < m_configuration.DownForceCompensationTheshhold) return 0.0f;
    return m_rigidBody->GravityScale() / m_configuration.GravityScale * m_configuration.DownForceCompensationFactor *
           (climb - m_configuration.DownForceCompensationTheshhold);
}

void JetpackRunPlayer::FixedUpdate() {
    // These checks also cover Thrust and DownForceCompensation, which use the run and the body
    // untested.
    if (!m_initialized || !InRun() || m_rigidBody.Get() == nullptr) return;
    const float step = Engine::Time::FixedDeltaTime();
    // The force is multiplied by the step before it is handed over, so changing the fixed step
    // also changes its size.
    if (m_jetpackRun->Input().IsThrusterEngaged())
        m_rigidBody->AddForce({0.0f, Thrust(ThrusterFactor()) * step}, Engine::ForceMode2D::Force);
    else m_rigidBody->AddForce({0.0f, -DownForceCompensation() * step}, Engine::ForceMode2D::Force);
}

void JetpackRunPlayer::OnThrusterEngagedChanged(bool engaged) {
    if (!InRun()) return;
    if (engaged) {
        m_thrusterEngagedTime = Engine::Time::FixedTime();
        PlayerSend(JetPackPostAudioEventArgs{"Start", GameObject()});
        PlayerSend(JetPackPostAudioEventArgs{"Thruster", GameObject()});
    } else {
        PlayerSend(JetPackPostAudioEventArgs{"Release", GameObject()});
    }
}

void JetpackRunPlayer::OnGameStateChanged(JetpackRunGameState state) {
    if (Engine::ParticleSystem* broken = m_brokenThruster.Get())
        broken->GameObject()->SetActive(state == JetpackRunGameState::Dead);
}

void JetpackRunPlayer::OnObstacleTrigger(Engine::Vector2 impactPosition, Engine::Vector2 impactVector) {
    // The knock-back grows with the square of the horizontal part: (-3, 1) is scaled by 3 * 20 and
    // becomes (-180, 60), while (-1, 3) is too steep and adds none.
    if (InRun()) {
        if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationState(Loader::ANIMATION_STATE_IMPACT, true);
        PlayerSend(JetPackBreakAudioEventArgs{GameObject()});
        // Mostly horizontal and from the front: knocked back.
        if (impactVector.x < 0.0f && std::fabs(impactVector.x) > std::fabs(impactVector.y) && m_rigidBody.Get())
            m_rigidBody->AddForce(impactVector * (std::fabs(impactVector.x) * KNOCK_BACK_FACTOR),
                                  Engine::ForceMode2D::Impulse);
    }
    // Raised outside Run too, and last, so a listener that changes the game state cannot suppress
    // the impact animation, sound or impulse.
    m_collision.Raise(impactPosition);
}

void JetpackRunPlayer::OnObstacleProximityTrigger() {
    if (!InRun()) return;
    if (Loader* loader = m_visualLoader.Get())
        loader->SetAnimationTrigger(Loader::ANIMATION_TRIGGER_OBSTACLE_PROXIMITY);
}

void JetpackRunPlayer::OnPickupTrigger(JetpackRunPickup* pickup) {
    // A taken apple is skipped, so repeated contacts count once. The data check here is what
    // allows the dereference at the end.
    if (!InRun() || pickup == nullptr || pickup->IsConsumed() || pickup->GetPickupData() == nullptr) return;
    if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationTrigger(Loader::ANIMATION_TRIGGER_PICKUP);
    PostJetpackSound("Birds/HatchlingBird/Pickup", GameObject());
    PostJetpackSound("CustomRun/JetPackRun/Pickups/Apples", GameObject());
    pickup->Consume();
    // Without a camera the event still goes out, with a default screen position.
    Engine::Vector2 screen;
    if (m_camera.Get() != nullptr && m_camera->Camera() != nullptr) {
        const Engine::Vector3 point = m_camera->Camera()->WorldToScreenPoint(pickup->Transform()->Position());
        screen = {point.x, point.y};
    }
    m_pickupConsumed.Raise(*pickup->GetPickupData(), screen);
}

void JetpackRunPlayer::OnFailPickupTrigger() {
    if (!InRun()) return;
    if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationTrigger(Loader::ANIMATION_TRIGGER_FAIL_PICKUP);
    PostJetpackSound("Birds/HatchlingBird/PickupMiss", GameObject());
}

void JetpackRunPlayer::OnNewRecordDistanceReached() {
    if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationTrigger(Loader::ANIMATION_TRIGGER_PICKUP);
    if (Gameplay::VFX::VisualEffect* effect = m_newRecordDistanceEffect.Get()) effect->Play();
    PostJetpackSound("CustomRun/JetPackRun/NewHighscore", GameObject());
}

void JetpackRunPlayer::AimPlayer() {
    if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationTrigger(Loader::ANIMATION_TRIGGER_PULL);
    PlayerSend(SlingshotPullAudioEventArgs{GameObject()});
}

void JetpackRunPlayer::ReleasePlayer() {
    if (Loader* loader = m_visualLoader.Get()) loader->SetAnimationTrigger(Loader::ANIMATION_TRIGGER_LAUNCH);
    PlayerSend(SlingshotLaunchAudioEventArgs{GameObject()});
    PlayerSend(ShootableBirdLaunchAudioEventArgs{GameObject(), "Launch"});
}

// Overwrites an end time still running, even with an earlier one. The sensor goes off at once and
// is switched back by UpdateImmortality, so UpdatePlayer has to keep being called.
void JetpackRunPlayer::TriggerPlayerImmortality(float immortalityDuration) {
    m_immortalityEndTime = immortalityDuration < 0.0f ? std::numeric_limits<float>::max()
                                                      : Engine::Time::ScaledTime() + immortalityDuration;
    SetObstacleSensorEnabled(false);
}

void JetpackRunPlayer::UpdateImmortality() {
    const float now = Engine::Time::ScaledTime();
    if (now < m_immortalityEndTime) {
        const float rate = m_immortalityEndTime - now <= kFinalBlinkSeconds ? kFinalBlinkRate : kBlinkRate;
        // Shown for 7 ticks in 10: at 50 ticks per second, time 1.5 gives tick 75, remainder 5,
        // shown; time 1.56 gives 78, remainder 8, hidden.
        const int64_t tick = Runtime::SaturatingCast<int64_t>(now * rate);
        ShowRenderers(tick % 10 < 7);
        // With the obstacle sensor off, leaving the playfield is found by height. The event
        // repeats on each update spent outside, so listeners must cope with more than one.
        const Engine::Vector3 position = Position();
        if (position.y < -PLAYFIELD_HALF_HEIGHT || position.y > PLAYFIELD_HALF_HEIGHT)
            m_collision.Raise({position.x, position.y});
    } else if (m_obstacleSensor.Get() != nullptr && !m_obstacleSensor->IsEnabled()) {
        // The disabled sensor is the condition, so this runs once per period and undoes a blink
        // that ended hidden. It also means that, outside immortality, a sensor switched off
        // through SetObstacleSensorEnabled is back on at the next UpdatePlayer.
        SetObstacleSensorEnabled(true);
        ShowRenderers(true);
    }
}

void JetpackRunPlayer::ShowRenderers(bool visible) {
    for (const auto& renderer : m_playerRenderers)
        if (Engine::Renderer* shown = renderer.Get()) shown->SetEnabled(visible);
}

// Thrust and the climb brake follow, as both use the ratio to the configured gravity.
void JetpackRunPlayer::SetGravityScale(float gravityScale) {
    if (Engine::Rigidbody2D* body = m_rigidBody.Get()) body->SetGravityScale(gravityScale);
}

// Also zeroes the horizontal speed, which ends a drift left by a knock-back.
void JetpackRunPlayer::SetYAxisVelocity(float velocity) {
    if (Engine::Rigidbody2D* body = m_rigidBody.Get()) body->SetVelocity({0.0f, velocity});
}

bool JetpackRunPlayer::PhysicsSimulationEnabled() const {
    const Engine::Rigidbody2D* body = m_rigidBody.Get();
    return body != nullptr && body->Simulated();
}

void JetpackRunPlayer::SetPhysicsSimulationEnabled(bool enabled) {
    if (Engine::Rigidbody2D* body = m_rigidBody.Get()) body->SetSimulated(enabled);
}

bool JetpackRunPlayer::ObstacleSensorEnabled() const {
    const JetpackRunObstacleSensor* sensor = m_obstacleSensor.Get();
    return sensor != nullptr && sensor->IsEnabled();
}

void JetpackRunPlayer::SetObstacleSensorEnabled(bool enabled) {
    if (JetpackRunObstacleSensor* sensor = m_obstacleSensor.Get()) sensor->SetIsEnabled(enabled);
}

}  // namespace Brask::Tezra::Pet::Jetpack
