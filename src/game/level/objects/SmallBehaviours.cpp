/*
 * Runs the frame, physics-step and collision logic of small components that mostly work on their
 * own. Many look up a partner in Awake or Start, keep it as a reference and test that reference at
 * each use, because the partner can be destroyed first. Timers and counters advance in Update,
 * while collision callbacks either act at once or leave a mark for the next Update. Fireball also
 * works through SoftBodyPart, whose physics handler leads from a body part to its bird.
 */
#include "game/level/objects/SmallBehaviours.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/objects/props/Throwable.h"
#include "game/run/Destructible.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "runtime/Exception.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Run {

namespace {

// Gives null both when no RunInfo is registered and when it has no current run, so callers need a
// single check.
IRun* SmallBehavioursCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

}  // namespace

// --- DieAfterTime, DieAtAltitude ---

void DieAfterTime::Awake() { m_destructible = GetComponent<Destructible>(); }

void DieAfterTime::Update() {
    if (m_hasTriggered) return;
    m_timer += Engine::Time::DeltaTime();
    if (!(m_timer > m_dieAfterSeconds)) return;
    // Set before Die and regardless of whether a destructible was found, so a missing one is not
    // tried again.
    m_hasTriggered = true;
    if (Destructible* destructible = m_destructible.Get()) destructible->Die(0.0f, false, false, true);
}

void DieAtAltitude::Awake() { m_destructible = GetComponent<Destructible>(); }

void DieAtAltitude::Update() {
    if (!(Transform()->Position().y > m_deathAltitude)) return;
    if (Destructible* destructible = m_destructible.Get()) destructible->DealDamage(kDamage, false);
}

// --- FallDownAndDestroy ---

void FallDownAndDestroy::Start() {
    // Each axis is drawn separately. With the defaults x lies between -5 and -2 and y between 4
    // and 8, so the object first rises to the left before gravity pulls it down.
    m_linearVelocity = {Engine::Random::Range(m_config.minStartLinearVelocity.x, m_config.maxStartLinearVelocity.x),
                        Engine::Random::Range(m_config.minStartLinearVelocity.y, m_config.maxStartLinearVelocity.y)};
    m_angularVelocity = Engine::Random::Range(m_config.minStartAngularVelocity, m_config.maxStartAngularVelocity);
    if (m_config.destroyTime > 0.0f) Engine::Object::Destroy(GameObject(), m_config.destroyTime);
}

void FallDownAndDestroy::Update() {
    const float dt = Engine::Time::DeltaTime();
    // Velocity changes before position does: from a vertical speed of 4, a 0.02 s frame under
    // gravity -23 gives 3.54, and the object rises by 0.0708.
    m_linearVelocity = m_linearVelocity + m_config.gravity * dt;
    Engine::Vector3 position = Transform()->Position();
    position.x += m_linearVelocity.x * dt;
    position.y += m_linearVelocity.y * dt;
    // The frame's turn about z is multiplied onto the present rotation, so any tilt the object was
    // placed with is kept.
    const Engine::Quaternion rotation =
        Transform()->Rotation() * Engine::Quaternion::Euler(0.0f, 0.0f, m_angularVelocity * dt);
    Transform()->SetPositionAndRotation(position, rotation);
}

// --- DestructibleProp ---

float DestructibleProp::Impact(Engine::Vector2 parentVelocity, Engine::Vector2 otherVelocity, float otherMass) {
    const float parentSpeed = parentVelocity.Magnitude();
    const float otherSpeed = otherVelocity.Magnitude();
    // Both at rest: no impact (the formula would be 0 / 0).
    if (!(parentSpeed + otherSpeed > 0.0f)) return 0.0f;
    // Closing speed times a speed-weighted mean of 1 (for the parent) and the other body's mass,
    // then scaled. A resting prop hit at speed 10 by mass 2 gets 10 * 20 / 10 * 0.1 = 2.
    return (parentVelocity - otherVelocity).Magnitude() * (parentSpeed + otherMass * otherSpeed) /
           (parentSpeed + otherSpeed) * kImpactScale;
}

void DestructibleProp::Start() {
    m_health = m_maxHealth;
    Engine::Transform* parent = Transform()->Parent();
    // The search starts at the parent, so a body on the prop's own object is not taken for the one
    // carrying it.
    m_parentRigidbody2D = parent != nullptr ? parent->GetComponentInParent<Engine::Rigidbody2D>() : nullptr;
}

