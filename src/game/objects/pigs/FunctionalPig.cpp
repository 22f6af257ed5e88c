/*
 * Gives pigs an effect on death and runs the objects they leave behind. FunctionalPig::Awake
 * registers a listener that calls the virtual OnDie, where each kind of pig does its own work,
 * such as spawning a copy of a template or changing the room's blocks. The spawned zone and bomb
 * then run on their own timers. A subclass that overrides Awake or OnDestroy has to call the base
 * version, or the death listener is not added or not removed.
 */
#include "game/objects/pigs/FunctionalPig.h"

#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/MaterialSwitcher.h"
#include "game/objects/props/CharacterProps.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

namespace {

Engine::GameObject* SpawnAt(const Engine::GameObject* original, Engine::Vector3 position) {
    if (original == nullptr) return nullptr;
    // The position is given at creation, so the copy is in place before it is activated; the slime
    // bomb searches around its own position in Awake.
    Engine::GameObject* copy = Engine::Object::Instantiate(original, position, Engine::Quaternion::Identity());
    copy->SetActive(true);  // templates are kept inactive
    return copy;
}

}  // namespace

void FunctionalPig::Awake() {
    m_rigidbody = GetComponent<Engine::Rigidbody2D>();
    // The reference is world up, not the pig's own tilt at the start, so a pig placed at an angle
    // already counts as partly rolled.
    m_up = {0.0f, 1.0f};
    if (auto* destructible = GetComponent<Tezra::Run::Destructible>()) {
        m_destructible = destructible;
        m_diedToken = destructible->AddOnDieListener([this](bool silently) { OnDie(silently); });
    }
}

void FunctionalPig::OnDestroy() {
    // The listener holds a pointer to this pig, so it must not outlive it. The destructible may
    // already be gone, hence the check.
    if (auto* destructible = m_destructible.Get()) destructible->RemoveOnDieListener(m_diedToken);
}

void FunctionalPig::HandleDisableOnRoll() {
    const Engine::Rigidbody2D* body = m_rigidbody.Get();
    if (body == nullptr || body->BodyType() != Engine::RigidbodyType2D::Dynamic) return;
    const Engine::Vector2 up = m_up;
    const Engine::Vector2 current = Transform()->Up();
    const float lengths = up.Magnitude() * current.Magnitude();
    if (lengths < 1e-15f) return;
    // Rounding can put the quotient just past 1 or -1, where acos gives NaN and the comparison
    // below would be false. A pig on its side, with up (1, 0) against (0, 1), gives 0 and so 90
    // degrees.
    const float cosine = Engine::Mathf::Clamp(Engine::Vector2::Dot(up, current) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * Engine::Mathf::Rad2Deg;
    if (degrees > kMaxRollDegrees) Disable();
}

void FunctionalPig::Disable() {
    m_isDisabled = true;
    for (CharacterProp* prop : GetComponentsInChildren<CharacterProp>(true)) prop->Disable();
}

void FunctionalPig::OnDie(bool) { Disable(); }

void GravityPig::OnDie(bool silently) {
    Disable();
    if (!silently) SpawnGravityPigZone();
}

void GravityPig::SpawnGravityPigZone() { SpawnAt(m_gravityPigZoneTemplate.Get(), Transform()->Position()); }

void GravityPigZone::Awake() { m_bodies.clear(); }

void GravityPigZone::OnTriggerEnter2D(Engine::Collider2D& other) {
    // Sent once in the zone's life, for the first collider, even one without a body. Update sends
    // the matching end event only if this one went out.
    if (!m_hasAnythingEntered) BusSubscriptions::Send(GravityPigZoneEventArgs{this, true});
    m_hasAnythingEntered = true;
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    BusSubscriptions::Send(GravityPigZoneBodyEnteredEventArgs{body});
    body->AddForce({Engine::Random::Range(-kSideForce, kSideForce), m_upForce});
    m_bodies.emplace_back(body);
}

// Two separate countdowns: m_lifeTime hides the zone and switches off its circle collider,
// m_gravityTime releases the bodies and destroys the object. Each fires once, in the frame that
// takes it from above 0 to 0 or below: 0.02 with frames of 0.016 goes to 0.004, then to -0.012.
// One that starts at 0 never fires.
void GravityPigZone::Update() {
    const float delta = Engine::Time::DeltaTime();
    if (m_lifeTime > 0.0f) {
        m_lifeTime -= delta;
        if (m_lifeTime <= 0.0f) {
            for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true))
                renderer->SetEnabled(false);
            if (auto* circle = GetComponent<Engine::CircleCollider2D>()) circle->SetEnabled(false);
        }
    }
    if (m_gravityTime > 0.0f) {
        m_gravityTime -= delta;
        if (m_gravityTime <= 0.0f) {
            if (m_hasAnythingEntered) BusSubscriptions::Send(GravityPigZoneEventArgs{this, false});
            if (auto* zone = GetComponent<IGravityScaleBodyRelease>()) {
                for (const auto& body : m_bodies) {
                    // A body may have been destroyed since it entered; its reference is then null
                    // and is passed over.
                    if (Engine::Rigidbody2D* alive = body.Get()) zone->RemoveFromZone(alive);
                }
            }
            Engine::Object::Destroy(GameObject());
        }
    }
}

