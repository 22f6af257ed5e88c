/*
 * Runs a one-shot area blast, called directly or fired by Update once an armed countdown runs out.
 * Explode notifies listeners first, marks itself done, gathers the colliders around it and works
 * through them, leaving the impulse to Push. One distance per target decides which effects reach
 * it and how strong they are. Start only prepares the haptic pulse; the blast itself does not
 * depend on it.
 */
#include "game/level/objects/Explosion.h"

#include <algorithm>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/haptics/HapticsConfiguration.h"
#include "bootstrap/haptics/HapticsPlayer.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/PigStatue.h"
#include "game/run/Destructible.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::Run {

ExplosionEventArgs::ExplosionEventArgs(Tezra::Run::Explosion* explosion)
    : GameStates::GameBaseEventArgs(explosion != nullptr ? explosion->GameObject() : nullptr), Explosion(explosion) {}

struct Explosion::Haptics {
    std::shared_ptr<Frameworks::Haptics::HapticsPlayer> Player;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>>
        ConfigProvider;
};

// Either service may be missing. Explode checks each pointer, so a blast without them, or before
// Start, just skips the pulse.
void Explosion::Start() {
    m_haptics = std::make_shared<Haptics>();
    m_haptics->Player = ::ServiceLocator<Frameworks::Haptics::HapticsPlayer>::Service();
    m_haptics->ConfigProvider = ::ServiceLocator<
        Commons::Configuration::IConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>>::Service();
}

// A countdown of zero or less means unarmed. With 0.05 s set and frames of 0.02 s it falls to
// 0.03, 0.01, then -0.01 and fires on the third update. In automatic mode Explode is called every
// frame and m_hasExploded stops the repeats.
void Explosion::Update() {
    if (!(m_explosionCountdown > 0.0f) && !m_autoExplode) return;
    m_explosionCountdown -= Engine::Time::DeltaTime();
    if (m_explosionCountdown <= 0.0f || m_autoExplode) Explode();
}

void Explosion::Explode() {
    if (m_hasExploded) return;
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(ExplosionEventArgs(this));
    if (m_haptics && m_haptics->Player && m_haptics->ConfigProvider &&
        m_haptics->ConfigProvider->GetConfiguration().IsExplosionsEnabled) {
        m_haptics->Player->TriggerHapticPulse(static_cast<Frameworks::Haptics::HapticsPattern>(m_hapticsPattern));
    }
    // Set before any damage is dealt, so a target whose death leads back to this Explode returns
    // at once.
    m_hasExploded = true;

    const Engine::Vector3 position = Transform()->Position();
    // One query with the widest radius serves every effect, and the checks below narrow it. With
    // push 5, damage 3 and joints 2, a target at distance 4 is only pushed.
    const float radius = std::max({m_pushRadius, m_damageRadius, m_jointDestructionRadius});
    std::vector<Engine::Collider2D*> found = Engine::Physics2D::OverlapCircleAll({position.x, position.y}, radius);
    const std::vector<Engine::Collider2D*> own = GetComponentsInChildren<Engine::Collider2D>();
    std::vector<Engine::Ref<Engine::Collider2D>> targets;
    for (Engine::Collider2D* collider : found) {
        if (std::find(own.begin(), own.end(), collider) == own.end()) targets.emplace_back(collider);
    }

    for (const Engine::Ref<Engine::Collider2D>& target : targets) {
        Engine::Collider2D* collider = target.Get();
        if (collider == nullptr) continue;  // destroyed by an earlier target's damage
        Engine::GameObject* object = collider->GameObject();
        auto* body = object->GetComponent<Engine::Rigidbody2D>();
        auto* destructible = object->GetComponent<Destructible>();
        auto* statueTrigger = object->GetComponent<PigStatueTrigger>();
        const Engine::Vector3 objectPosition = object->Transform()->Position();
        float distance = 0.0f;
        if (body != nullptr) {
            const Engine::Vector2 centre = body->WorldCenterOfMass();
            distance = Engine::Vector3::Distance(position, {centre.x, centre.y, 0.0f});
        } else {
            distance = Engine::Vector3::Distance(position, objectPosition);
        }
        const bool boss = destructible != nullptr && destructible->DestructibleMaterial() == DestructibleMaterial::Boss;
        if (distance < m_pushRadius && body != nullptr) Push(*body, objectPosition, distance, boss);
        if (distance < m_damageRadius && destructible != nullptr) {
            // Damage is full up to distance 1, then divided by the distance: 60 stays 60 at 0.5
            // and becomes 20 at 3. The floor also prevents a division by zero.
            destructible->DealExplosionDamage((boss ? m_bossDamage : m_damage) / std::max(distance, 1.0f));
        }
        if (distance < m_jointDestructionRadius && destructible != nullptr) destructible->KillJoints();
        if (distance < m_damageRadius && statueTrigger != nullptr) statueTrigger->TriggerStatue();
    }
}

void Explosion::Push(Engine::Rigidbody2D& body, Engine::Vector3 objectPosition, float distance, bool boss) const {
    if (body.BodyType() != Engine::RigidbodyType2D::Dynamic) return;
    const Engine::Vector3 offset = objectPosition - Transform()->Position();
    // An object at the blast's own position gives no direction to push in.
    if (offset.Magnitude() <= 1e-5f) return;
    const Engine::Vector3 direction = offset.Normalized();
    // With force 30, distance 5 and offset (3, 4), the strength is 6 and the impulse (3.6, 4.8).
    const float force = (boss ? m_bossPushForce : m_pushForce) / std::max(distance, 1.0f);
    UI::Widgets::Helper::ApplyImpulse2D(&body, Engine::Vector2{direction.x, direction.y} * force);
}

}  // namespace Brask::Tezra::Run
