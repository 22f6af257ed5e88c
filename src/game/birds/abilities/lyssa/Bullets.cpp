#include "game/birds/abilities/lyssa/Bullets.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/abilities/lyssa/Absorbable.h"
#include "game/birds/abilities/lyssa/LyssaSupport.h"
#include "game/level/TowerData.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/construction/Placement.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot {

namespace {

// Smallest fraction of the starting scale a shot may begin at: a starting scale of (2, 2, 2) gives
// a floor of (0.02, 0.02, 0.02).
constexpr float kLeastShotScale = 0.01f;

}  // namespace

// A null collider becomes an empty list, not a list holding null, so an object without a collider
// still makes a bullet and Shoot simply has none to switch on.
Bullet::Bullet(Engine::Collider2D* shooterCollider, Engine::Rigidbody2D* rigidbody, Engine::Collider2D* collider,
               TransformScaler* scaler, Run::Destructible* destructible, Engine::Component* behaviourToRemoveOnShot)
    : Bullet(shooterCollider, rigidbody,
             collider != nullptr ? std::vector<Engine::Collider2D*>{collider} : std::vector<Engine::Collider2D*>{},
             scaler, destructible, behaviourToRemoveOnShot) {}

// The transform is taken from the body, so a null body leaves both unset: the pose accessors then
// give their fallbacks and Shoot throws.
Bullet::Bullet(Engine::Collider2D* shooterCollider, Engine::Rigidbody2D* rigidbody,
               std::vector<Engine::Collider2D*> colliders, TransformScaler* scaler, Run::Destructible* destructible,
               Engine::Component* behaviourToRemoveOnShot)
    : m_shooterCollider(shooterCollider),
      m_rigidbody(rigidbody),
      m_transform(rigidbody != nullptr ? rigidbody->Transform() : nullptr),
      m_scaler(scaler),
      m_behaviourToRemoveOnShot(behaviourToRemoveOnShot),
      m_destructible(destructible) {
    for (Engine::Collider2D* collider : colliders) m_colliders.emplace_back(collider);
}

// Colliders that have gone since construction are left out, so the result can be shorter than the
// list passed in, or empty. Call again instead of keeping the raw pointers.
std::vector<Engine::Collider2D*> Bullet::Colliders() const {
    std::vector<Engine::Collider2D*> live;
    for (const auto& collider : m_colliders) {
        if (Engine::Collider2D* c = collider.Get()) live.push_back(c);
    }
    return live;
}

Run::Destructible* Bullet::Destructible() const { return m_destructible.Get(); }
Engine::Rigidbody2D* Bullet::Rigidbody() const { return m_rigidbody.Get(); }
// Gives 0 once the body is gone, so a caller that divides by the mass has to guard against it.
float Bullet::Mass() const {
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    return body != nullptr ? body->Mass() : 0.0f;
}
// The fallback for a vanished transform is a default vector, which a caller cannot tell from a
// real position of the same value.
Engine::Vector3 Bullet::Position() const {
    Engine::Transform* transform = m_transform.Get();
    return transform != nullptr ? transform->Position() : Engine::Vector3();
}
Engine::Quaternion Bullet::Rotation() const {
    Engine::Transform* transform = m_transform.Get();
    return transform != nullptr ? transform->Rotation() : Engine::Quaternion::Identity();
}
Engine::Transform* Bullet::Parent() const {
    Engine::Transform* transform = m_transform.Get();
    return transform != nullptr ? transform->Parent() : nullptr;
}