void DestructibleProp::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (m_dieOnCollision) m_isAboutToDie = true;
    Engine::GameObject* other = collision.gameObject.Get();
    auto* otherBody = other != nullptr ? other->GetComponent<Engine::Rigidbody2D>() : nullptr;
    // Hitting something without a rigid body leaves the impact at 0; such a contact destroys the
    // prop only through m_dieOnCollision.
    float impact = 0.0f;
    if (otherBody != nullptr) {
        const Engine::Rigidbody2D* parent = m_parentRigidbody2D.Get();
        impact = Impact(parent != nullptr ? parent->Velocity() : Engine::Vector2{}, otherBody->Velocity(),
                        otherBody->Mass());
    }
    DealDamage(impact);
}

void DestructibleProp::DealDamage(float damage) {
    // Armour is taken off every hit separately: with armour 2, a hit of 5 costs 3 health and a hit
    // of 2 costs none, however often it is repeated.
    const float dealt = damage - m_armor;
    if (!(dealt > 0.0f)) return;
    m_health -= dealt;
    if (m_health <= 0.0f) m_isAboutToDie = true;
}

void DestructibleProp::Update() {
    // Collisions and damage only set the mark; the destroy request is made here, outside the
    // contact callback.
    if (m_isAboutToDie) Engine::Object::Destroy(GameObject());
}

// --- HingeJointBreaker ---

float HingeJointBreaker::AnchorDistance(const Engine::HingeJoint2D& joint) {
    const Engine::Rigidbody2D* connected = joint.ConnectedBody();
    const Engine::Rigidbody2D* own = joint.AttachedRigidbody();
    // A distance of 0 reads as unstretched, so a joint lacking either body is never broken for its
    // length.
    if (connected == nullptr || own == nullptr) return 0.0f;
    return Engine::Vector2::Distance(own->GetRelativePoint(joint.Anchor()),
                                     connected->GetRelativePoint(joint.ConnectedAnchor()));
}

void HingeJointBreaker::Start() {
    m_joints.clear();
    for (Engine::HingeJoint2D* joint : GetComponents<Engine::HingeJoint2D>()) {
        if (joint->ConnectedBody() != nullptr && AnchorDistance(*joint) > m_breakDistance) {
            // This removes the breaker component alone; the object and its joints remain.
            Engine::Object::Destroy(this);  // already stretched when placed: left alone
            return;
        }
        m_joints.emplace_back(joint);
    }
    // A random first wait spreads the checks of many breakers over different frames.
    m_framesUntilUpdate = Engine::Random::Range(0, 4);
}

// The loops over m_joints use each pointer without a null test, so this has to run before them.
void HingeJointBreaker::DropDestroyedJoints() {
    std::erase_if(m_joints, [](const Engine::Ref<Engine::HingeJoint2D>& joint) { return joint.Get() == nullptr; });
}

void HingeJointBreaker::Update() {
    if (m_framesUntilUpdate > 0) {
        --m_framesUntilUpdate;
        return;
    }
    m_framesUntilUpdate = 4;
    DropDestroyedJoints();
    // With no joints left there is nothing to watch, and the component removes itself.
    if (m_joints.empty()) {
        Engine::Object::Destroy(this);
        return;
    }
    for (auto it = m_joints.rbegin(); it != m_joints.rend(); ++it) {
        Engine::HingeJoint2D* joint = it->Get();
        if (joint->ConnectedBody() == nullptr) continue;
        if (AnchorDistance(*joint) > m_breakDistance) {
            m_breakTimer += Engine::Time::DeltaTime();
            if (m_breakTimer > m_breakDelay) Engine::Object::Destroy(joint);
        } else {
            m_breakTimer = 0.0f;
        }
    }
}

void HingeJointBreaker::FixedUpdate() {
    if (!m_limitReactionForce) return;
    DropDestroyedJoints();
    for (auto it = m_joints.rbegin(); it != m_joints.rend(); ++it) {
        Engine::HingeJoint2D* joint = it->Get();
        // The limit is compared with the squared force, which avoids a square root: to break at a
        // force of 50, set it to 2500.
        if (joint->ReactionForce().SqrMagnitude() > m_reactionForceLimit) Engine::Object::Destroy(joint);
    }
}

