#pragma once
// What a pool of a room (water, lava) does to a body that falls in. A pool derives from
// PoolSoakingFactors and lists its factors among its scene fields with PoolSoakingFactors::SceneFields.
//
// Main thread only.

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

struct PoolSoakingFactors {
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
    float m_meatAngularDragIncrease = 0.0f;
    float m_bossDragIncrease = 0.0f;
    float m_bossAngularDragIncrease = 0.0f;
    float m_shootableDragIncrease = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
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
        v("m_meatAngularDragIncrease", s.m_meatAngularDragIncrease);
        v("m_bossDragIncrease", s.m_bossDragIncrease);
        v("m_bossAngularDragIncrease", s.m_bossAngularDragIncrease);
        v("m_shootableDragIncrease", s.m_shootableDragIncrease);
    }
};

// A block of wood, rock or ice grows heavier and drags more; meat (pigs) and bosses also turn
// more sluggishly; static blocks, metal and any other material are left as they are.
inline void SoakByMaterial(const PoolSoakingFactors& pool, DestructibleMaterial material, Engine::Rigidbody2D* body) {
    if (body == nullptr) return;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    switch (material) {
        case DestructibleMaterial::Wood:
            mass = pool.m_woodMassMultiplier;
            drag = pool.m_woodDragIncrease;
            break;
        case DestructibleMaterial::Rock:
            mass = pool.m_rockMassMultiplier;
            drag = pool.m_rockDragIncrease;
            break;
        case DestructibleMaterial::Ice:
            mass = pool.m_iceMassMultiplier;
            drag = pool.m_iceDragIncrease;
            break;
        case DestructibleMaterial::Meat:
            mass = pool.m_meatMassMultiplier;
            drag = pool.m_meatDragIncrease;
            angularDrag = pool.m_meatAngularDragIncrease;
            break;
        case DestructibleMaterial::Boss:
            mass = pool.m_bossMassMultiplier;
            drag = pool.m_bossDragIncrease;
            angularDrag = pool.m_bossAngularDragIncrease;
            break;
        default:
            return;
    }
    body->SetMass(body->Mass() * mass);
    body->SetDrag(body->Drag() + drag);
    body->SetAngularDrag(body->AngularDrag() + angularDrag);
}

// A bird that has already hit a damage collider sinks: it moves to the default layer (0), grows
// heavier and drags more.
inline void SinkShootable(const PoolSoakingFactors& pool, Engine::GameObject& bird, Engine::Rigidbody2D* body) {
    bird.SetLayer(0);
    if (body == nullptr) return;
    body->SetMass(body->Mass() * pool.m_shootableMassMultiplier);
    body->SetDrag(body->Drag() + pool.m_shootableDragIncrease);
}

}  // namespace Brask::Tezra::Run
