/*
 * Collects bodies through trigger callbacks and applies a force to the dynamic ones on every
 * physics step. The centre comes from the room's load event and the radius from the circle
 * collider, and CalculateForceVector combines both, so its results depend on that set-up having
 * happened.
 */
#include "game/objects/hazards/Vortex.h"

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

void Vortex::Awake() {
    if (const auto* circle = GetComponent<Engine::CircleCollider2D>()) m_vortexRadius = circle->Radius();
    vortexAudioEvent.go = GameObject();
    m_roomEvents.Subscribe(this, [this](IRoom* room) {
        const Engine::Transform* parent = Transform()->Parent();
        const Engine::Vector3 centre = (parent != nullptr ? parent : Transform())->Position();
        m_parentPos = {centre.x, centre.y};
        if (room != nullptr) room->AddVortex(this);
    });
}

void Vortex::OnDestroy() { m_roomEvents.Unsubscribe(); }

Engine::Collider2D* Vortex::PredictableCollider() const { return Collider2D(); }

Engine::Transform* Vortex::PredictableTransform() const { return Transform(); }

Engine::Vector2 Vortex::CalculateForceVector(float x, float y, float mass) const {
    const Engine::Vector2 toCentre = m_parentPos - Engine::Vector2(x, y);
    const float distance = toCentre.Magnitude();
    // At the centre there is no direction to pull in, and the division below would be by zero.
    if (distance <= 1e-5f) return Engine::Vector2::Zero();
    // With radius 5, gravity 20 and mass 2, a distance of 1 gives 160, 5 gives 0 and 6 gives -40,
    // an outward push. The mass factor makes the acceleration equal for light and heavy bodies.
    const float magnitude = (m_vortexRadius - distance) * m_gravity * mass;
    return toCentre / distance * magnitude;
}

void Vortex::FixedUpdate() {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (auto i = static_cast<int64_t>(m_bodies.size()) - 1; i >= 0; --i) {
        Engine::Rigidbody2D* body = m_bodies[static_cast<size_t>(i)].Get();
        if (body == nullptr) {
            m_bodies.erase(m_bodies.begin() + i);
            continue;
        }
        // The body stays listed, so it is pulled again if it turns dynamic while inside.
        if (body->BodyType() != Engine::RigidbodyType2D::Dynamic) continue;
        const Engine::Vector2 position = body->Position();
        body->AddForce(CalculateForceVector(position.x, position.y, body->Mass()));
        vortexAudioEvent.rb = body;
        vortexAudioEvent.RemoveBody = false;
        if (bus) bus->Send(vortexAudioEvent);
    }
}

void Vortex::OnTriggerEnter2D(Engine::Collider2D& other) {
    // A body with two colliders inside has two entries, and so receives the force twice per step.
    if (Engine::Rigidbody2D* body = other.AttachedRigidbody()) m_bodies.emplace_back(body);
}

void Vortex::OnTriggerExit2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    std::erase_if(m_bodies, [body](const Engine::Ref<Engine::Rigidbody2D>& entry) { return entry.Get() == body; });
}

}  // namespace Brask::Tezra::Run
