/*
 * Turns physics contacts into damage and carries an object from full health through its damage
 * states to death and back to whole. A contact passes through OnCollisionEnter2D, which filters
 * it, has ContactDamage size it and hands the result to DealDamage; that subtracts armour and then
 * either calls Die or enters a damage state. Part of the damage can also be passed on to touching
 * kinematic destructibles, whose list the enter and exit handlers keep. Awake records the body
 * values and mesh that Reset later restores, so it must run before them. Other systems hear of
 * collisions, state changes and deaths through the event bus and the callback lists.
 */
#include "game/run/Destructible.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/run/DestructibleCollectiveUpdater.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Run {

namespace {

// The component on the collider's own object, else on its body's object.
template <class T>
T* OnOtherSide(const Engine::Collision2D& collision) {
    if (Engine::Collider2D* collider = collision.collider.Get()) {
        if (T* found = collider->GetComponent<T>()) return found;
    }
    if (Engine::Rigidbody2D* body = collision.rigidbody.Get()) return body->GetComponent<T>();
    return nullptr;
}

template <class T>
void DestroyAll(const std::vector<T*>& components) {
    for (T* component : components) Engine::Object::Destroy(component);
}

}  // namespace

Destructible::Destructible() = default;
Destructible::~Destructible() = default;

// With no event manager registered the event is dropped, so game state must not depend on its
// delivery.
template <class T>
void Destructible::Send(const T& event) const {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

void Destructible::Awake() {
    m_health = m_maxHealth;
    CachedRigidbody2D = GetComponent<Engine::Rigidbody2D>();
    if (Engine::Rigidbody2D* body = CachedRigidbody2D.Get()) {
        // Taken before play changes them; ResetMassAndDragAndGravityScale writes these values
        // back.
        OriginalMass = body->Mass();
        OriginalDrag = body->Drag();
        OriginalAngularDrag = body->AngularDrag();
        OriginalGravityScale = body->GravityScale();
    }
    m_meshFilter = GameObject()->GetComponentInChildren<Engine::MeshFilter>(true);
    // Reset puts this mesh back after damage states have swapped it.
    if (Engine::MeshFilter* filter = m_meshFilter.Get()) m_defaultMesh = filter->SharedMesh();
}

void Destructible::OnEnable() { DestructibleCollectiveUpdater::CreateInstance()->Register(this); }

// Asks for an existing updater instead of creating one, so disabling an object when there is none
// does nothing.
void Destructible::OnDisable() {
    if (DestructibleCollectiveUpdater* updater = DestructibleCollectiveUpdater::Instance()) updater->Unregister(this);
}

void Destructible::Start() {
    // Chain force stays on when the data provider or its tweak data is missing.
    m_useChainForce = true;
    if (auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        if (auto tweak = provider->TweakData()) m_useChainForce = tweak->EnableDestructibleChain;
    }
    // Set only here, so until Start has run IsPig can rely on nothing but the destructible type.
    m_pig = GetComponent<Tezra::Run::Pig>();
    if (m_pig.Get() != nullptr) LoadDamageStateVisuals();
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    if (run != nullptr && run->StartRunInfo() && run->StartRunInfo()->TotalLevelNumber == kBossAudioLevel &&
        m_destructibleMaterial == DestructibleMaterial::Boss) {
        Send(LevelThousandBossAudioEventArgs{kBossJumpEvent, GameObject()});
    }
}

// Loads the parts of every damage state up front through the pig's own loader; the loader held by
// each state only supplies the names. States without one get no map entry, which EnterDamageState
// accepts.
void Destructible::LoadDamageStateVisuals() {
    m_visualTemplateLoader = GameObject()->GetComponentInChildren<VisualTemplateLoader>(true);
    VisualTemplateLoader* loader = m_visualTemplateLoader.Get();
    if (loader == nullptr) return;
    for (size_t i = 0; i < m_damageStates.size(); ++i) {
        const VisualTemplateLoader* names = m_damageStates[i].m_visualTemplateLoader.Get();
        if (names == nullptr) continue;
        // Keyed by the state's index in m_damageStates, the same index DealDamage passes to
        // EnterDamageState, so the list must not be reordered after loading.
        auto& visuals = m_damageStateVisualsMap[static_cast<int32_t>(i)];
        for (Engine::GameObject* part : loader->LoadCustomizations(names->Customizations())) {
            visuals.emplace_back(part);
            // Parts wait inactive until their state is entered.
            part->SetActive(false);
        }
    }
}

bool Destructible::IsPig() const { return m_pig.Get() != nullptr || m_destructibleType == DestructibleType::Pig; }

void Destructible::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::Rigidbody2D* otherBody = collision.rigidbody.Get();
    // Recorded ahead of the early returns below, so that contacts which deal no damage are still
    // tracked and match their removal in OnCollisionExit2D. Each enter adds an entry, without a
    // check for duplicates.
    if (m_useChainForce && otherBody != nullptr && otherBody->IsKinematic()) {
        if (auto* kinematic = otherBody->GetComponent<Destructible>()) m_kinematicCollisions.emplace_back(kinematic);
    }
    if (m_immuneToChildCollisionDamage && collision.ContactCount() > 0) {
        m_contactPoints[0] = collision.contacts[0];
        // In a contact point otherCollider is this object's side. If it is not the object's main
        // collider, a child was hit and the contact is ignored.
        Engine::Collider2D* ownSide = m_contactPoints[0].otherCollider.Get();
        Engine::Collider2D* own = Collider2D();
        if (ownSide != nullptr && own != nullptr && ownSide != own) return;
    }
    Shootable* shootable = OnOtherSide<Shootable>(collision);
    if (m_immuneToShootables && shootable != nullptr) return;
    bool noDamageCollider = OnOtherSide<NoDamageCollider>(collision) != nullptr;
    if (!noDamageCollider) {
        DestructibleCollidedEventArgs collided;
        collided.Sender = this;
        collided.Velocity = CachedVelocity.Magnitude();
        Send(collided);
        // Stamped for contacts that do no harm as well, but not for those with a NoDamageCollider.
        TimeOfLastCollision = Engine::Time::TimeSinceLevelLoad();
        if (m_dieOnCollision) Die(0.0f, false, false, true);
    }
    Destructible* otherDestructible = OnOtherSide<Destructible>(collision);
    // The marker cancels damage only from plain scenery; a bird or another destructible carrying
    // it still goes on to ContactDamage.
    if (shootable == nullptr && otherDestructible == nullptr && noDamageCollider) return;
    float damage = ContactDamage(collision, shootable, otherDestructible);
    // Must come before DealDamage, because it compares the damage with the health from before the
    // hit.
    if (shootable != nullptr) PredictKill(*shootable, damage);
    // Forgives a pig one light bump against the collider it has just left. After an exit, a
    // re-contact worth 8 is skipped and clears the flag; a second one worth 8 is dealt, unless
    // another exit has set the flag again. A re-contact worth 12 is dealt at once. The null test
    // keeps two empty references from matching, and this path passes on no chain force.
    if (IsPig() && collision.collider.Get() != nullptr && collision.collider.Get() == m_lastExitCollider.Get()) {
        if (damage > kRollingOffEdgeDamage || !m_isRollingOffEdgeSafe) DealDamage(damage, false);
        m_isRollingOffEdgeSafe = false;
        return;
    }
    DealDamage(damage, false);
    if (m_useChainForce) PassChainForce(damage, shootable);
}

