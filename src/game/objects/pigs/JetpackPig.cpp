/*
 * Runs the jetpack pig as a state machine stepped once per frame, from idle through powered flight
 * and free fall to the parachute drop, after which the update does nothing. Awake collects the
 * helpers from the pig's children, and the prop loader hands over the parachute, which stays
 * hidden until it opens. The private update of a state looks for the way out of it, while the
 * public methods make the change and pass control of the body between engine, balancer and
 * parachute.
 */
#include "game/objects/pigs/JetpackPig.h"

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/objects/pigs/PigBalancer.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run {

void JetpackPig::Awake() {
    // The base goes first because it fills m_destructible, which the last step here reads.
    FunctionalPig::Awake();
    m_state = JetPackPigState::Idle;
    m_rocketEngine = GetComponentInChildren<IPigRocketEngine>(true);
    m_visualPropLoader = GetComponentInChildren<VisualPropLoader>(true);
    if (VisualPropLoader* loader = m_visualPropLoader.Get()) {
        // The listener captures this, so OnDestroy has to disconnect it before the pig is gone.
        m_propAdded = loader->AddOnPropLoadedListener([this](Engine::GameObject* prop) { PropWasAdded(prop); });
    }
    m_autoBalancer = GetComponentInChildren<IPigBalancer>(true);
    m_aiControllerPig = GetComponentInChildren<IPigAIState>(true);
    m_shootableTracker = GetComponentInChildren<ShootableTracker>(true);
    // The armour at creation is what RemoveParachute puts back once the parachute value has
    // replaced it.
    if (const Tezra::Run::Destructible* destructible = m_destructible.Get())
        m_armorWhenOnGround = destructible->Armor();
}

void JetpackPig::OnDestroy() {
    m_propAdded.Disconnect();
    FunctionalPig::OnDestroy();
}

void JetpackPig::PropWasAdded(Engine::GameObject* prop) {
    // A null prop is stored too; UpdateParaDropping then takes the parachute for lost and lands
    // the pig.
    m_parachute = prop;
    if (prop == nullptr) return;
    auto* own = GetComponent<Engine::Collider2D>();
    auto* parachute = prop->GetComponentInChildren<Engine::Collider2D>(true);
    // Without this the opened parachute could collide with the pig that carries it.
    if (own != nullptr && parachute != nullptr) Engine::Physics2D::IgnoreCollision(own, parachute);
    prop->SetActive(false);
}

void JetpackPig::Update() {
    switch (m_state) {
        case JetPackPigState::Idle:
            UpdateIdle();
            break;
        case JetPackPigState::Ignited:
            UpdateIgnited();
            break;
        case JetPackPigState::FreeFalling:
            UpdateFreeFalling();
            break;
        case JetPackPigState::ParaDropping:
            UpdateParaDropping();
            break;
        default:
            break;
    }
}

void JetpackPig::UpdateIdle() {
    ShootableTracker* tracker = m_shootableTracker.Get();
    const bool sleeping = m_aiControllerPig != nullptr && m_aiControllerPig->IsSleeping();
    if (tracker != nullptr && tracker->Count() > 0 && !sleeping) StartJetpack();
    // Only the idle step checks for rolling, so turning over in flight does not disable the pig.
    HandleDisableOnRoll();
}

void JetpackPig::UpdateIgnited() {
    // The test is strict: at exactly 0 the engine still counts as burning.
    if (m_rocketEngine != nullptr && m_rocketEngine->BurnTime() < 0.0f) StartFreeFalling();
}

void JetpackPig::UpdateFreeFalling() {
    for (const Engine::RaycastHit2D& hit :
         Engine::Physics2D::RaycastAll(Transform()->Position(), {0.0f, -1.0f}, m_activateParachuteAtDistance)) {
        // The ray starts at the pig's own position, so its own collider may be among the hits and
        // must not count as ground. What else was hit is not examined.
        if (hit.collider.Get() != nullptr && hit.collider->Transform() != Transform()) {
            ExtendParachute();
            return;
        }
    }
}

void JetpackPig::UpdateParaDropping() {
    const Engine::GameObject* parachute = m_parachute.Get();
    const Engine::Rigidbody2D* body = m_rigidbody.Get();
    // With the 0.5 limit, a velocity of (0.3, -0.3) has magnitude 0.42 and lands the pig, while
    // (0, -0.5) does not. Without a body only the parachute is tested.
    if (parachute == nullptr || !parachute->ActiveSelf() ||
        (body != nullptr && body->Velocity().Magnitude() < kLandingSpeed)) {
        Land();
    }
}

void JetpackPig::DecideDirection() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    const Engine::Transform* castle = room != nullptr ? room->CastleCamera() : nullptr;
    const Engine::Transform* slingshot = room != nullptr ? room->SlingshotCamera() : nullptr;
    if (castle == nullptr || slingshot == nullptr || m_rocketEngine == nullptr) return;
    // Castle camera at x 40 and slingshot camera at x -20 give 40 + (-60) * 0.5 = 10: a pig at 5
    // mirrors its engine, one at 10 does not.
    const float mid = castle->Position().x + (slingshot->Position().x - castle->Position().x) * 0.5f;
    if (Transform()->Position().x < mid) m_rocketEngine->MirrorForceAndTorque();
}