void SlimePig::OnDie(bool) {
    Disable();
    SpawnSlimeBomb();
}

void SlimePig::SpawnSlimeBomb() { SpawnAt(m_slimeBombTemplate.Get(), Transform()->Position()); }

void SlimeBomb::Awake() { CoverNearbyBlocksWithSlime(); }

void SlimeBomb::CoverNearbyBlocksWithSlime() {
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapCircleAll(Transform()->Position(), kRadius)) {
        // A collider counts only if the rigidbody sits on the same object.
        if (collider->GetComponent<Engine::Rigidbody2D>() != nullptr) CoverBodyWithSlime(collider);
    }
}

// Each collider passed in gets the slimy physics material. The look changes only for blocks of
// wood, rock or ice that have a destructible and a mesh renderer; others keep theirs.
void SlimeBomb::CoverBodyWithSlime(Engine::Collider2D* collider) {
    if (collider == nullptr) return;
    collider->SetSharedMaterial(m_slimyPhysicsMaterial);
    if (collider->GetComponent<Block>() == nullptr) return;
    const auto* destructible = collider->GetComponent<Tezra::Run::Destructible>();
    auto* renderer = collider->GetComponent<Engine::MeshRenderer>();
    if (destructible == nullptr || renderer == nullptr) return;
    switch (destructible->DestructibleMaterial()) {
        case DestructibleMaterial::Wood:
            renderer->SetSharedMaterial(m_woodSlimeMaterial);
            break;
        case DestructibleMaterial::Rock:
            renderer->SetSharedMaterial(m_rockSlimeMaterial);
            break;
        case DestructibleMaterial::Ice:
            renderer->SetSharedMaterial(m_iceSlimeMaterial);
            break;
        default:
            break;
    }
}

void SlimeBomb::Update() {
    if (m_lifeTime <= 0.0f) return;
    m_lifeTime -= Engine::Time::DeltaTime();
    if (m_lifeTime <= 0.0f) Engine::Object::Destroy(GameObject());
}

void ShufflePig::Awake() {
    FunctionalPig::Awake();
    m_materialSwitcher = GetComponent<MaterialSwitcher>();
}

void ShufflePig::OnDie(bool) {
    BusSubscriptions::Send(ShufflePotionBreakEventArgs(GameObject()));
    TurnBlocksIntoRandomMaterial();
}

void ShufflePig::TurnBlocksIntoRandomMaterial() {
    static constexpr DestructibleMaterial kMaterials[] = {DestructibleMaterial::Wood, DestructibleMaterial::Ice,
                                                          DestructibleMaterial::Rock};
    // Drawn once, so all blocks turn into the same material: index 0 is wood, 1 ice, 2 rock. The 3
    // is the length of the list and must change with it.
    const DestructibleMaterial material = kMaterials[Engine::Random::Range(0, 3)];
    if (auto* switcher = m_materialSwitcher.Get()) switcher->TransformAllBlocksInRoom(material);
}

void Boss::Start() {
    m_subscriptions.Add<ShowBossIfThereIsAnyEventArgs>(
        [this](const ShowBossIfThereIsAnyEventArgs& event) { OnShowBossEvent(event); });
    ToggleVisibility(false);
}

void Boss::OnDestroy() {
    // The subscribed callback uses this boss, so it is removed before the boss goes.
    m_subscriptions.Clear();
    FunctionalPig::OnDestroy();
}

void Boss::OnShowBossEvent(const ShowBossIfThereIsAnyEventArgs&) { ToggleVisibility(true); }

// Switches renderers only and leaves colliders as they are. The event goes out on showing alone,
// so the hiding in Start sends nothing.
void Boss::ToggleVisibility(bool enabled) {
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) renderer->SetEnabled(enabled);
    if (enabled) BusSubscriptions::Send(BossWasShownEventArgs{this});
}

// In the current room's local space, or in world space when there is no run or room. With an
// unrotated, unscaled room at (10, 0, 0), a boss at (12, 3, 0) is reported at (2, 3, 0).
Engine::Vector3 Boss::BossPosition() const {
    const Engine::Vector3 world = Transform()->Position();
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    Engine::Transform* roomTransform = room != nullptr ? room->Transform() : nullptr;
    return roomTransform != nullptr ? roomTransform->InverseTransformPoint(world) : world;
}

}  // namespace Brask::Tezra::Run
