#pragma once
// What a pool of a room (water, lava) does to a body that falls in. A pool gives its factors as
// scene fields of the same names: m_{wood,rock,ice,meat,boss}MassMultiplier and DragIncrease,
// m_{meat,boss}AngularDragIncrease and m_shootable{MassMultiplier,DragIncrease}.
//
// Main thread only.

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

// A block of wood, rock or ice grows heavier and drags more; meat (pigs) and bosses also turn
// more sluggishly; static blocks, metal and any other material are left as they are.
template <class Pool>
void SoakByMaterial(const Pool& pool, DestructibleMaterial material, Engine::Rigidbody2D* body) {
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
template <class Pool>
void SinkShootable(const Pool& pool, Engine::GameObject& bird, Engine::Rigidbody2D* body) {
    bird.SetLayer(0);
    if (body == nullptr) return;
    body->SetMass(body->Mass() * pool.m_shootableMassMultiplier);
    body->SetDrag(body->Drag() + pool.m_shootableDragIncrease);
}

}  // namespace Brask::Tezra::Run