// --- LayerSwitcher ---

void LayerSwitcher::MoveTo(const std::string& layerName) {
    const int32_t layer = Engine::LayerMask::NameToLayer(layerName);
    if (layer >= 0) GameObject()->SetLayer(layer);
}

void LayerSwitcher::Awake() { MoveTo(m_startLayerName); }

void LayerSwitcher::Update() {
    // The timer is at or below 0 after the switch, so the move happens once. A timer that starts
    // at 0 or less never switches.
    if (!(m_switchTimer > 0.0f)) return;
    m_switchTimer -= Engine::Time::DeltaTime();
    if (m_switchTimer <= 0.0f) MoveTo(m_nextLayerName);
}

// --- SoftBodyPart, Fireball, Snowball ---

void SoftBodyPart::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // Both pointers are null until Init supplies them, so a contact before that is ignored.
    if (m_physicsHandler != nullptr) m_physicsHandler->SetShootableHasCollided(collision);
    if (m_collisionAudio != nullptr) m_collisionAudio->OnInflatedCollision(collision);
}

void Fireball::Awake() { m_throwable = GetComponent<Throwable>(); }

void Fireball::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // The fireball is used up by any contact, before it is known whether a bird was hit.
    if (Throwable* throwable = m_throwable.Get()) throwable->Die();
    Engine::Collider2D* hit = collision.collider.Get();
    if (hit == nullptr) return;
    Shootable* bird = hit->GetComponent<Shootable>();
    if (bird == nullptr) {
        // An inflated bird can be touched at one of its soft-body parts, which need not carry a
        // Shootable; the part's physics handler leads back to the bird.
        if (auto* part = hit->GetComponent<SoftBodyPart>(); part != nullptr && part->PhysicsHandler() != nullptr) {
            bird = part->PhysicsHandler()->GetBaseShootable();
        }
    }
    if (bird != nullptr) bird->Die(false);
}

void Snowball::Awake() { m_throwable = GetComponent<Throwable>(); }

void Snowball::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::Collider2D* hit = collision.collider.Get();
    // This test comes before everything else, so the snowball survives such a contact and flies
    // on.
    if (hit != nullptr && hit->GetComponent<NoDamageCollider>() != nullptr) return;
    if (hit != nullptr) {
        if (auto* bird = hit->GetComponent<Shootable>()) bird->Stop();
    }
    if (Throwable* throwable = m_throwable.Get()) throwable->Die();
    Engine::Object::Destroy(GameObject());
}

// --- LockRoomRunning, ScubaPigDestination ---

void LockRoomRunning::Update() {
    if (IRun* run = SmallBehavioursCurrentRun()) run->LockRoomRunning(this);
}

// --- HealthBar ---

void HealthBar::Start() {
    m_destructible = GetComponent<Destructible>();
    auto core = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = core ? core->UIRoot() : nullptr;
    // On this and the other early exits the bar reference stays empty, which makes Update and
    // OnDestroy do nothing to a bar.
    if (root == nullptr) {
        Engine::Debug::LogError("The boss \"" + GameObject()->Name() + "\" has no health bar: there is no UI root.");
        return;
    }
    GUIBossHealthBar* bar = nullptr;
    // A failed creation is caught here so that the exception does not leave Start.
    try {
        bar = UI::UI::Create<GUIBossHealthBar>(root);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("The boss \"" + GameObject()->Name() +
                                "\" has no health bar: " + Runtime::MessageOf(error));
        return;
    }
    if (bar == nullptr) return;
    m_guiBossHealthBar = bar;
    if (const auto* pig = GetComponent<Pig>()) bar->Init(static_cast<int32_t>(pig->GetPigType()));
    // Sent after Init, so listeners receive a bar that already knows its pig type.
    BusSubscriptions::Send(BossHealthBarCreatedEventArgs{bar});
}

void HealthBar::Update() {
    Destructible* destructible = m_destructible.Get();
    GUIBossHealthBar* bar = m_guiBossHealthBar.Get();
    // Requiring a maximum above 0 also protects the division below: 250 of 1000 health is shown as
    // 0.25.
    if (destructible == nullptr || bar == nullptr || !(destructible->MaxHealth() > 0.0f)) return;
    bar->UpdateHealth(destructible->Health() / destructible->MaxHealth());
}

void HealthBar::OnDestroy() {
    // The bar was created under the UI root, not under the boss, so it would stay on screen unless
    // destroyed here.
    if (GUIBossHealthBar* bar = m_guiBossHealthBar.Get()) Engine::Object::Destroy(bar->GameObject());
}

void ScubaPigDestination::TeleportHere(Engine::GameObject& scubaPig) {
    const Engine::Vector3 here = Transform()->Position();
    scubaPig.Transform()->SetPosition(here);
    // The body is set as well as the transform, so physics and the visible object agree on the new
    // place.
    if (auto* body = scubaPig.GetComponent<Engine::Rigidbody2D>()) body->SetPosition(here);
    m_isOccupied = true;
}

// --- LensFlareVisibilityController ---

void LensFlareVisibilityController::Start() {
    // Kinematic bodies never meet terrain: the tester is a dynamic body that gravity leaves alone.
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(0.0f);
    }
    if (Engine::Camera* camera = Engine::Camera::Main()) m_mainCameraTransform = camera->Transform();
    Engine::GameObject* occluder = m_occluder.Get();
    Engine::GameObject* flare = m_lensFlare.Get();
    if (occluder != nullptr) {
        // The flare starts out visible; the occluder appears only once Update has counted enough
        // blocked frames.
        occluder->SetActive(false);
        if (flare != nullptr) {
            // The occluder sits 10 units from the flare towards negative z: a flare at z = 50 gets
            // it at z = 40.
            occluder->Transform()->SetPosition(flare->Transform()->Position() +
                                               Engine::Vector3{0.0f, 0.0f, -kOccluderOffset});
        }
    }
}

void LensFlareVisibilityController::OnTriggerEnter2D(Engine::Collider2D& other) {
    // Trigger areas are not solid and do not count as blocking the view.
    if (other.IsTrigger()) return;
    // Each collider is listed once, so a repeated enter event adds no second entry.
    if (std::find(m_collisions.begin(), m_collisions.end(), &other) == m_collisions.end()) {
        m_collisions.emplace_back(&other);
    }
    m_numFramesNonOccluded = 0;
}

void LensFlareVisibilityController::OnTriggerExit2D(Engine::Collider2D& other) {
    std::erase_if(m_collisions, [&other](const Engine::Ref<Engine::Collider2D>& c) { return c.Get() == &other; });
    // Only when the last blocking collider leaves does the blocked count restart; leaving one of
    // two overlapping objects changes nothing.
    if (m_collisions.empty()) m_numFramesOccluded = 0;
}

void LensFlareVisibilityController::Update() {
    // A destroyed collider leaves an empty reference that would otherwise keep counting as an
    // obstacle.
    std::erase_if(m_collisions, [](const Engine::Ref<Engine::Collider2D>& c) { return c.Get() == nullptr; });
    if (!m_collisions.empty()) {
        ++m_numFramesOccluded;
    } else {
        ++m_numFramesNonOccluded;
    }
    if (Engine::GameObject* occluder = m_occluder.Get()) {
        // Counting from 0, the fourth frame in a row is the first to pass the limit, so brief
        // contacts cause no flicker. The ActiveSelf tests limit SetActive to real changes.
        if (m_numFramesOccluded > kFramesToSwitch && !occluder->ActiveSelf()) {
            occluder->SetActive(true);
        } else if (m_numFramesNonOccluded > kFramesToSwitch && occluder->ActiveSelf()) {
            occluder->SetActive(false);
        }
    }
    Engine::GameObject* flare = m_lensFlare.Get();
    if (flare == nullptr) return;
    // Where the line from the flare towards the main camera crosses the depth plane z = 0.
    const Engine::Vector3 origin = flare->Transform()->Position();
    Engine::Vector3 point = origin;
    if (Engine::Transform* camera = m_mainCameraTransform.Get()) {
        const Engine::Vector3 direction = camera->Position() - origin;
        // For a flare at z = 50 and a camera at z = -10, direction.z is -60 and the factor 50 /
        // 60, about 0.83 of the way to the camera. A line almost parallel to the plane has no
        // usable crossing, so the flare's own x and y are kept.
        if (std::abs(direction.z) > 1e-6f) point = origin + direction * (-origin.z / direction.z);
    }
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->MovePosition({point.x, point.y});
}

}  // namespace Brask::Tezra::Run
