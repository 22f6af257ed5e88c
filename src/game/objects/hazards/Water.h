#pragma once
// Water: a room hazard whose trigger area makes what enters it heavier and slower, by material,
// and reports who entered and left. A prop that falls in takes 1000 damage at once. A launched
// bird that has not yet hit a damage collider is only marked under water; one that has goes to
// layer 0 and takes the bird multipliers. Leaving undoes the changes from the values each body
// remembered at set-up. Colliders that are triggers are ignored.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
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

class Water : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr float kPropDamage = 1000.0f;

    // The surface, the collision plane of a bird's water-entry trail.
    Engine::Transform* SurfaceTransform() const noexcept { return m_surfaceTransform.Get(); }

    Engine::Ref<Engine::Transform> m_surfaceTransform;
    float m_rockMassMultiplier = 1.0f;
    float m_iceMassMultiplier = 1.0f;
    float m_woodMassMultiplier = 1.0f;
    float m_meatMassMultiplier = 1.0f;
    float m_bossMassMultiplier = 1.0f;
    float m_shootableMassMultiplier = 1.0f;
    float m_rockDragIncrease = 0.0f;
    float m_iceDragIncrease = 0.0f;
    float m_woodDragIncrease = 0.0f;
    float m_meatDragIncrease = 0.0f;
    float m_bossDragIncrease = 0.0f;
    float m_shootableDragIncrease = 0.0f;
    float m_meatAngularDragIncrease = 0.0f;
    float m_bossAngularDragIncrease = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_surfaceTransform", s.m_surfaceTransform);
        v("m_rockMassMultiplier", s.m_rockMassMultiplier);
        v("m_iceMassMultiplier", s.m_iceMassMultiplier);
        v("m_woodMassMultiplier", s.m_woodMassMultiplier);
        v("m_meatMassMultiplier", s.m_meatMassMultiplier);
        v("m_bossMassMultiplier", s.m_bossMassMultiplier);
        v("m_shootableMassMultiplier", s.m_shootableMassMultiplier);
        v("m_rockDragIncrease", s.m_rockDragIncrease);
        v("m_iceDragIncrease", s.m_iceDragIncrease);
        v("m_woodDragIncrease", s.m_woodDragIncrease);
        v("m_meatDragIncrease", s.m_meatDragIncrease);
        v("m_bossDragIncrease", s.m_bossDragIncrease);
        v("m_shootableDragIncrease", s.m_shootableDragIncrease);
        v("m_meatAngularDragIncrease", s.m_meatAngularDragIncrease);
        v("m_bossAngularDragIncrease", s.m_bossAngularDragIncrease);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
};

}  // namespace Brask::Tezra::Run
