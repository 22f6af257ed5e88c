#pragma once
// WindTunnel: a room hazard that pushes the dynamic bodies inside its trigger area along its up
// direction, by a curve of how deep into the tunnel they are (depth 0 at the tunnel's origin, 1 at
// one box height). A cone-shaped tunnel pushes only within |x| / width <= depth + 1. It registers
// with its room when the room's fundamentals are loaded, so that trajectory prediction adds its
// push (CalculateForceVector on a local point and a mass, zero while the component is disabled),
// and removes itself when the room is completed or reloaded.
//
// Bodies: each listed once, however many of its colliders entered; a collider that leaves drops
// its body. Beside a gravity-scale zone the tunnel marks each body it takes with a
// WindTunnelAffectee. The push runs every fixed step, over the list from the last entry to the
// first, dropping bodies that no longer exist.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ZoneContracts.h"
#include "game/objects/hazards/RoomZoneSubscription.h"
#include "runtime/Event.h"

namespace Engine {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class WindTunnel : public KXBehaviour, public Engine::ICollisionHandler2D, public IPredictable {
public:
    // Raised with each body the tunnel takes in.
    Runtime::EventSource<Engine::Rigidbody2D*>& OnWindTunnelPush() { return m_onWindTunnelPush; }

    // The push on a real body; `torque` is always 0.
    Engine::Vector2 CalculateForceVector(const Engine::Rigidbody2D& body, float& torque) const;
    // The push at a point in the tunnel's local space on a body of that mass; zero while disabled.
    Engine::Vector2 CalculateForceVector(Engine::Vector3 localPosition, float mass) const;

    Engine::Collider2D* PredictableCollider() const override;
    Engine::Transform* PredictableTransform() const override;

    bool IsGravityZoneTunnel() const noexcept { return m_isGravityZoneTunnel; }
    int32_t BodyCount() const noexcept { return static_cast<int32_t>(m_bodies.size()); }

    bool m_isMultiplyingWithMass = false;
    bool m_onlyAffectNonCollidedShootables = false;
    bool m_isConeShaped = false;
    Engine::AnimationCurve m_powerCurve;
    // The object's own box collider when not set.
    Engine::Ref<Engine::BoxCollider2D> m_boxCollider;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_isMultiplyingWithMass", s.m_isMultiplyingWithMass);
        v("m_onlyAffectNonCollidedShootables", s.m_onlyAffectNonCollidedShootables);
        v("m_isConeShaped", s.m_isConeShaped);
        v("m_powerCurve", s.m_powerCurve);
        v("m_boxCollider", s.m_boxCollider);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Vector2 Force(Engine::Vector3 localPosition, float mass) const;

    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodies;
    bool m_isGravityZoneTunnel = false;
    RoomZoneSubscription m_roomEvents;
    Runtime::Event<Engine::Rigidbody2D*> m_onWindTunnelPush;
};

}  // namespace Brask::Tezra::Run