void JetpackPig::StartJetpack() {
    // The direction is settled before TriggerEngine, so the engine starts with its force already
    // mirrored.
    DecideDirection();
    m_state = JetPackPigState::Ignited;
    // The balancer's torque would otherwise work against the engine's; StartFreeFalling switches
    // it on again.
    if (m_autoBalancer != nullptr) m_autoBalancer->SetBalancerEnabled(false);
    if (m_aiControllerPig != nullptr) m_aiControllerPig->SetAfraidOfFlying(false);
    if (m_rocketEngine != nullptr) m_rocketEngine->TriggerEngine();
}

void JetpackPig::StartFreeFalling() {
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        // Sideways speed is dropped and vertical speed kept, so (12, 5) becomes (0, 5) and the pig
        // comes down where the fuel ran out.
        body->SetVelocity({0.0f, body->Velocity().y});
        body->SetAngularDrag(m_parachuteAngularDrag);
    }
    if (m_autoBalancer != nullptr) m_autoBalancer->SetBalancerEnabled(true);
    m_state = JetPackPigState::FreeFalling;
}

void JetpackPig::ExtendParachute() {
    if (m_parachuteOpened) return;
    m_parachuteOpened = true;
    // Disable sets the state to Disabled, so ParaDropping must be assigned after it; the other way
    // round Update would never reach the landing check.
    Disable();
    m_state = JetPackPigState::ParaDropping;
    if (m_aiControllerPig != nullptr) m_aiControllerPig->SetAfraidOfFlying(false);
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) destructible->SetArmor(m_armorWhenParachuting);
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        // With the default 0.4 a spin of 100 drops to 40.
        body->SetAngularVelocity(body->AngularVelocity() * m_parachuteAngularVelocityMultiplier);
        body->SetDrag(m_parachuteDrag);
    }
    if (Engine::GameObject* parachute = m_parachute.Get()) {
        parachute->SetActive(true);
        BusSubscriptions::Send(ParachuteExtendedEventArgs(parachute));
    }
}

void JetpackPig::Land() {
    m_state = JetPackPigState::Landed;
    if (m_aiControllerPig != nullptr) m_aiControllerPig->SetAfraidOfFlying(true);
    if (m_autoBalancer != nullptr)
        m_autoBalancer->SetMaxOffsetBeforeIgnoring(m_maxOffsetBeforeIgnoringBalancingAfterLanding);
    RemoveParachute();
    // Disable runs last, so Disabled is the state that remains and Update has no further work.
    Disable();
}

void JetpackPig::RemoveParachute() {
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        // Undoes the scaling made in ExtendParachute, 40 / 0.4 giving 100 again; a multiplier of 0
        // cannot be undone and would divide by zero.
        if (m_parachuteAngularVelocityMultiplier != 0.0f) {
            body->SetAngularVelocity(body->AngularVelocity() / m_parachuteAngularVelocityMultiplier);
        }
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) destructible->SetArmor(m_armorWhenOnGround);
}

void JetpackPig::Disable() {
    m_state = JetPackPigState::Disabled;
    FunctionalPig::Disable();
}

void JetpackPig::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    const Engine::Collider2D* other = collision.collider.Get();
    if (other != nullptr && other->GetComponent<NoDamageCollider>() != nullptr) Land();
}

}  // namespace Brask::Tezra::Run
