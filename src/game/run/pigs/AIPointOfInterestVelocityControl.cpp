/*
 * Moves a body's point of interest through three stages, all run from Update. While the body is
 * dynamic and moving, its speed feeds the curves; after an unbroken rest BecomeInteresting fixes
 * the type and ends the curve stage for good; a timer then sets the type back to None. Pig deaths
 * arrive separately over the event bus and only decide whether the point becomes Joy or Anger.
 */
#include "game/run/pigs/AIPointOfInterestVelocityControl.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kRestBeforeInteresting = 1.0f;
constexpr float kAIPointOfInterestVelocityControlInterestingSeconds = 1.0f;
constexpr float kAIPointOfInterestVelocityControlInterestingPower = 40.0f;
constexpr float kInterestingRadius = 25.0f;

// Power and radius are the same for every type, so only the type tells the later stages apart.
void SetPoint(AIPointOfInterest& poi, AIPointOfInterestType type) {
    poi.m_type = type;
    poi.m_power = kAIPointOfInterestVelocityControlInterestingPower;
    poi.m_radius = kInterestingRadius;
}

}  // namespace

void AIPointOfInterestVelocityControl::Awake() {
    m_aiPointOfInterest = GetComponent<AIPointOfInterest>();
    if (AIPointOfInterest* poi = m_aiPointOfInterest.Get()) {
        // Only values that a curve will drive are cleared; the others keep their scene setting. A
        // radius or power of 0 hides the point from scans until the body becomes dynamic.
        if (m_useVelocityRadiusCurve) poi->m_radius = 0.0f;
        if (m_useVelocityPowerCurve) poi->m_power = 0.0f;
    }
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RegisterHandler(GameStates::MakeHandler<&AIPointOfInterestVelocityControl::OnDestructibleDied>(this));
        // Remembers that registration took place, so OnDestroy removes the handler bound to this
        // object only if there is one.
        m_listening = true;
    }
}

void AIPointOfInterestVelocityControl::OnDestroy() {
    if (!m_listening) return;
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RemoveHandler(GameStates::MakeHandler<&AIPointOfInterestVelocityControl::OnDestructibleDied>(this));
    }
    m_listening = false;
}

void AIPointOfInterestVelocityControl::Update() {
    AIPointOfInterest* poi = m_aiPointOfInterest.Get();
    // Comes before the early return below, which would otherwise stop the timer once the point is
    // interesting. A negative value means idle, so the switch to None happens once.
    if (m_boringTimer >= 0.0f) {
        m_boringTimer -= Engine::Time::DeltaTime();
        if (m_boringTimer < 0.0f && poi != nullptr) SetPoint(*poi, AIPointOfInterestType::None);
    }
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (m_gottenInteresting || body == nullptr || body->BodyType() != Engine::RigidbodyType2D::Dynamic) return;
    // From here on OnDestructibleDied counts; pigs that died before the launch do not matter.
    m_active = true;
    const float speed = body->Velocity().Magnitude();
    if (poi != nullptr) {
        if (m_useVelocityRadiusCurve) poi->m_radius = m_velocityRadiusCurve.Evaluate(speed);
        if (m_useVelocityPowerCurve) poi->m_power = m_velocityPowerCurve.Evaluate(speed);
    }
    // One frame at or above the limit restarts the rest period, so slow moments do not add up.
    if (speed >= m_becomeFunnyLimit) {
        m_becomeFunnyTimer = 0.0f;
        return;
    }
    // Tested before the time is added: with frames of 0.5 s the timer reads 0, 0.5 and then 1.0,
    // and the third frame triggers.
    if (m_becomeFunnyTimer >= kRestBeforeInteresting) BecomeInteresting(m_pigsKilled > 0);
    m_becomeFunnyTimer += Engine::Time::DeltaTime();
}

void AIPointOfInterestVelocityControl::BecomeInteresting(bool angering) {
    if (AIPointOfInterest* poi = m_aiPointOfInterest.Get()) {
        SetPoint(*poi, angering ? AIPointOfInterestType::Anger : AIPointOfInterestType::Joy);
    }
    m_gottenInteresting = true;
    m_boringTimer = kAIPointOfInterestVelocityControlInterestingSeconds;
}

void AIPointOfInterestVelocityControl::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    // Counts every pig that dies while this body is active, whatever killed it.
    if (m_active && args.Type == DestructibleType::Pig) ++m_pigsKilled;
}

}  // namespace Brask::Tezra::Run