// Picks one formula by what was hit, in the order bird, destructible, soft body, scenery. A
// missing body counts as mass 0.
float Destructible::ContactDamage(const Engine::Collision2D& collision, Shootable* shootable,
                                  Destructible* otherDestructible) const {
    Engine::Rigidbody2D* otherBody = collision.rigidbody.Get();
    if (shootable != nullptr) {
        float mass = otherBody != nullptr ? otherBody->Mass() : 0.0f;
        // Only the bird's motion counts, not this object's: mass 2 at speed 10 with factor 1.5
        // gives 0.1 * 2 * 10 * 1.5 = 3.
        return kDamageScale * mass * shootable->CachedVelocity().Magnitude() *
               shootable->GetDamageFactor(m_destructibleMaterial);
    }
    Engine::Rigidbody2D* ownBody = CachedRigidbody2D.Get();
    float ownMass = ownBody != nullptr ? ownBody->Mass() : 0.0f;
    float ownSpeed = CachedVelocity.Magnitude();
    if (otherDestructible != nullptr) {
        if (m_onlyTakeDamageFromShootable) return 0.0f;
        float otherSpeed = otherDestructible->CachedVelocity.Magnitude();
        // Both at rest would make the division below 0 / 0.
        if (ownSpeed == 0.0f && otherSpeed == 0.0f) return 0.0f;
        Engine::Rigidbody2D* body = otherDestructible->CachedRigidbody2D.Get();
        float otherMass = body != nullptr ? body->Mass() : 0.0f;
        float relative = (CachedVelocity - otherDestructible->CachedVelocity).Magnitude();
        // Relative speed times the mean of the two masses, weighted by speed. Own mass 2 at speed
        // 4 against a resting mass 5 gives 0.1 * 4 * (8 + 0) / 4 = 0.8, so a resting object's mass
        // adds nothing.
        return kDamageScale * relative * (ownSpeed * ownMass + otherSpeed * otherMass) / (ownSpeed + otherSpeed);
    }
    // A soft body does the same damage at any speed.
    if (auto* softBody = OnOtherSide<SoftBodyPart>(collision)) return kDamageScale * softBody->ConstantDamage;
    return kDamageScale * ownMass * ownSpeed;
}

// Tells the bird about a kill before it happens. Health 5, armour 1 and damage 8 leave 5 - 7 = -2,
// so the bird receives -2 together with the damage before armour, 8.
void Destructible::PredictKill(Shootable& shootable, float damage) {
    float dealt = damage - m_armor;
    if (!(dealt > 0.0f && m_health - dealt < 0.0f)) return;
    shootable.AfterImpactAndKillEffects(m_health - dealt, damage, this);
    if (!IsPig()) return;
    Engine::Collider2D* firstHit = shootable.FirstHitCollider.Get();
    // The flair is for a pig that is the bird's first hit: either the bird has not yet registered
    // a collision, or the first collider it struck is this pig's.
    if (!shootable.HasCollided || (firstHit != nullptr && firstHit == Collider2D())) {
        FlairEventArgs flair;
        flair.Type = FlairType::HeadPop;
        flair.Position = shootable.Transform()->Position();
        Send(flair);
    }
}

// Gives each kinematic destructible in contact half the damage, taken before this object's armour;
// the receiver's own armour then applies. Damage 20 sends 10, and armour 3 leaves 7. The force
// goes one step only, since DealDamage does not call back into this method.
void Destructible::PassChainForce(float damage, Shootable* shootable) {
    // A copy: a hit may end contacts and change the list.
    const std::vector<Engine::Ref<Destructible>> kinematic = m_kinematicCollisions;
    for (const Engine::Ref<Destructible>& ref : kinematic) {
        Destructible* other = ref.Get();
        if (other == nullptr) continue;
        float force = damage * 0.5f;
        float dealt = force - other->m_armor;
        if (shootable != nullptr && dealt > 0.0f && other->m_health - dealt < 0.0f) {
            shootable->AfterImpactAndKillEffects(other->m_health - dealt, force, other);
            Engine::Collider2D* own = Collider2D();
            Engine::Collider2D* theirs = other->Collider2D();
            // When the bird's hit will kill the neighbour, the two colliders stop colliding, so
            // the dying one no longer blocks this object.
            if (own != nullptr && theirs != nullptr) Engine::Physics2D::IgnoreCollision(own, theirs, true);
        }
        other->DealDamage(force, false);
    }
}

