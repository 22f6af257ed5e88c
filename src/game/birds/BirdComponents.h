#pragma once
// Small components that ride on bird objects: the pigs' fear of an aimed bird, the switch between
// continuous and discrete collision detection, and the name of a bird object.
//
// Main thread only.

#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Rigidbody2D;
}

namespace Brask::Tezra::Run {

class Shootable;
class AIPointOfInterest;

// While its bird is pulled the pigs fear it: type Fear, power 20 and a radius that reaches the
// pigs; an aborted pull takes the fear back.
class BirdPOIBehaviour : public KXBehaviour {
public:
    // The median-ish distance to the room's pigs (a boss's overrides; 80 without pigs) plus the
    // slingshot's pull-back distance plus 5.
    float GetDistanceToPigs() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<AIPointOfInterest> m_aiPOI;
    Engine::Ref<Shootable> m_shootable;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_activateKey = 0;
    GameStates::EventHandlerKey m_abortKey = 0;
};

// Continuous collision detection above a speed, discrete below it and after a contact.
class CollisionDetectionControl : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    bool m_turnDiscreteOnCollision = true;
    bool m_useVelocityLimit = true;
    float m_continousDetectionVelocityLimit = 30.0f;

    // The settings a template gives and a copy keeps.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_turnDiscreteOnCollision", s.m_turnDiscreteOnCollision);
        v("m_useVelocityLimit", s.m_useVelocityLimit);
        v("m_continousDetectionVelocityLimit", s.m_continousDetectionVelocityLimit);
    }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void LateUpdate() override;

private:
    Engine::Rigidbody2D* Body();
    Engine::Ref<Engine::Rigidbody2D> m_rb;
};

// Names a bird object.
class Bird : public Engine::Behaviour {
public:
    std::string m_birdId;
    bool m_isReplica = false;
    const std::string& BirdId() const noexcept { return m_birdId; }
    bool IsReplica() const noexcept { return m_isReplica; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdId", s.m_birdId);
        v("m_isReplica", s.m_isReplica);
    }
};

}  // namespace Brask::Tezra::Run