// Both checks come before any change, so a refused call leaves the body as it was. The shot flag
// is set last: if a step in between throws, the bullet does not count as shot.
void Bullet::Shoot(Engine::Vector2 position, Engine::Vector2 shootingForce,
                   const std::vector<Engine::Ref<Engine::Collider2D>>& collidersToIgnore) {
    if (m_hasBeenShot) throw Runtime::InvalidOperationException("Bullet has already been shot.");
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    if (body == nullptr) throw Runtime::InvalidOperationException("The bullet's body no longer exists.");
    // A stored body was deactivated once it had shrunk, so its object has to be switched on before
    // physics can move it.
    body->GameObject()->SetActive(true);
    body->SetPosition(position);
    // The transform gets the same place as the body because Position() reads the transform; z is
    // kept, since the 2D position carries none.
    if (Engine::Transform* transform = m_transform.Get()) {
        transform->SetPosition(Engine::Vector3(position.x, position.y, transform->Position().z));
    }
    // An impulse moves only a dynamic body, so the type has to be set before the force is added at
    // the end.
    body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    if (TransformScaler* scaler = m_scaler.Get()) {
        // A shape of no size cannot be simulated: a body fired at zero size starts its regrowth
        // from a hundredth of its starting size.
        const Engine::Vector3 least = scaler->StartingScale * kLeastShotScale;
        // Comparing squared lengths spares the roots. With a starting scale of (1, 1, 1) the floor
        // squared is 0.0003: a body at zero falls below it and is set to 0.01 per axis, while one
        // at half size has 0.75 and keeps its scale.
        if (Engine::Transform* transform = m_transform.Get();
            transform != nullptr && transform->LocalScale().SqrMagnitude() < least.SqrMagnitude()) {
            scaler->SetLocalScale(least);
        }
        // The callback captures a copy of the reference and not this bullet, which may be gone
        // when the regrowth ends. The component is looked up again at that moment because
        // something else may have destroyed it first.
        Engine::Ref<Engine::Component> toRemove = m_behaviourToRemoveOnShot;
        scaler->SetTargetScale(scaler->StartingScale, false, [toRemove]() {
            if (Engine::Component* component = toRemove.Get()) Engine::Object::Destroy(component);
        });
    }
    const std::vector<Engine::Collider2D*> own = Colliders();
    // Absorbing switched the colliders off; without this the shot would pass through everything.
    for (Engine::Collider2D* collider : own) collider->SetEnabled(true);
    // Set before the impulse, so the shot cannot strike the bird that fires it.
    if (Engine::Collider2D* shooter = m_shooterCollider.Get()) {
        for (Engine::Collider2D* collider : own) Engine::Physics2D::IgnoreCollision(collider, shooter, true);
    }
    // The list may contain this bullet's own colliders, which are skipped so that none is paired
    // with itself or a sibling. Two own colliders and three foreign ones give six ignored pairs.
    for (const auto& ignored : collidersToIgnore) {
        Engine::Collider2D* other = ignored.Get();
        if (other == nullptr || std::find(own.begin(), own.end(), other) != own.end()) continue;
        for (Engine::Collider2D* collider : own) Engine::Physics2D::IgnoreCollision(collider, other, true);
    }
    // An impulse changes the velocity at once by force divided by mass, so heavier bodies leave
    // more slowly: (10, 0) on a mass of 2 adds 5 along x.
    body->AddForce(shootingForce, Engine::ForceMode2D::Impulse);
    m_hasBeenShot = true;
}

BulletFactory::BulletFactory(Engine::Collider2D* shooterCollider) : m_shooterCollider(shooterCollider) {}

// Reuses the scaler already on the body, so the shot grows back to the starting scale that scaler
// recorded, and names the absorbable itself as the component to remove afterwards.
std::shared_ptr<Bullet> BulletFactory::CreateFromAbsorbable(Absorb::Absorbable& absorbable) const {
    return std::make_shared<Bullet>(m_shooterCollider.Get(), absorbable.Rigidbody(), absorbable.LiveColliders(),
                                    absorbable.Scaler(), absorbable.Destructible(), &absorbable);
}

std::shared_ptr<Bullet> BulletFactory::CreateFromBlock(Run::Block& block) const {
    return CreateFromGameObject(*block.GameObject());
}

// The new scaler is passed twice, once to regrow the object and once as the component to remove
// when that is done. An object without a rigid body still yields a bullet, but shooting it throws.
std::shared_ptr<Bullet> BulletFactory::CreateFromGameObject(Engine::GameObject& object) const {
    auto* scaler = object.AddComponent<TransformScaler>();
    return std::make_shared<Bullet>(m_shooterCollider.Get(), object.GetComponent<Engine::Rigidbody2D>(),
                                    object.GetComponent<Engine::Collider2D>(), scaler,
                                    object.GetComponent<Run::Destructible>(), scaler);
}

