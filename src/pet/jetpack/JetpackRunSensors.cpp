/*
 * Turns physics contacts into trigger events for the flying bird. The obstacle sensor filters by
 * the other object's layer and the pickup sensor by its component, and both end in RaiseTrigger,
 * which passes the hit on to the subscribers. Solid collisions supply a point and a direction,
 * while overlaps have no contact point.
 */
#include "pet/jetpack/JetpackRunSensors.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "pet/jetpack/JetpackRunObstacles.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

bool SensorIsObstacle(const Engine::GameObject* object) {
    return object != nullptr &&
           object->Layer() == Engine::LayerMask::NameToLayer(JetpackRunObstacleSensor::OBSTACLE_LAYER);
}

}  // namespace

bool JetpackRunObstacleSensor::IsEnabled() const {
    const Engine::Collider2D* collider = m_collider.Get();
    return collider != nullptr && collider->Enabled();
}

void JetpackRunObstacleSensor::SetIsEnabled(bool enabled) {
    if (Engine::Collider2D* collider = m_collider.Get()) collider->SetEnabled(enabled);
}

void JetpackRunObstacleSensor::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!SensorIsObstacle(collision.gameObject.Get())) return;
    // A collision without contact points is still reported, with default vectors, so that the hit
    // is not lost.
    if (collision.contacts.empty()) {
        RaiseTrigger({}, {});
        return;
    }
    const Engine::Vector2 point = collision.contacts.front().point;
    // Only x and y count: a sensor at (3, 4) hit at (3, 0) reports the direction (0, 1).
    const Engine::Vector3 own = Transform()->Position();
    // Normalized() gives zero below 0.00001.
    RaiseTrigger(point, (Engine::Vector2(own.x, own.y) - point).Normalized());
}

void JetpackRunObstacleSensor::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!SensorIsObstacle(other.GameObject())) return;
    // The sensor's own position stands in for the impact point.
    const Engine::Vector3 own = Transform()->Position();
    RaiseTrigger({own.x, own.y}, {});
}

void JetpackRunPickupSensor::OnTriggerEnter2D(Engine::Collider2D& other) {
    auto* pickup = other.GameObject()->GetComponent<JetpackRunPickup>();
    if (pickup != nullptr && !pickup->IsConsumed()) RaiseTrigger(pickup);
}

}  // namespace Brask::Tezra::Pet::Jetpack
