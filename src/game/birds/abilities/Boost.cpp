/*
 * Replaces the bird's speed with a fixed one on an accepted mid-air click and keeps its heading.
 * DoBoost also raises the flag that UpdateTrail needs before it shows the trail, which is
 * re-evaluated each update from the current speed and the pause begun by a teleport.
 */
#include "game/birds/abilities/Boost.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"

namespace Brask::Tezra::Run {

void Boost::Awake() { m_trailRenderer = GetComponent<Engine::TrailRenderer>(); }

void Boost::Update() {
    ShootableAbility::Update();
    UpdateTrail();
}

bool Boost::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    if (m_shootable != nullptr) m_shootable->CancelLavaSwim();
    DoBoost(m_boostSpeed);
    return true;
}

void Boost::AboutToGetTeleported() {
    // The pause equals the trail's own point lifetime, so points laid before the jump can expire
    // before the trail shows again.
    if (Engine::TrailRenderer* trail = m_trailRenderer.Get()) m_trailRendererPauseTime = trail->Time();
}

void Boost::DoBoost(float speed) {
    m_hasBoosted = true;
    if (m_shootable == nullptr) return;
    // Speed is set, not added: velocity (3, 4) with a boost speed of 20 becomes (12, 16), and a
    // bird already faster than that is slowed.
    if (Engine::Rigidbody2D* body = m_shootable->Rigidbody2D())
        body->SetVelocity(body->Velocity().Normalized() * speed);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(BoostTriggeredEventArgs(m_shootable->GameObject()));
    }
    if (Engine::GameObject* effectTemplate = m_boostParticles.Get()) {
        Engine::Transform* bird = m_shootable->Transform();
        Engine::Object::Instantiate(effectTemplate, bird->Position(), bird->Rotation())->SetActive(true);
    }
}

void Boost::UpdateTrail() {
    Engine::TrailRenderer* trail = m_trailRenderer.Get();
    if (trail == nullptr) return;
    if (m_trailRendererPauseTime > 0.0f) m_trailRendererPauseTime -= Engine::Time::DeltaTime();
    Engine::Rigidbody2D* body = m_shootable != nullptr ? m_shootable->Rigidbody2D() : nullptr;
    float speed = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
    trail->SetEnabled(m_hasBoosted && speed > m_minSpeedForTrailEffect && m_trailRendererPauseTime <= 0.0f);
}

}  // namespace Brask::Tezra::Run
