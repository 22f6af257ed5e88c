#pragma once
// A portal of a room: a trigger that moves an entering body (bird, block, pig, thrown object) to
// one of its connected portals, chosen at random from the engine's global source (this portal
// itself when it has none). The body comes out with a velocity derived from how it went in
// (portals facing the same way keep the local place and the along-surface velocity; others mirror
// it through the exit's centre), optionally held to a minimum or maximum speed, straight along
// the exit's up direction or from its centre; every real transfer leaves at no less than the
// exit's global minimum speed. A body counts as received by the exit until its collider leaves
// the exit's trigger or it lingers there without moving out at 1 unit per second.
// The portal works after a warm-up (0.75 s by default). The trajectory forecast runs the same
// transfer on its aim body through SimulateTeleport, always towards the first connection.
//
// A teleport inside a trigger callback reparents the body's transform for the move, restores its
// local scale and sets its world z to 0; the physics body follows at the next step.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/ZoneContracts.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
class Renderer;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Portal;

struct PortalColors {
    std::string m_colorName;
    Engine::Color m_colorRays;

    const std::string& ColorName() const noexcept { return m_colorName; }
    Engine::Color ColorRays() const noexcept { return m_colorRays; }
};

// A transfer ended (after the reception).
struct PortalTeleportEventArgs {
    Portal* OriginPortal = nullptr;
    Portal* DestinationPortal = nullptr;
};

// A body came out of a portal.
struct PortalTeleportCompleteEventArgs {
    Engine::GameObject* teleportedObject = nullptr;
};

class Portal : public KXBehaviour, public IPredictable, public Engine::ICollisionHandler2D {
public:
    Engine::Collider2D* PredictableCollider() const override;
    Engine::Transform* PredictableTransform() const override { return Transform(); }

    bool IsActivated() const noexcept { return m_isActivated; }
    bool HasReceived(const Engine::Transform* object) const;

    // The transfer of `object` (a body's transform) to `destination`.
    void Teleport(Engine::Transform& object, Portal& destination);
    // The destination's half: `relativePosition` and `relativeVelocity` are in the sending
    // portal's space, `senderUp` is its up direction.
    void ReceiveObject(Engine::Transform& object, Engine::Transform* formerParent, Engine::Vector3 relativePosition,
                       Engine::Vector2 relativeVelocity, Engine::Vector3 senderUp);
    // The forecast's transfer of its aim body: towards the first connection, no events, no
    // received list. Answers the destination.
    Portal& SimulateTeleport(Engine::Transform& object);
    void SimulateReceiveObject(Engine::Transform& object, Engine::Transform* formerParent,
                               Engine::Vector3 relativePosition, Engine::Vector2 relativeVelocity,
                               Engine::Vector3 senderUp);
    // Breaks every joint of the body through the run's joint killer.
    static void BreakJoints(Engine::Rigidbody2D* body);

    std::vector<Engine::Ref<Portal>> m_connectedPortals;
    float m_warmupTime = 0.75f;
    bool m_forceMinimumExitSpeed = false;
    float m_minimumExitSpeed = 50.0f;
    float m_globalMinimumExitSpeed = 10.0f;
    bool m_forceMaximumExitSpeed = false;
    float m_maximumExitSpeed = 0.0f;
    bool m_forceStraightExitDirection = false;
    float m_forceStraightExitDirectionBias = 1.0f;
    bool m_forceCenteredExitPosition = false;
    float m_forceCenteredExitPositionBias = 1.0f;
    Engine::Ref<Engine::ParticleSystem> m_particleRays;
    Engine::Ref<Engine::ParticleSystem> m_particleSparks;
    Engine::Ref<Engine::Renderer> m_meshShine;
    int32_t m_portalColorIndex = 0;
    std::vector<PortalColors> m_portalColors;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_connectedPortals", s.m_connectedPortals);
        v("m_warmupTime", s.m_warmupTime);
        v("m_forceMinimumExitSpeed", s.m_forceMinimumExitSpeed);
        v("m_minimumExitSpeed", s.m_minimumExitSpeed);
        v("m_globalMinimumExitSpeed", s.m_globalMinimumExitSpeed);
        v("m_forceMaximumExitSpeed", s.m_forceMaximumExitSpeed);
        v("m_maximumExitSpeed", s.m_maximumExitSpeed);
        v("m_forceStraightExitDirection", s.m_forceStraightExitDirection);
        v("m_forceStraightExitDirectionBias", s.m_forceStraightExitDirectionBias);
        v("m_forceCenteredExitPosition", s.m_forceCenteredExitPosition);
        v("m_forceCenteredExitPositionBias", s.m_forceCenteredExitPositionBias);
        v("m_particleRays", s.m_particleRays);
        v("m_particleSparks", s.m_particleSparks);
        v("m_meshShine", s.m_meshShine);
        v("m_portalColorIndex", s.m_portalColorIndex);
        v("m_portalColors", s.m_portalColors);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Handle(Engine::Collider2D& collider);
    void Forget(const Engine::Transform* object);
    // The common first half of a transfer: reparents to this portal and answers the relative
    // position and velocity.
    void Enter(Engine::Transform& object, Engine::Transform*& formerParent, Engine::Vector3& scale,
               Engine::Vector3& relativePosition, Engine::Vector2& relativeVelocity) const;
    // Steps 1-4 of a reception; answers the body's new velocity.
    Engine::Vector2 Emerge(Engine::Transform& object, Engine::Transform* formerParent, Engine::Vector3 relativePosition,
                           Engine::Vector2 relativeVelocity, Engine::Vector3 senderUp) const;

    std::vector<Engine::Ref<Engine::Transform>> m_receivedObjects;
    bool m_isActivated = false;
    RoomEventFollower m_roomEvents;
};

}  // namespace Brask::Tezra::Run
