/*
 * Bounces bodies that enter a capsule-shaped trigger by mirroring their velocity. The zone fetches
 * its collider and its filter in Awake; on each entry the filter decides by component type whether
 * the object counts, and the capsule's shape gives the direction to bounce in. If the filter, the
 * capsule or the entering body is missing, nothing happens.
 */
#include "game/objects/boosters/BounceZones.h"

#include "bootstrap/commons/helpers/CapsuleColliderExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/Prop.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

// One enabled kind that matches is enough. With all four flags off nothing passes, and neither
// does a null transform.
bool TriggerFilter::PassesFilter(const Engine::Transform* other) const {
    if (other == nullptr) return false;
    if (m_allowPigs && other->GetComponent<Pig>() != nullptr) return true;
    if (m_allowShootables && other->GetComponent<Shootable>() != nullptr) return true;
    if (m_allowBlocks && other->GetComponent<Block>() != nullptr) return true;
    return m_allowProps && other->GetComponent<Prop>() != nullptr;
}

void CapsuleBounceZone::Awake() {
    m_capsuleCollider = GetComponent<Engine::CapsuleCollider2D>();
    m_triggerFilter = GetComponent<TriggerFilter>();
}

void CapsuleBounceZone::OnTriggerEnter2D(Engine::Collider2D& other) {
    const TriggerFilter* filter = m_triggerFilter.Get();
    const Engine::CapsuleCollider2D* capsule = m_capsuleCollider.Get();
    if (filter == nullptr || capsule == nullptr || !filter->PassesFilter(other.Transform())) return;
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    const Engine::Vector3 centre = capsule->Bounds().Center();
    const Engine::Vector3 up = capsule->Transform()->Up();
    const Commons::CapsuleGeometry geometry{
        capsule->Size(), {centre.x, centre.y}, Engine::Vector2(up.x, up.y).Normalized()};
    const Engine::Vector3 position = other.Transform()->Position();
    const Engine::Vector2 normal =
        Commons::CapsuleColliderExtensions::ToTargetNormal(geometry, {position.x, position.y});
    const Engine::Vector2 velocity = body->Velocity();
    // Mirrors the velocity about the surface and keeps its speed, given a unit normal: (3, -4)
    // against normal (0, 1) has dot product -4 and becomes (3, 4).
    body->SetVelocity(velocity - 2.0f * Engine::Vector2::Dot(velocity, normal) * normal);
}

}  // namespace Brask::Tezra::Run
