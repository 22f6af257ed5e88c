#pragma once
// A lava pool of a room. Blocks, pigs and bosses that fall in grow heavier and more sluggish by
// material; props take 1000 damage at once; a bird swims through it slowed (and, the first time,
// catches fire), or sinks when it has already hit a damage collider. Leaving restores the body.
// Trigger colliders are ignored.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/run/PoolSoaking.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/ZoneContracts.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Destructible;
class FireRingExplosive;
class Lava;
class Shootable;

struct LavaEnteredEventArgs {
    Engine::Collider2D* Collider = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
    Tezra::Run::Destructible* Destructible = nullptr;
    Engine::GameObject* SceneObject = nullptr;
    Tezra::Run::Lava* Lava = nullptr;
};

struct LavaExitEventArgs {
    Engine::Collider2D* Collider = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
    Tezra::Run::Lava* Lava = nullptr;
};

class Lava : public KXBehaviour, public IPredictable, public Engine::ICollisionHandler2D, public PoolSoakingFactors {
public:
    static constexpr float kPropDamage = 1000.0f;

    Engine::Transform* SurfaceTransform() const noexcept { return m_surfaceTransform.Get(); }
    Engine::Collider2D* PredictableCollider() const override { return m_collider.Get(); }
    Engine::Transform* PredictableTransform() const override { return Transform(); }

    Engine::Ref<Engine::GameObject> m_explosivePrefab;
    Engine::Ref<Engine::Transform> m_surfaceTransform;
    float m_birdSwimInLavaSpeedFactor = 0.6f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        PoolSoakingFactors::SceneFields(v, s);
        v("m_explosivePrefab", s.m_explosivePrefab);
        v("m_surfaceTransform", s.m_surfaceTransform);
        v("m_birdSwimInLavaSpeedFactor", s.m_birdSwimInLavaSpeedFactor);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Collider2D> m_collider;
    RoomEventFollower m_roomEvents;
};

}  // namespace Brask::Tezra::Run