void Destructible::OnCollisionExit2D(const Engine::Collision2D& collision) {
    m_lastExitCollider = collision.collider;
    // Arms the forgiveness that OnCollisionEnter2D grants a pig; done before the chain-force
    // returns so it holds for every exit.
    m_isRollingOffEdgeSafe = true;
    Engine::Rigidbody2D* otherBody = collision.rigidbody.Get();
    if (!m_useChainForce || otherBody == nullptr || !otherBody->IsKinematic()) return;
    auto* kinematic = otherBody->GetComponent<Destructible>();
    if (kinematic == nullptr) return;
    for (auto it = m_kinematicCollisions.begin(); it != m_kinematicCollisions.end(); ++it) {
        if (it->Get() == kinematic) {
            // Removes a single entry, mirroring the one added per enter; an object touching
            // through several contacts stays listed until the last ends.
            m_kinematicCollisions.erase(it);
            return;
        }
    }
}

float Destructible::DealDamage(float damage, bool ignoreArmor) {
    if (m_inLauncher) return 0.0f;
    if (!ignoreArmor) damage -= m_armor;
    // Written as a negation so that NaN is turned away too and never reaches the health.
    if (!(damage > 0.0f)) return damage;
    m_health -= damage;
    // Listeners run before the death test and can change the health, which then decides whether
    // Die is called.
    TakeDamage.Raise(damage);
    if (m_health <= 0.0f) {
        Die(damage, false, false, true);
        return damage;
    }
    const float fraction = m_health / m_maxHealth;
    // Adds the hit back to find which limits it crossed. With limits 0.7 and 0.4, a fall from 80
    // to 30 of 100 goes from 0.8 to 0.3; the search from the end meets 0.4 first, so state 1 is
    // entered and state 0 is skipped. Limits are expected in descending order.
    const float before = (m_health + damage) / m_maxHealth;
    for (int32_t i = static_cast<int32_t>(m_damageStates.size()) - 1; i >= 0; --i) {
        const float limit = m_damageStates[static_cast<size_t>(i)].m_healthLimit;
        if (fraction < limit && before >= limit) {
            EnterDamageState(i);
            break;
        }
    }
    return damage;
}

// Swaps the mesh for any object, but worn parts and hidden bones only for pigs. The parts of the
// previous state are destroyed, not hidden, before the new ones are shown.
void Destructible::EnterDamageState(int32_t index) {
    const DamageState& state = m_damageStates[static_cast<size_t>(index)];
    if (state.m_mesh) {
        if (Engine::MeshFilter* filter = m_meshFilter.Get()) filter->SetSharedMesh(state.m_mesh);
    }
    if (m_pig.Get() != nullptr) {
        for (const auto& part : m_currentDamageStateVisuals) {
            if (Engine::GameObject* object = part.Get()) Engine::Object::Destroy(object);
        }
        m_currentDamageStateVisuals.clear();
        if (auto found = m_damageStateVisualsMap.find(index); found != m_damageStateVisualsMap.end()) {
            for (const auto& part : found->second) {
                if (Engine::GameObject* object = part.Get()) {
                    object->SetActive(true);
                    m_currentDamageStateVisuals.push_back(part);
                }
            }
        }
        VisualTemplateLoader* loader = m_visualTemplateLoader.Get();
        if (loader != nullptr && state.m_visualTemplateLoader.Get() != nullptr) {
            loader->SetHiddenBones(state.m_visualTemplateLoader->m_hiddenBones);
        }
    }
    // Sent last, so receivers find the new visuals in place.
    DestructibleChangedDamagedStateEventArgs changed;
    changed.Sender = this;
    Send(changed);
}

void Destructible::Die(float damageOnKillingBlow, bool deathFromFalling, bool dieSilently, bool generateScore) {
    if (m_isDying) return;
    // Set before any event or callback, since a receiver may call Die again and must find it
    // already marked.
    m_isDying = true;
    m_health = 0.0f;
    // Without score generation no death event is sent at all, yet the Died callbacks still run.
    // dieSilently does not change anything here; it is only passed to them.
    if (generateScore) {
        DestructibleDiedEventArgs died;
        died.Sender = this;
        died.Type = m_destructibleType;
        died.Material = m_destructibleMaterial;
        died.Pig = m_pig.Get();
        died.DeathFromFalling = deathFromFalling;
        died.DamageOnKillingBlow = damageOnKillingBlow;
        Send(died);
    }
    Died.Raise(dieSilently);
    // Follows the callbacks, so the listeners run before the joints are destroyed.
    KillJoints();
    DestructibleCollectiveUpdater::CreateInstance()->ScheduleDestruction(this);
}

void Destructible::Reset() {
    // Raised first: listeners still see the old health and dying mark.
    OnReset.Raise();
    KillVisualEffects();
    ResetMassAndDragAndGravityScale();
    // Until this is cleared, Die would ignore a reused object.
    m_isDying = false;
    m_health = m_maxHealth;
    KillJoints();
    m_inLauncher = false;
    if (auto* snot = GetComponent<ProceduralSnot>()) Engine::Object::Destroy(snot);
    if (Engine::MeshFilter* filter = m_meshFilter.Get(); filter != nullptr && m_defaultMesh) {
        filter->SetSharedMesh(m_defaultMesh);
    }
}

// Leaves the dying mark and the current damage state alone; Reset is what revives an object.
void Destructible::SetHealth(float health) {
    m_maxHealth = health;
    m_health = health;
}

void Destructible::ResetMassAndDragAndGravityScale() {
    if (Engine::Rigidbody2D* body = CachedRigidbody2D.Get()) {
        body->SetMass(OriginalMass);
        body->SetDrag(OriginalDrag);
        body->SetAngularDrag(OriginalAngularDrag);
        body->SetGravityScale(OriginalGravityScale);
    }
    // The affectee components go as well, even when the object has no body.
    if (auto* affectee = GetComponent<GravityZoneAffectee>()) Engine::Object::Destroy(affectee);
    if (auto* affectee = GetComponent<WindTunnelAffectee>()) Engine::Object::Destroy(affectee);
}

// Looks only at this object's own components; joints held by other objects and attached to this
// one are not touched.
void Destructible::KillJoints() {
    DestroyAll(GameObject()->GetComponents<Engine::DistanceJoint2D>());
    DestroyAll(GameObject()->GetComponents<Engine::HingeJoint2D>());
    DestroyAll(GameObject()->GetComponents<Engine::SpringJoint2D>());
    DestroyAll(GameObject()->GetComponents<Engine::SliderJoint2D>());
    DestroyAll(GameObject()->GetComponents<Engine::FixedJoint2D>());
    DestroyAll(GameObject()->GetComponents<HingeJointBreaker>());
}

void Destructible::KillVisualEffects() {
    for (VisualEffect* effect : GameObject()->GetComponentsInChildren<VisualEffect>(true)) effect->Kill();
    DestroyAll(GameObject()->GetComponentsInChildren<PinkaObjectBubble>(true));
    // Here the animator's whole object is destroyed, while for the bubbles above only the
    // component goes.
    for (PinkaBubbleAnimator* animator : GameObject()->GetComponentsInChildren<PinkaBubbleAnimator>(true)) {
        Engine::Object::Destroy(animator->GameObject());
    }
}

void Destructible::Deactivate() {
    // Switched off before the callbacks, so listeners find the object inactive.
    GameObject()->SetActive(false);
    OnDeactivated.Raise();
}

}  // namespace Brask::Tezra::Run
