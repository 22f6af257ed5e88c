#pragma once
// What the flying bird touches. The obstacle sensors (the bird's body and its wider proximity
// zone) report obstacles of the "CustomRunObstacle" layer with where they hit and the direction
// from the hit toward the sensor; the pickup sensors report apples not taken yet. Contacts are
// delivered after the physics step, so reactions may change bodies freely.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "engine/physics/Collider2D.h"

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunPickup;

class JetpackRunObstacleSensor final : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    static constexpr const char* OBSTACLE_LAYER = "CustomRunObstacle";

    // The collider's enabled flag; off, the sensor reports nothing.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);

    // (impact position, impact vector)
    Runtime::EventSource<Engine::Vector2, Engine::Vector2>& Trigger() { return m_trigger; }
    void RaiseTrigger(Engine::Vector2 impactPosition, Engine::Vector2 impactVector) {
        m_trigger.Raise(impactPosition, impactVector);
    }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_collider", s.m_collider);
    }

    Engine::Ref<Engine::Collider2D> m_collider;

private:
    Runtime::Event<Engine::Vector2, Engine::Vector2> m_trigger;
};

class JetpackRunPickupSensor final : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    Runtime::EventSource<JetpackRunPickup*>& Trigger() { return m_trigger; }
    void RaiseTrigger(JetpackRunPickup* pickup) { m_trigger.Raise(pickup); }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Runtime::Event<JetpackRunPickup*> m_trigger;
};

}  // namespace Brask::Tezra::Pet::Jetpack
