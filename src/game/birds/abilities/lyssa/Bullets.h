#pragma once
// What the absorb-and-shoot bird holds and fires: the store that sorts absorbed bodies into
// ammunition (first in, first out) and leftovers under the block capacity, the bullet that turns a
// stored body (or a standard block standing in for it) back into a flying object once, the factory
// of bullets, and the replacer that swaps absorbed blocks for standard blocks of their material.
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "player/sections/game/birds/config/LyssaAbilityConfiguration.h"

namespace Engine {
class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Level {
class ILevelPrefabLoader;
}
namespace Brask::Tezra::Run {
class Block;
class Destructible;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Birds::Abilities::Lyssa {
class TransformScaler;
}
namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {
class Absorbable;
}

namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot {

class Bullet {
public:
    Bullet(Engine::Collider2D* shooterCollider, Engine::Rigidbody2D* rigidbody, Engine::Collider2D* collider,
           TransformScaler* scaler, Run::Destructible* destructible, Engine::Component* behaviourToRemoveOnShot);
    Bullet(Engine::Collider2D* shooterCollider, Engine::Rigidbody2D* rigidbody,
           std::vector<Engine::Collider2D*> colliders, TransformScaler* scaler, Run::Destructible* destructible,
           Engine::Component* behaviourToRemoveOnShot);

    // Once: activates the body at `position`, dynamic, growing back to its starting size (the
    // after-shot component goes when it has it), colliders on and ignoring the bird and
    // `collidersToIgnore`, then applies `shootingForce` as an impulse. A second call raises
    // InvalidOperationException "Bullet has already been shot.".
    void Shoot(Engine::Vector2 position, Engine::Vector2 shootingForce,
               const std::vector<Engine::Ref<Engine::Collider2D>>& collidersToIgnore);

    std::vector<Engine::Collider2D*> Colliders() const;
    Run::Destructible* Destructible() const;
    Engine::Rigidbody2D* Rigidbody() const;
    float Mass() const;
    Engine::Vector3 Position() const;
    Engine::Quaternion Rotation() const;
    Engine::Transform* Parent() const;
    bool HasBeenShot() const noexcept { return m_hasBeenShot; }

private:
    Engine::Ref<Engine::Collider2D> m_shooterCollider;
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
    Engine::Ref<Engine::Transform> m_transform;
    Engine::Ref<TransformScaler> m_scaler;
    Engine::Ref<Engine::Component> m_behaviourToRemoveOnShot;
    std::vector<Engine::Ref<Engine::Collider2D>> m_colliders;
    Engine::Ref<Run::Destructible> m_destructible;
    bool m_hasBeenShot = false;
};

class BulletFactory {
public:
    explicit BulletFactory(Engine::Collider2D* shooterCollider);

    // Over the absorbed body; its Absorbable goes after the shot.
    std::shared_ptr<Bullet> CreateFromAbsorbable(Absorb::Absorbable& absorbable) const;
    // Adds a TransformScaler to the object, which goes after the shot.
    std::shared_ptr<Bullet> CreateFromBlock(Run::Block& block) const;
    std::shared_ptr<Bullet> CreateFromGameObject(Engine::GameObject& object) const;

private:
    Engine::Ref<Engine::Collider2D> m_shooterCollider;
};

// Loads every replacement template once, at construction; a missing one is logged and its
// material is fired as itself. Names are resource keys of shipped content: a name that is not a
// plain relative key counts as missing.
class BulletReplacer {
public:
    BulletReplacer(const std::vector<DestructibleBulletReplacement>& replacements,
                   Level::ILevelPrefabLoader* assetLoader, std::shared_ptr<BulletFactory> bulletFactory,
                   std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // A replacement bullet for a destructible that is no TNT box and whose material has a
    // template; null otherwise.
    std::shared_ptr<Bullet> TryReplace(const Bullet& originalBullet) const;

    static bool IsResourceKey(const std::string& name);

private:
    std::unordered_map<Run::DestructibleMaterial, Engine::Ref<Engine::GameObject>> m_destructibleReplacementPrefabs;
    std::shared_ptr<BulletFactory> m_bulletFactory;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

class AbsorbedBodyContainer {
public:
    AbsorbedBodyContainer(const Shoot::ShootingPhaseConfiguration& configuration,
                          std::shared_ptr<Shoot::BulletFactory> bulletFactory,
                          std::shared_ptr<Shoot::BulletReplacer> bulletReplacer);

    // Ammunition when it can be fired, otherwise a leftover.
    void Add(Absorbable& absorbable);
    // Queued bodies not Destroyed.
    int32_t BulletsCount() const;
    bool HasBullets() const { return BulletsCount() > 0; }
    // The next firable body as a bullet (a replacement block's when there is one; the absorbed
    // body then dies without score). Without one: InvalidOperationException.
    std::shared_ptr<Shoot::Bullet> RequestBullet();
    // Every held body, the queue's first, and empties the store.
    std::vector<Engine::Ref<Absorbable>> RemoveAll();
    std::vector<Engine::Ref<Engine::Collider2D>> GetShootableColliders() const;
    int32_t BulletBlocksCount() const noexcept { return m_bulletBlocksCount; }
    size_t NonShootableCount() const noexcept { return m_nonShootableBodies.size(); }

private:
    bool CanBeShot(const Absorbable& body) const;

    Shoot::ShootingPhaseConfiguration m_configuration;
    std::shared_ptr<Shoot::BulletFactory> m_bulletFactory;
    std::deque<Engine::Ref<Absorbable>> m_shootableBodies;
    std::vector<Engine::Ref<Absorbable>> m_nonShootableBodies;
    std::shared_ptr<Shoot::BulletReplacer> m_bulletReplacer;
    int32_t m_bulletBlocksCount = 0;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb
