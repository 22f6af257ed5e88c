/*
 * Keeps a list of the bodies in the trigger area and pushes the dynamic ones each physics step.
 * The trigger callbacks fill and empty the list, FixedUpdate walks it, and both public force
 * overloads end in Force, so real and predicted pushes share one formula. The list holds
 * references that read as null once a body is gone, so they are checked before use.
 */
#include "game/objects/hazards/WindTunnel.h"

#include <cmath>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/run/IRoom.h"
#include "player/sections/game/birds/config/BirdAbilityConfiguration.h"

namespace Brask::Tezra::Run {

namespace {

// The configured value, or the default of a fresh BirdAbilityConfiguration when no provider is
// registered.
bool ManualWindTunnelCleanUp() {
    using Provider = Commons::Configuration::IConfigurationDataProvider<Gameplay::BirdAbilityConfiguration>;
    auto provider = ::ServiceLocator<Provider>::Service();
    return provider ? provider->GetConfiguration().ManualWindTunnelCleanUp
                    : Gameplay::BirdAbilityConfiguration{}.ManualWindTunnelCleanUp;
}

}  // namespace

void WindTunnelAffectee::Init(Engine::Rigidbody2D* body, WindTunnel* tunnel) {
    m_body = body;
    m_tunnel = tunnel;
}

Engine::Vector2 WindTunnelAffectee::GetWindTunnelEffect() const {
    const WindTunnel* tunnel = m_tunnel.Get();
    const Engine::Rigidbody2D* body = m_body.Get();
    if (tunnel == nullptr || body == nullptr) return Engine::Vector2::Zero();
    float torque = 0.0f;
    return tunnel->CalculateForceVector(*body, torque);
}

void WindTunnel::Awake() {
    if (m_boxCollider.Get() == nullptr) m_boxCollider = GetComponent<Engine::BoxCollider2D>();
    m_isGravityZoneTunnel = GetComponent<GravityScaleZone>() != nullptr;
    m_roomEvents.Subscribe(this, [this](IRoom* room) {
        if (room != nullptr) room->AddWindTunnel(this);
    });
}

void WindTunnel::OnDestroy() {
    // Comes before the early return: the callback captured this tunnel and must not outlive it,
    // whether or not the clean-up below is switched on.
    m_roomEvents.Unsubscribe();
    if (!ManualWindTunnelCleanUp()) return;
    for (const auto& entry : m_bodies) {
        Engine::Rigidbody2D* body = entry.Get();
        if (body == nullptr) continue;
        if (auto* affectee = body->GetComponent<WindTunnelAffectee>()) Engine::Object::Destroy(affectee);
    }
    m_bodies.clear();
}

Engine::Collider2D* WindTunnel::PredictableCollider() const { return Collider2D(); }

Engine::Transform* WindTunnel::PredictableTransform() const { return Transform(); }

// Takes a point in local space but returns a push in world space. With a box 4 wide and 10 high,
// the point (5, 2) has depth 0.2; a cone then reaches 1.2 widths, and 5 / 4 = 1.25 lies outside,
// so the push is zero. At (4, 2) the ratio is 1 and the curve is read at 0.2.
Engine::Vector2 WindTunnel::Force(Engine::Vector3 local, float mass) const {
    const Engine::BoxCollider2D* box = m_boxCollider.Get();
    if (box == nullptr) return Engine::Vector2::Zero();
    const Engine::Vector2 size = box->Size();
    const float depth = local.y / size.y;
    if (m_isConeShaped && std::fabs(local.x / size.x) > depth + 1.0f) return Engine::Vector2::Zero();
    const Engine::Vector3 up = Transform()->Up();
    const float strength = (m_isMultiplyingWithMass ? mass : 1.0f) * m_powerCurve.Evaluate(depth);
    return Engine::Vector2(up.x, up.y) * strength;
}

// Does not look at Enabled(), unlike the overload for a local point.
Engine::Vector2 WindTunnel::CalculateForceVector(const Engine::Rigidbody2D& body, float& torque) const {
    torque = 0.0f;
    const Engine::Vector2 position = body.Position();
    return Force(Transform()->InverseTransformPoint({position.x, position.y, 0.0f}), body.Mass());
}

Engine::Vector2 WindTunnel::CalculateForceVector(Engine::Vector3 localPosition, float mass) const {
    if (!Enabled()) return Engine::Vector2::Zero();
    return Force(localPosition, mass);
}

void WindTunnel::FixedUpdate() {
    // Backwards, so that an erase shifts only entries already visited. The index is signed because
    // it has to reach -1, which is also where an empty list starts.
    for (auto i = static_cast<int64_t>(m_bodies.size()) - 1; i >= 0; --i) {
        Engine::Rigidbody2D* body = m_bodies[static_cast<size_t>(i)].Get();
        if (body == nullptr) {
            m_bodies.erase(m_bodies.begin() + i);
            continue;
        }
        if (body->BodyType() != Engine::RigidbodyType2D::Dynamic) continue;
        float torque = 0.0f;
        Engine::Vector2 force = CalculateForceVector(*body, torque);
        const auto* shootable = body->GetComponent<Shootable>();
        // The lava modifier is applied only here, so neither force overload includes it.
        if (shootable != nullptr && shootable->IsSwimmingInLava) force = force * shootable->CurrentLavaSpeedModifier;
        body->AddForce(force);
    }
}

void WindTunnel::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    for (const auto& entry : m_bodies) {
        if (entry.Get() == body) return;
    }
    // With this option a body must be a shootable that has not yet hit a damage collider, or carry
    // a Floater. The test is made only on entry, so a bird that hits something inside stays on the
    // list.
    if (m_onlyAffectNonCollidedShootables) {
        const auto* shootable = body->GetComponent<Shootable>();
        const bool fresh = shootable != nullptr && !shootable->HasCollidedWithDamageCollider;
        if (!fresh && body->GetComponent<Floater>() == nullptr) return;
    }
    m_bodies.emplace_back(body);
    m_onWindTunnelPush.Raise(body);
    if (m_isGravityZoneTunnel && body->GetComponent<WindTunnelAffectee>() == nullptr) {
        body->GameObject()->AddComponent<WindTunnelAffectee>()->Init(body, this);
    }
}

void WindTunnel::OnTriggerExit2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    for (auto i = static_cast<int64_t>(m_bodies.size()) - 1; i >= 0; --i) {
        if (m_bodies[static_cast<size_t>(i)].Get() != body) continue;
        m_bodies.erase(m_bodies.begin() + i);
        if (auto* affectee = body->GetComponent<WindTunnelAffectee>()) Engine::Object::Destroy(affectee);
    }
}

}  // namespace Brask::Tezra::Run
