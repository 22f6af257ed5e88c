/*
 * Moves a bird through flight, a two-part loop, a plunge and an earthquake, one state object at a
 * time. Each state runs a coroutine that advances once per fixed step, and game events reach it
 * between those steps. Either side can ask the controller for the next state, which cancels the
 * old one and starts the new one. The loop writes the bird's position directly, whereas the plunge
 * steers its body with a force. Contacts that break the manoeuvre lead to the crashed state, and
 * cancellation is where a state undoes its temporary changes to the bird.
 */
#include "game/birds/abilities/dive/DiveStates.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/haptics/HapticsPlayer.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/Abilities.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/level/objects/ForceZones.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Gameplay::Abilities::Dive::States {

namespace {

constexpr float kDiveStatesRadToDeg = 57.29578f;
constexpr float kDiveStatesDegToRad = 0.01745329f;
// Vectors this short have no usable direction; the helpers below return zero for them and avoid
// dividing by almost nothing.
constexpr float kMinDirection = 0.00001f;

// A zero result passes through the callers: the loop does not advance, and a portal exit gives
// heading 0 and no speed.
Engine::Vector3 DiveStatesNormalised(Engine::Vector3 v) {
    float length = v.Magnitude();
    return length > kMinDirection ? v * (1.0f / length) : Engine::Vector3::Zero();
}

// Degrees counter-clockwise from the positive x axis: (1, 1) gives 45, (-1, 0) gives 180.
float HeadingOf(Engine::Vector2 v) {
    if (v.Magnitude() < kMinDirection) return 0.0f;
    return std::atan2(v.y, v.x) * kDiveStatesRadToDeg;
}

void DiveStatesSetAngle(Engine::Transform* transform, float degrees) {
    // Replaces the whole rotation, so a tilt about x or y is lost.
    transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// The bird's angle about the screen's normal, in (-180, 180].
float DiveStatesSignedAngle(const Engine::Transform* transform) {
    // An angle read as 270 becomes -90. fmod keeps the sign of its input, so both ends need a
    // correction, and -180 maps to 180.
    float z = std::fmod(transform->EulerAngles().z, 360.0f);
    if (z > 180.0f) z -= 360.0f;
    if (z <= -180.0f) z += 360.0f;
    return z;
}

// Positive degrees turn counter-clockwise: (1, 0) by 90 becomes (0, 1). z is left alone.
Engine::Vector3 RotatedInPlane(Engine::Vector3 v, float degrees) {
    float a = degrees * kDiveStatesDegToRad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

// The dive's drive pulls the velocity towards its target with 1000 force units per unit of speed
// missing, but never harder than closing the whole gap in one fixed step: a light body (below
// 1000 x the step in mass, 20 at 0.02 s) would otherwise overshoot the target each step, further
// every time, and be flung up and down.
float DriveGain(const Engine::Rigidbody2D& body) {
    float step = Engine::Time::FixedDeltaTime();
    // At a step of 0.02 s a mass of 5 gets 250, while a mass of 40 would get 2000 and is capped at
    // 1000. A zero step takes the cap and avoids the division.
    return step > 0.0f ? std::min(1000.0f, body.Mass() / step) : 1000.0f;
}

bool HasMaterial(const Engine::Collider2D* collider, const char* name) {
    if (collider == nullptr) return false;
    const auto& material = collider->SharedMaterial();
    return material != nullptr && material->Name() == name;
}

}  // namespace

// ---- State ----------------------------------------------------------------------------------

State::State(StatesController* statesController, const DiveAbilityConfiguration* configuration,
             DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner)
    : m_eventManager(::ServiceLocator<GameStates::IEventManager>::Service()),
      m_statesController(statesController),
      m_configuration(configuration),
      m_visuals(visuals),
      m_abilityOwner(abilityOwner) {
    // Destroying the visuals cancels the state. The callback captures this, so its registration is
    // kept in a member of the same state.
    if (visuals != nullptr) m_visualsDestroyed = visuals->DestroyCancellationToken().Register([this] { Cancel(); });
}

State::~State() = default;

DiveAbilityVisuals* State::Visuals() const { return m_visuals.Get(); }

Engine::GameObject* State::BirdObject() const {
    Engine::Transform* transform = m_abilityOwner != nullptr ? m_abilityOwner->Transform() : nullptr;
    return transform != nullptr ? transform->GameObject() : nullptr;
}

template <class T>
void State::Send(T event) const {
    if (m_eventManager) m_eventManager->Send(event);
}

// The coroutine goes on using this after each wait, so whoever starts it must keep the state
// alive; SetState does so with a captured shared_ptr.
Runtime::Task<> State::ProcessAsync() { co_await OnProcessAsync(m_cancellationTokenSource.Token()); }

// May run several times on one state, for example on the bird's death and again on the next
// switch. The token is cancelled once but OnCancel runs each time, so overrides must tolerate
// repeats.
void State::Cancel() {
    if (!m_cancellationTokenSource.IsCancellationRequested()) m_cancellationTokenSource.Cancel();
    OnCancel();
}

// A state that does not override this finishes its process at once yet stays current and still
// receives events.
Runtime::Task<> State::OnProcessAsync(Runtime::CancellationToken) { co_return; }

Runtime::Task<> State::WaitForFixedUpdate(Runtime::CancellationToken cancellationToken) {
    // The loops in this file test their token again after this wait, so a cancelled state stops at
    // its next pass instead of taking another step.
    return Earthquake::WaitOneFixedStep(std::move(cancellationToken));
}

// ---- StatesController -----------------------------------------------------------------------

StatesController::StatesController(const DiveAbilityConfiguration* configuration, DiveAbilityVisuals* visuals,
                                   IAbilityOwner* abilityOwner)
    : m_configuration(configuration), m_visuals(visuals), m_abilityOwner(abilityOwner) {}

// A suspended process can keep its state alive longer than the controller, which the state knows
// only by raw pointer. Cancelling ends the loop before it uses that pointer again.
StatesController::~StatesController() { CancelCurrent(); }

void StatesController::CancelCurrent() {
    // Held here: a cancelled process may end at once and drop the last other reference.
    std::shared_ptr<States::State> current = m_state;
    if (current) current->Cancel();
}

// The next state is already constructed when the previous one is cancelled, so a constructor must
// not count on the clean-up done in its predecessor's OnCancel.
void StatesController::SetState(std::shared_ptr<States::State> next) {
    std::shared_ptr<States::State> previous = m_state;
    if (previous) previous->Cancel();
    // Installed before its process starts, because a process may switch again without waiting, as
    // StateLoopInit does. That nested call must find the new state here in order to cancel it.
    m_state = std::move(next);
    // A separate reference, since a nested switch can replace m_state while this process is being
    // started.
    std::shared_ptr<States::State> started = m_state;
    Utility::Async::AsyncHelper::ExecuteAsync([started]() { return started->ProcessAsync(); });
}

void StatesController::SetStateFlight() {
    SetState(std::make_shared<StateFlight>(this, m_configuration, m_visuals.Get(), m_abilityOwner));
}
void StatesController::SetStateLoopInit() {
    SetState(std::make_shared<StateLoopInit>(this, m_configuration, m_visuals.Get(), m_abilityOwner));
}
// The turning sense and the x where the loop began are carried through both halves, because the
// upper half steers back to that x.
void StatesController::SetStateLoopLower(float directionSign, float initialPositionX) {
    SetState(std::make_shared<StateLoopLower>(this, m_configuration, m_visuals.Get(), m_abilityOwner, directionSign,
                                              initialPositionX));
}
void StatesController::SetStateLoopUpper(float directionSign, float initialPositionX) {
    SetState(std::make_shared<StateLoopUpper>(this, m_configuration, m_visuals.Get(), m_abilityOwner, directionSign,
                                              initialPositionX));
}
void StatesController::SetStateDive() {
    SetState(std::make_shared<StateDive>(this, m_configuration, m_visuals.Get(), m_abilityOwner));
}
void StatesController::SetStateEarthquake() {
    SetState(std::make_shared<StateEarthquake>(this, m_configuration, m_visuals.Get(), m_abilityOwner));
}
void StatesController::SetStateCrashed() {
    SetState(std::make_shared<StateCrashed>(this, m_configuration, m_visuals.Get(), m_abilityOwner));
}

// ---- StateFlight ----------------------------------------------------------------------------

Runtime::Task<> StateFlight::OnProcessAsync(Runtime::CancellationToken cancellationToken) {
    while (!cancellationToken.IsCancellationRequested()) {
        Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D();
        // Room for one contact is enough: any touch counts, and one point tells whether it is
        // above or below the bird.
        std::array<Engine::ContactPoint2D, 1> contacts;
        int32_t count = body != nullptr ? body->GetContacts(std::span<Engine::ContactPoint2D>(contacts)) : 0;
        if (count > 0) {
            m_hasContactWithCollider = true;
            // A touch is remembered for a short while, so a click just after a bounce still counts
            // as touching. At 0.02 s steps it lasts twelve further steps: 0.25 - 0.24 is still
            // above 0, and the thirteenth goes below.
            m_contactWithColliderTimer = 0.25f;
            m_lastColliderContactPoint = contacts[0].point;
        } else {
            m_contactWithColliderTimer -= Engine::Time::FixedDeltaTime();
            m_hasContactWithCollider = m_contactWithColliderTimer > 0.0f;
        }
        co_await WaitForFixedUpdate(cancellationToken);
    }
}

void StateFlight::OnActivation() {
    Engine::Transform* bird = AbilityOwner()->Transform();
    // A remembered contact higher than the bird's centre means something is in the way overhead,
    // so the loop is skipped and the plunge starts directly. A contact below or none leads to the
    // loop.
    if (m_hasContactWithCollider && bird != nullptr && m_lastColliderContactPoint.y > bird->Position().y) {
        Controller()->SetStateDive();
    } else {
        Controller()->SetStateLoopInit();
    }
}

void StateFlight::OnCollision(const Engine::Collision2D&, bool isNoDamageCollider) {
    // Harmless contacts leave the bird in flight, where it can still be activated.
    if (!isNoDamageCollider) Controller()->SetStateCrashed();
}

// ---- StateLoopInit --------------------------------------------------------------------------

Runtime::Task<> StateLoopInit::OnProcessAsync(Runtime::CancellationToken) {
    Send(Events::DiveLoopEventArgs{BirdObject()});
    Engine::Transform* bird = AbilityOwner()->Transform();
    // Played before the bird is turned to its heading, so the effect takes the rotation the bird
    // had at the click.
    if (DiveAbilityVisuals* visuals = Visuals()) visuals->PlayLoopEffects(bird->Position(), bird->Rotation());
    Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D();
    Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    // Without a body, or at almost no speed, the heading is 0.
    float heading = HeadingOf(velocity);
    if (body != nullptr) body->SetMass(body->Mass() * Configuration()->DiveMassFactor());
    // Must precede the switch: the next state's constructor takes its starting direction from the
    // bird's right axis.
    DiveStatesSetAngle(bird, heading);
    // Flying right gives 1, a counter-clockwise loop; flying left gives -1, a clockwise one. An x
    // speed of exactly 0 counts as left.
    Controller()->SetStateLoopLower(velocity.x > 0.0f ? 1.0f : -1.0f, bird->Position().x);
    co_return;
}

void StateLoopInit::OnLauncherAttach() { Controller()->SetStateCrashed(); }

// ---- StateLoopPhase -------------------------------------------------------------------------

void StateLoopPhase::TurnAndAdvance(float directionSign, Engine::Vector3& direction, Engine::Vector3& position,
                                    bool turn) const {
    Engine::Transform* bird = AbilityOwner()->Transform();
    float dt = Engine::Time::FixedDeltaTime();
    if (turn) {
        // At 0.02 s and 1.65 turns a second this is 11.88 degrees a step, or about 30 steps for a
        // full circle.
        float angle = dt * Configuration()->RotationSpeed() * 360.0f * directionSign;
        bird->Rotate(Engine::Vector3(0.0f, 0.0f, angle));
        // The direction is turned by the same angle as the bird, so that the path and the nose
        // stay together.
        direction = RotatedInPlane(direction, angle);
    }
    // Advances the state's own copy of the position and does not read it back from the bird, so
    // movement by physics between steps cannot bend the loop. At 0.02 s and speed 90 a step is 1.8
    // units.
    position += DiveStatesNormalised(direction) * (dt * Configuration()->LoopSpeed());
    bird->SetPosition(position);
}

void StateLoopPhase::OnCollision(const Engine::Collision2D&, bool isNoDamageCollider) {
    if (!isNoDamageCollider) Controller()->SetStateCrashed();
}
// Ends the loop because it overwrites the bird's position each step and would work against
// whatever else now moves the bird. The slide and launcher cases below follow the same rule.
void StateLoopPhase::OnEnteredBumperTrigger() { Controller()->SetStateCrashed(); }
void StateLoopPhase::OnEnteredSlide() { Controller()->SetStateCrashed(); }
void StateLoopPhase::OnLauncherAttach() { Controller()->SetStateCrashed(); }

// The loop cannot continue after a portal: its stored position is still on the entry side, and the
// next step would put the bird back there. The bird therefore returns to plain flight along the
// exit direction.
void StateLoopPhase::OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) {
    Engine::Vector3 n = DiveStatesNormalised(directionOfReceivingPortal);
    DiveStatesSetAngle(AbilityOwner()->Transform(), HeadingOf(Engine::Vector2(n.x, n.y)));
    if (Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D()) {
        // The exit adds a quarter to the speed: velocity (6, 8) has speed 10 and leaves at 12.5.
        float speed = body->Velocity().Magnitude() * 1.25f;
        body->SetVelocity(Engine::Vector2(n.x, n.y) * speed);
    }
    Controller()->SetStateFlight();
}

// ---- StateLoopLower -------------------------------------------------------------------------

StateLoopLower::StateLoopLower(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                               DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner, float directionSign,
                               float initialPositionX)
    : StateLoopPhase(statesController, configuration, visuals, abilityOwner),
      m_directionSign(directionSign),
      m_initialPositionX(initialPositionX),
      m_direction(abilityOwner->Transform()->Right()),
      m_position(abilityOwner->Transform()->Position()) {}

Runtime::Task<> StateLoopLower::OnProcessAsync(Runtime::CancellationToken cancellationToken) {
    while (!cancellationToken.IsCancellationRequested()) {
        TurnAndAdvance(m_directionSign, m_direction, m_position, true);
        float a = std::abs(DiveStatesSignedAngle(AbilityOwner()->Transform()));
        // Both tests mean that the nose has passed vertical. Going right the angle grows from
        // about 0, so at 11.88 degrees a step from 0 the eighth step reaches 95.04 and ends this
        // half. Going left it starts near 180 in size and shrinks below 90.
        if ((m_directionSign > 0.0f && a > 90.0f) || (m_directionSign < 0.0f && a < 90.0f)) {
            Controller()->SetStateLoopUpper(m_directionSign, m_initialPositionX);
            // The switch has already cancelled this state and started the next; another step here
            // would move the bird twice.
            co_return;
        }
        co_await WaitForFixedUpdate(cancellationToken);
    }
}

// ---- StateLoopUpper -------------------------------------------------------------------------

StateLoopUpper::StateLoopUpper(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                               DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner, float directionSign,
                               float initialPositionX)
    : StateLoopPhase(statesController, configuration, visuals, abilityOwner),
      m_directionSign(directionSign),
      m_initialPositionX(initialPositionX),
      m_upperLoopLength(std::abs(initialPositionX - abilityOwner->Transform()->Position().x)),
      m_direction(abilityOwner->Transform()->Right()),
      m_position(abilityOwner->Transform()->Position()) {}

Runtime::Task<> StateLoopUpper::OnProcessAsync(Runtime::CancellationToken cancellationToken) {
    while (!cancellationToken.IsCancellationRequested()) {
        Engine::Transform* bird = AbilityOwner()->Transform();
        // The share of the way back to the x where the loop began. If that was 10 and this half
        // started at 16, x = 13 gives 0.5 and x = 10 gives 1. A half without width counts as
        // complete.
        float progress =
            m_upperLoopLength > 0.0f
                ? std::min(1.0f - std::abs(m_initialPositionX - bird->Position().x) / m_upperLoopLength, 1.0f)
                : 1.0f;
        bool closing = progress > 0.5f;
        if (closing) {
            // In the second part of the way back the angle follows the position instead of time,
            // so the nose points straight down just as the bird is over its starting x. Going
            // right, 0.5 gives 180 and 1 gives 270; going left, 0.5 gives 0 and 1 gives -90.
            DiveStatesSetAngle(bird, progress * m_directionSign * 180.0f + 90.0f);
            // Needed because TurnAndAdvance is told not to turn while closing; without it the bird
            // would keep moving along the old direction.
            m_direction = bird->Right();
        }
        TurnAndAdvance(m_directionSign, m_direction, m_position, !closing);
        float x = bird->Position().x;
        // A step can carry the bird beyond its starting x before the nose is close enough to
        // vertical, so passing that x ends the loop as well.
        bool backPastStart = m_directionSign > 0.0f ? x < m_initialPositionX : x > m_initialPositionX;
        // A dot product above 0.98 means within about 11.5 degrees of straight down. The angle is
        // then set to exactly -90.
        if (Engine::Vector3::Dot(bird->Right(), Engine::Vector3(0.0f, -1.0f, 0.0f)) > 0.98f || backPastStart) {
            DiveStatesSetAngle(bird, -90.0f);
            // The loop moved the bird by position, so the body's velocity does not match the path
            // and is replaced. StateDive then pulls this fixed start speed towards the configured
            // one.
            if (Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D()) body->SetVelocity({0.0f, -90.0f});
            Controller()->SetStateDive();
            co_return;
        }
        co_await WaitForFixedUpdate(cancellationToken);
    }
}

// ---- StateDive ------------------------------------------------------------------------------

StateDive::StateDive(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                     DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner)
    : State(statesController, configuration, visuals, abilityOwner) {
    // Remembered before the process locks the rotation, so that OnCancel can put back the bird's
    // own setting.
    if (Engine::Rigidbody2D* body = abilityOwner->Rigidbody2D()) m_initialRigidbodyConstraints = body->FreezeRotation();
    // Added for this dive alone; OnCancel has to remove it, or its last force would go on pushing
    // the bird.
    if (Engine::GameObject* bird = BirdObject()) m_constantForce2D = bird->AddComponent<Engine::ConstantForce2D>();
    abilityOwner->DamageFactors().m_bossMultiplier = configuration->DiveBossDamageFactor();
}

Runtime::Task<> StateDive::OnProcessAsync(Runtime::CancellationToken cancellationToken) {
    Send(Events::DiveDownEventArgs{BirdObject()});
    DiveStatesSetAngle(AbilityOwner()->Transform(), -90.0f);
    // Keeps blocks hit on the way down from tipping the bird out of its plunge.
    if (Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D()) body->SetFreezeRotation(true);
    m_drillTime = Configuration()->DiveDrillDuration();
    while (!cancellationToken.IsCancellationRequested()) {
        Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D();
        Engine::ConstantForce2D* force = m_constantForce2D.Get();
        // Ends the process but not the state, which stays current.
        if (body == nullptr) co_return;
        if (m_drillTime > 0.0f) {
            Engine::Vector2 target(0.0f, -Configuration()->DiveSpeed());
            // Also cancels sideways drift. With velocity (5, -60), target (0, -90) and gain 250
            // the force is (-1250, -7500), which for mass 5 closes the gap in one 0.02 s step.
            if (force != nullptr) force->SetForce((target - body->Velocity()) * DriveGain(*body));
        } else {
            // Once the drill time is used up the drive stops and rotation is released, but the
            // loop keeps running because a ground contact can still charge the earthquake.
            if (force != nullptr) force->SetForce(Engine::Vector2::Zero());
            body->SetFreezeRotation(m_initialRigidbodyConstraints);
        }
        // OnCollision only sets the flag; the switch is made here, after the drive, so the force
        // set in this pass is cleared as well.
        if (m_earthquakeCharged) {
            if (force != nullptr) force->SetForce(Engine::Vector2::Zero());
            body->SetMass(body->Mass() / Configuration()->DiveMassFactor());
            body->SetVelocity(body->Velocity() * 0.5f);
            Controller()->SetStateEarthquake();
            co_return;
        }
        co_await WaitForFixedUpdate(cancellationToken);
        m_drillTime -= Engine::Time::FixedDeltaTime();
    }
}

// Searches around the bird instead of looking at the collider that was hit, so a block lying on
// the ground also counts when the ground is within the radius. A fan counts as ground, even if the
// fan component sits on a parent of the collider.
bool StateDive::IsGrounded() const {
    Engine::Vector3 position = AbilityOwner()->Transform()->Position();
    for (Engine::Collider2D* collider :
         Engine::Physics2D::OverlapCircleAll(Engine::Vector2(position.x, position.y), kGroundedRadius)) {
        if (HasMaterial(collider, GROUND_MATERIAL_NAME)) return true;
        if (collider->GetComponentInParent<Run::IFan>() != nullptr) return true;
    }
    return false;
}

void StateDive::OnCollision(const Engine::Collision2D& collision, bool) {
    // Once charged, further contacts are ignored; otherwise one arriving before the next step
    // could crash the bird and lose the earthquake.
    if (m_earthquakeCharged) return;
    // Tested before the destructible case, so a block resting on the ground triggers the
    // earthquake instead of being drilled.
    if (IsGrounded()) {
        m_earthquakeCharged = true;
        return;
    }
    Engine::Collider2D* other = collision.collider.Get();
    Engine::GameObject* otherObject = other != nullptr ? other->GameObject() : collision.gameObject.Get();
    // Returning leaves the plunge running through the block. After the drill time the same contact
    // falls through to the crash.
    if (m_drillTime > 0.0f && otherObject != nullptr && otherObject->GetComponent<Run::IDestructible>() != nullptr) {
        return;
    }
    Controller()->SetStateCrashed();
}

void StateDive::OnEnteredBumperTrigger() { Controller()->SetStateCrashed(); }
void StateDive::OnEnteredSlide() { Controller()->SetStateCrashed(); }
void StateDive::OnLauncherAttach() { Controller()->SetStateCrashed(); }

void StateDive::OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) {
    Engine::Vector3 n = DiveStatesNormalised(directionOfReceivingPortal);
    DiveStatesSetAngle(AbilityOwner()->Transform(), HeadingOf(Engine::Vector2(n.x, n.y)));
    if (Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D()) {
        // Capped before the boost, so passing several portals cannot build up speed: 120 with a
        // dive speed of 90 leaves at 112.5.
        float speed = std::min(body->Velocity().Magnitude(), Configuration()->DiveSpeed()) * 1.25f;
        body->SetVelocity(Engine::Vector2(n.x, n.y) * speed);
    }
    // Stops the downward drive, which would otherwise pull the bird off the exit direction. The
    // next pass clears the force and releases the rotation.
    m_drillTime = 0.0f;
}

