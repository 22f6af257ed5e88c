/*
 * Turns an accepted mid-air click or a PlayPower call into a cry that shoves the bodies ahead of
 * the bird. Both entry points meet in StartBattlecry, which announces the cry, spawns the effect,
 * gathers the colliders around the bird and hands the bodies inside the cone to PushBody. The
 * bird's velocity sets both the cone's axis and the push direction, so a motionless bird produces
 * no cry.
 */
#include "game/birds/abilities/Battlecry.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {
namespace {

Engine::Vector2 BirdVelocity(const Shootable* bird) {
    Engine::Rigidbody2D* body = bird != nullptr ? bird->Rigidbody2D() : nullptr;
    return body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
}

}  // namespace

bool Battlecry::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    StartBattlecry();
    return true;
}

void Battlecry::PlayPower() {
    float squaredSpeed = BirdVelocity(m_shootable).SqrMagnitude();
    Engine::Debug::Log(Runtime::Format("====================速度{0}", squaredSpeed));
    // The flag is set only when the bird moves, so a call at rest leaves the cry available for a
    // later one.
    if (squaredSpeed > 0.0f && !isClickBattlecry) {
        isClickBattlecry = true;
        StartBattlecry();
    }
}

void Battlecry::StartBattlecry() {
    if (m_shootable == nullptr) return;
    Engine::Vector2 velocity = BirdVelocity(m_shootable);
    if (velocity.SqrMagnitude() <= 0.0f) return;
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(BattlecryEventArgs(m_shootable->GameObject()));
    }
    Engine::Vector2 direction = velocity.Normalized();
    Engine::Vector3 birdPosition = m_shootable->Transform()->Position();
    if (Engine::GameObject* effectTemplate = m_particlesPrefab.Get()) {
        Engine::GameObject* effect =
            Engine::Object::Instantiate(effectTemplate, birdPosition, Engine::Quaternion::Identity());
        effect->Transform()->SetRotation(Engine::Quaternion::FromToRotation(
            Engine::Vector3::Right(), Engine::Vector3(direction.x, direction.y, 0.0f)));
        effect->SetActive(true);
    }
    for (Engine::Collider2D* collider :
         Engine::Physics2D::OverlapCircleAll(Engine::Vector2(birdPosition.x, birdPosition.y), m_maxDistance)) {
        auto* body = collider->GetComponent<Engine::Rigidbody2D>();
        if (body == nullptr) continue;
        Engine::Vector3 offset = body->Transform()->Position() - birdPosition;
        // A body exactly at the bird's position, as the bird's own can be, has no direction to
        // measure an angle to.
        if (offset.SqrMagnitude() <= 0.0f) continue;
        offset = offset.Normalized();
        // The angle is unsigned, so the cone opens equally to both sides: with a limit of 30,
        // bodies 20 degrees above or below the flight line are pushed, one at exactly 30 is not.
        float angle = Engine::Vector2::Angle(direction, Engine::Vector2(offset.x, offset.y));
        if (angle < m_maximumAngleOffset) PushBody(body);
    }
}

void Battlecry::PushBody(Engine::Rigidbody2D* body) {
    Engine::Vector2 direction = BirdVelocity(m_shootable).Normalized();
    float distance = Engine::Vector3::Distance(m_shootable->Transform()->Position(), body->Transform()->Position());
    // The mass factor gives light and heavy bodies the same acceleration at equal distance. Mass
    // 2, power 10 and a curve value of 0.5 give 2 * 0.5 * 10 * 0.5 = 5.
    float force = body->Mass() * 0.5f * m_power * m_powerFalloffCurve.Evaluate(distance);
    body->AddForce(direction * force);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        BodyWasPushedByBattlecryEventArgs pushed;
        pushed.Body = body;
        events->Send(pushed);
    }
}

}  // namespace Brask::Tezra::Run
