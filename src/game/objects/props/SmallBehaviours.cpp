/*
 * Three components that share no state. One places a camera anew every frame, and the other two
 * schedule a single delayed action as their object comes to life.
 */
#include "game/objects/props/SmallBehaviours.h"

#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

void CameraMover::Start() {
    const Engine::Vector3 start = m_startPosition->Position();
    const Engine::Vector3 line = m_endPosition->Position() - start;
    m_length = line.Magnitude();
    // The length test guards the division: when start and end coincide the direction is zero and
    // the camera rests on the start.
    m_direction = m_length > kMinimumLength ? line / m_length : Engine::Vector3::Zero();
    m_time = 0.0f;
}

void CameraMover::Update() {
    // m_time holds a distance, not seconds. With length 20 and speed 5, 19.95 plus a 0.02 s frame
    // gives 20.05, which wraps to 0.05 while the background also moves back by 20, so the view
    // shows no jump.
    m_time += Engine::Time::DeltaTime() * m_speed;
    if (m_time >= m_length) {
        m_time -= m_length;
        if (Engine::Transform* background = m_background.Get()) {
            background->SetPosition(background->Position() - m_direction * m_length);
        }
    }
    m_camera->SetPosition(m_startPosition->Position() + m_direction * m_time);
}

SelfDestruct::SelfDestruct() { RegisterInvokable("Die", &SelfDestruct::Die); }

void SelfDestruct::Start() { Invoke(&SelfDestruct::Die, m_seconds); }

void SelfDestruct::Die() { Engine::Object::Destroy(GameObject()); }

void EnableColliderAfterTime::Awake() { StartCoroutine(EnableLater()); }

Engine::Routine EnableColliderAfterTime::EnableLater() {
    co_yield Engine::WaitForSeconds{TimeOffsetInSeconds};
    if (auto* collider = GetComponent<Engine::Collider2D>()) collider->SetEnabled(true);
}

}  // namespace Brask::Tezra::Run