// Reached on each way out of the plunge: a switch, the bird's death, or the visuals being
// destroyed.
void StateDive::OnCancel() {
    if (Engine::ConstantForce2D* force = m_constantForce2D.Get()) Engine::Object::Destroy(force);
    if (Engine::Rigidbody2D* body = AbilityOwner()->Rigidbody2D())
        body->SetFreezeRotation(m_initialRigidbodyConstraints);
}

// ---- StateEarthquake ------------------------------------------------------------------------

StateEarthquake::StateEarthquake(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                                 DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner)
    : State(statesController, configuration, visuals, abilityOwner),
      m_earthquakeController(std::make_unique<Earthquake::EarthquakeController>(
          visuals != nullptr ? visuals->EarthquakeFXVisuals() : nullptr, configuration->EarthquakePower(),
          configuration->EarthquakeDuration(), configuration->EarthquakeSize(),
          ::ServiceLocator<Frameworks::Haptics::HapticsPlayer>::Service(),
          ::ServiceLocator<Earthquake::EarthquakeController::HapticsProvider>::Service())) {}

StateEarthquake::~StateEarthquake() = default;

Runtime::Task<> StateEarthquake::OnProcessAsync(Runtime::CancellationToken cancellationToken) {
    Send(Earthquake::Events::EarthQuakeForceEventArgs{BirdObject()});
    Runtime::Task<> spreading =
        m_earthquakeController->SpreadEarthquakeAsync(AbilityOwner()->Transform()->Position(), cancellationToken);
    co_await spreading;
    // On cancellation another state has taken over or the dive is ending, so switching to the
    // crashed state here would override that.
    if (cancellationToken.IsCancellationRequested()) co_return;
    Controller()->SetStateCrashed();
}

// ---- StateCrashed ---------------------------------------------------------------------------

StateCrashed::StateCrashed(StatesController* statesController, const DiveAbilityConfiguration* configuration,
                           DiveAbilityVisuals* visuals, IAbilityOwner* abilityOwner)
    : State(statesController, configuration, visuals, abilityOwner) {
    // The bird's reset returns to the factors object it started the flight with, the one the dive
    // changed in place: a boss multiplier other than 1 stays for the rest of the flight.
    abilityOwner->ResetDamageFactors();
}

}  // namespace Brask::Tezra::Gameplay::Abilities::Dive::States
