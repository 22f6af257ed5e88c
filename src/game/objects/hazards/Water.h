#pragma once
// Water: a room hazard whose trigger area makes what enters it heavier and slower, by material,
// and reports who entered and left. A prop that falls in takes 1000 damage at once. A launched
// bird that has not yet hit a damage collider is only marked under water; one that has goes to
// layer 0 and takes the bird multipliers. Leaving undoes the changes from the values each body
// remembered at set-up. Colliders that are triggers are ignored.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/run/PoolSoaking.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class Destructible;
class Shootable;
class Water;

struct WaterEnteredEventArgs {
    Engine::Collider2D* Collider = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
    Tezra::Run::Destructible* Destructible = nullptr;
    Engine::GameObject* SceneObject = nullptr;
    Tezra::Run::Water* Water = nullptr;
};

struct WaterExitEventArgs {
    Engine::Collider2D* Collider = nullptr;
    Tezra::Run::Shootable* Shootable = nullptr;
};

class Water : public KXBehaviour, public Engine::ICollisionHandler2D, public PoolSoakingFactors {
public:
    static constexpr float kPropDamage = 1000.0f;

    // The surface, the collision plane of a bird's water-entry trail.
    Engine::Transform* SurfaceTransform() const noexcept { return m_surfaceTransform.Get(); }

    Engine::Ref<Engine::Transform> m_surfaceTransform;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        PoolSoakingFactors::SceneFields(v, s);
        v("m_surfaceTransform", s.m_surfaceTransform);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
};

}  // namespace Brask::Tezra::Run