bool BulletReplacer::IsResourceKey(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is noticed: for "a/" the second
    // round starts at 2, finds an empty part and refuses the name. For "a/b" the last part ends at
    // 3, start becomes 4 and the loop stops.
    while (start <= name.size()) {
        // The last part has no slash after it, so find returns npos, which min cuts down to the
        // length of the name.
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

BulletReplacer::BulletReplacer(const std::vector<DestructibleBulletReplacement>& replacements,
                               Level::ILevelPrefabLoader* assetLoader, std::shared_ptr<BulletFactory> bulletFactory,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_bulletFactory(std::move(bulletFactory)), m_logger(std::move(logger)) {
    for (const DestructibleBulletReplacement& replacement : replacements) {
        // A null loader, a refused name and a failed load all end as a null prefab and are
        // reported alike; only that entry is dropped.
        Engine::GameObject* prefab = assetLoader != nullptr && IsResourceKey(replacement.prefabName)
                                         ? assetLoader->Load(replacement.prefabName)
                                         : nullptr;
        if (prefab == nullptr) {
            const std::string message = "Can't find replacement prefab with name " + replacement.prefabName + " " +
                                        Runtime::Format("for material {0}", ToString(replacement.destructibleMaterial));
            if (m_logger) m_logger->LogError(message);
            else Engine::Debug::LogError(message);
            continue;
        }
        // Assignment lets a later entry for the same material win over an earlier one, provided
        // its prefab loaded.
        m_destructibleReplacementPrefabs[replacement.destructibleMaterial] = prefab;
    }
}

// Null tells the caller to fire the original. The original is only read here, for its type,
// material and pose; getting rid of its body is left to the caller.
std::shared_ptr<Bullet> BulletReplacer::TryReplace(const Bullet& originalBullet) const {
    const Run::Destructible* destructible = originalBullet.Destructible();
    if (destructible == nullptr || destructible->DestructibleType() == Run::DestructibleType::TNTBox) return nullptr;
    auto found = m_destructibleReplacementPrefabs.find(destructible->DestructibleMaterial());
    if (found == m_destructibleReplacementPrefabs.end()) return nullptr;
    // Loaded at construction, but it may have been destroyed since, so the reference is checked
    // again.
    Engine::GameObject* prefab = found->second.Get();
    if (prefab == nullptr) return nullptr;
    const Engine::Vector3 position = originalBullet.Position();
    const Engine::Quaternion rotation = originalBullet.Rotation();
    // Blocks go through the level's own block construction, which needs a data record; other
    // prefabs are plainly copied.
    if (prefab->GetComponent<Run::Block>() != nullptr) {
        auto data = std::make_shared<Level::BlockData>();
        data->m_isKinematic = false;
        data->m_position = position;
        data->m_rotation = rotation;
        Run::Block* block = Level::BlockUtil::InstantiateBlock(prefab, originalBullet.Parent(), data);
        // The record's pose is local to the parent; the replacement stands where the bullet was.
        block->Transform()->SetPositionAndRotation(position, rotation);
        return m_bulletFactory->CreateFromBlock(*block);
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab, position, rotation);
    // Makes the copy active even when the template is stored inactive.
    copy->SetActive(true);
    return m_bulletFactory->CreateFromGameObject(*copy);
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

AbsorbedBodyContainer::AbsorbedBodyContainer(const Shoot::ShootingPhaseConfiguration& configuration,
                                             std::shared_ptr<Shoot::BulletFactory> bulletFactory,
                                             std::shared_ptr<Shoot::BulletReplacer> bulletReplacer)
    : m_configuration(configuration),
      m_bulletFactory(std::move(bulletFactory)),
      m_bulletReplacer(std::move(bulletReplacer)) {}

// The rules run in order: no destructible always passes, an excluded type never does, then
// capacity, then props of the Default type. With a limit of 3 and three blocks counted, another
// ordinary block is refused, while a TNT box or a non-block is not held back by the limit.
bool AbsorbedBodyContainer::CanBeShot(const Absorbable& body) const {
    const Run::Destructible* destructible = body.Destructible();
    if (destructible == nullptr) return true;
    const Run::DestructibleType type = destructible->DestructibleType();
    const auto& excluded = m_configuration.nonShootableDestructibleTypes;
    if (std::find(excluded.begin(), excluded.end(), type) != excluded.end()) return false;
    const bool alwaysFits = !body.IsBlock() || type == Run::DestructibleType::TNTBox;
    if (!alwaysFits && m_bulletBlocksCount >= m_configuration.maxShootableBlocks) return false;
    if (type == Run::DestructibleType::Default && body.GetComponent<Run::Prop>() != nullptr) return false;
    return true;
}

// Call in the order of absorption, since that becomes the firing order. The capacity test sees the
// count before this body is added, so a limit of 3 admits a block at 0, 1 or 2. A leftover is not
// reconsidered when room appears later.
void AbsorbedBodyContainer::Add(Absorbable& absorbable) {
    if (!CanBeShot(absorbable)) {
        m_nonShootableBodies.emplace_back(&absorbable);
        return;
    }
    if (absorbable.IsBlock()) ++m_bulletBlocksCount;
    m_shootableBodies.emplace_back(&absorbable);
}

// Counted afresh on each call because queued bodies can die while they wait, so the result may be
// below the queue's length.
int32_t AbsorbedBodyContainer::BulletsCount() const {
    int32_t count = 0;
    for (const auto& body : m_shootableBodies) {
        const Absorbable* absorbable = body.Get();
        if (absorbable != nullptr && !absorbable->IsDestroyed()) ++count;
    }
    return count;
}

std::shared_ptr<Shoot::Bullet> AbsorbedBodyContainer::RequestBullet() {
    Absorbable* body = nullptr;
    // Dead entries met on the way are dropped for good, even when the search ends without a live
    // body and throws.
    while (!m_shootableBodies.empty() && body == nullptr) {
        Absorbable* front = m_shootableBodies.front().Get();
        m_shootableBodies.pop_front();
        if (front != nullptr && !front->IsDestroyed()) body = front;
    }
    if (body == nullptr) {
        throw Runtime::InvalidOperationException(
            "Can't find shootable that can be used as bullet, be sure to call HasBullets before requesting a bullet.");
    }
    // The block's place is given back as it leaves the queue, so a later Add can admit another
    // one.
    if (body->IsBlock()) --m_bulletBlocksCount;
    std::shared_ptr<Shoot::Bullet> bullet = m_bulletFactory->CreateFromAbsorbable(*body);
    if (m_bulletReplacer) {
        if (std::shared_ptr<Shoot::Bullet> replacement = m_bulletReplacer->TryReplace(*bullet)) {
            body->SetDestroyedState(false);
            return replacement;
        }
    }
    return bullet;
}

// The references are handed over unchecked, so the caller has to expect bodies that are gone or
// already Destroyed.
std::vector<Engine::Ref<Absorbable>> AbsorbedBodyContainer::RemoveAll() {
    std::vector<Engine::Ref<Absorbable>> all(m_shootableBodies.begin(), m_shootableBodies.end());
    all.insert(all.end(), m_nonShootableBodies.begin(), m_nonShootableBodies.end());
    m_shootableBodies.clear();
    m_nonShootableBodies.clear();
    return all;
}

// Covers the queue only, not the leftovers. The colliders stay unresolved references, the form
// Shoot accepts as its ignore list, and Shoot skips those that have gone.
std::vector<Engine::Ref<Engine::Collider2D>> AbsorbedBodyContainer::GetShootableColliders() const {
    std::vector<Engine::Ref<Engine::Collider2D>> colliders;
    for (const auto& body : m_shootableBodies) {
        if (const Absorbable* absorbable = body.Get()) {
            colliders.insert(colliders.end(), absorbable->Colliders().begin(), absorbable->Colliders().end());
        }
    }
    return colliders;
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb
