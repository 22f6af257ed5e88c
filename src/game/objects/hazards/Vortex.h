#pragma once
// Vortex: a room hazard that pulls the dynamic bodies inside its circle towards its centre (the
// position of its parent, fixed when the room's fundamentals are loaded; the origin before that):
// strongest at the centre, zero at the circle's radius, pushing outwards beyond it. It registers
// with its room for trajectory prediction and removes itself when the room is completed or
// reloaded. A body is listed once per collider that entered; a collider that leaves drops every
// entry of its body. Each pull sends a VortexAudioEvent.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ZoneContracts.h"
#include "game/objects/hazards/RoomZoneSubscription.h"

namespace Engine {
class Rigidbody2D;
}

namespace Brask::Tezra::Run {

struct VortexAudioEvent {
    Engine::Rigidbody2D* rb = nullptr;
    // The vortex always sends false.
    bool RemoveBody = false;
    Engine::GameObject* go = nullptr;
};

class Vortex : public KXBehaviour, public Engine::ICollisionHandler2D, public IPredictable {
public:
    // The pull at a world point on a body of that mass.
    Engine::Vector2 CalculateForceVector(float x, float y, float mass) const;

    Engine::Collider2D* PredictableCollider() const override;
    Engine::Transform* PredictableTransform() const override;

    Engine::Vector2 Centre() const noexcept { return m_parentPos; }
    float VortexRadius() const noexcept { return m_vortexRadius; }
    int32_t BodyCount() const noexcept { return static_cast<int32_t>(m_bodies.size()); }

    float m_gravity = 20.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_gravity", s.m_gravity);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float m_vortexRadius = 0.0f;
    Engine::Vector2 m_parentPos;
    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodies;
    VortexAudioEvent vortexAudioEvent;
    RoomZoneSubscription m_roomEvents;
};

}  // namespace Brask::Tezra::Run
