/*
 * Handles props that report hits and vanish, and the fire ring that burns on a bird. CharacterProp
 * sends an event for a shootable's hit and another when it is switched off. FireRingExplosive is
 * cloned onto a bird by AttachToBird, clears its children in Awake, and in Start finds its
 * shootable, lights the burning effect and registers bus handlers. From then on events drive it:
 * impact, ability, death and splitting of that same bird. At most one effect is current at a time,
 * held in m_currentEffect.
 */
#include "game/objects/props/CharacterProps.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "player/sections/flock/cards/Card.h"
#include "engine/scene/GameObject.h"
#include "game/birds/Shootable.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

namespace {

void SendPropEvent(const CharacterPropEventArgs& event) {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(event);
}

}  // namespace

void CharacterProp::Disable() {
    // Sent while the object is still active, before it is switched off.
    SendPropEvent({this, CharacterPropEventType::Disable, m_propType, nullptr});
    GameObject()->SetActive(false);
}

void CharacterProp::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // Further contacts can still arrive after one has disabled the prop; this stops them from
    // sending its events again.
    if (!GameObject()->ActiveInHierarchy()) return;
    const Engine::Collider2D* other = collision.collider.Get();
    Shootable* shootable = other != nullptr ? other->GetComponent<Shootable>() : nullptr;
    if (shootable != nullptr) {
        SendPropEvent({this, CharacterPropEventType::HitByShootable, m_propType, shootable});
        if (m_destroyOnShootableCollision) Disable();
        // A shootable's hit ends here, so m_destroyOnAnyCollision applies only to collisions with
        // other things.
        return;
    }
    if (m_destroyOnAnyCollision) Disable();
}

// Returns the new ring, or null when the bird or the template is missing. The scale is local, so
// the bird's own scale multiplies it: 0.5 on a bird scaled by 2 shows at 1.
Engine::GameObject* FireRingExplosive::AttachToBird(Engine::GameObject* bird,
                                                    const Engine::GameObject* fireRingTemplate, float scale) {
    if (bird == nullptr || fireRingTemplate == nullptr) return nullptr;
    Engine::GameObject* ring = Engine::Object::Instantiate(fireRingTemplate, bird->Transform(), false);
    ring->Transform()->SetLocalScale({scale, scale, scale});
    ring->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* explosive = ring->GetComponent<FireRingExplosive>()) explosive->m_original = fireRingTemplate;
    // A dormant template makes a dormant copy; the attached explosive burns at once.
    ring->SetActive(true);
    return ring;
}

void FireRingExplosive::Awake() {
    m_currentEffect = nullptr;
    Engine::Transform* own = Transform();
    // A ring cloned from a burning one brings copies of its effects along; they are dropped here,
    // and Start makes a fresh one. Detaching each child lowers the count at once, so the loop does
    // not depend on when Destroy takes effect.
    while (own->ChildCount() > 0) {
        Engine::GameObject* child = own->GetChild(0)->GameObject();
        child->Transform()->SetParent(nullptr, true);
        Engine::Object::Destroy(child);
    }
}

void FireRingExplosive::Start() {
    // Without a shootable above it the ring still shows its effect, but the handlers below ignore
    // every event.
    m_shootable = GetComponentInParent<Shootable>(true);
    if (m_burningBirdEffect) {
        Engine::GameObject* effect = Engine::Object::Instantiate(m_burningBirdEffect.Get(), Transform(), false);
        effect->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        effect->SetActive(true);  // templates are kept inactive
        m_currentEffect = effect;
    }
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (bus) {
        // The removal functions hold the bus weakly: they do not prolong its life, and do nothing
        // once it is gone.
        std::weak_ptr<GameStates::IEventManager> weak = bus;
        auto impactKey = bus->RegisterHandler<ShootableImpactEventArgs>(
            std::function<void(const ShootableImpactEventArgs&)>([this](const ShootableImpactEventArgs& e) {
                if (e.Shootable == nullptr || e.Shootable != m_shootable.Get()) return;
                Engine::Collider2D* collider = e.Collider.Get();
                // Touching another bird does not set off the explosion, and the handler stays
                // registered for a later impact.
                if (collider != nullptr && collider->GetComponent<Shootable>() != nullptr) return;
                // The handler unregisters itself before exploding, so the ring explodes on one
                // impact only.
                if (m_removeImpact) {
                    auto remove = std::move(m_removeImpact);
                    m_removeImpact = nullptr;
                    remove();
                }
                if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
                // Fading empties m_currentEffect, and must come before the smoke is stored there,
                // or the burning effect would be lost without being faded.
                FadeOutCurrentEffect();
                if (m_smokingBirdEffect) {
                    m_currentEffect = Engine::Object::Instantiate(m_smokingBirdEffect.Get(), Transform(), false);
                    m_currentEffect->SetActive(true);
                }
                if (auto b = ::ServiceLocator<GameStates::IEventManager>::Service()) {
                    b->Send(FireBirdAudioEventArgs{m_shootable.Get(), false});
                }
            }));
        // Kept apart from m_removals because it is used up at the first impact, while the others
        // stay until the ring is destroyed.
        m_removeImpact = [weak, impactKey] {
            if (auto b = weak.lock()) b->RemoveHandler<ShootableImpactEventArgs>(impactKey);
        };
        auto abilityKey = bus->RegisterHandler<ShootableAbilityTriggeredEventArgs>(
            std::function<void(const ShootableAbilityTriggeredEventArgs&)>(
                [this](const ShootableAbilityTriggeredEventArgs& e) {
                    Shootable* own = m_shootable.Get();
                    if (own == nullptr || e.Shootable != own || !own->Card || !m_currentEffect) return;
                    // Only this card's ability puts out the effect; the explosion on impact stays
                    // armed.
                    if (own->Card->CardTemplateIdentifier() == "OrangeBird") FadeOutCurrentEffect();
                }));
        auto diedKey = bus->RegisterHandler<ShootableDiedEventArgs>(
            std::function<void(const ShootableDiedEventArgs&)>([this](const ShootableDiedEventArgs& e) {
                if (e.Shootable == nullptr || e.Shootable != m_shootable.Get()) return;
                FadeOutCurrentEffect();
                if (auto b = ::ServiceLocator<GameStates::IEventManager>::Service()) {
                    b->Send(FireBirdAudioEventArgs{m_shootable.Get(), false});
                }
            }));
        auto splitKey = bus->RegisterHandler<ClusterBombEnabledEventArgs>(
            std::function<void(const ClusterBombEnabledEventArgs&)>([this](const ClusterBombEnabledEventArgs& e) {
                Shootable* own = m_shootable.Get();
                if (own == nullptr || e.SceneObject() != own->GameObject()) return;
                for (Engine::GameObject* replica : {e.ReplicaOne, e.ReplicaTwo}) {
                    // The ring serves as the template for its own copies, one on each replica.
                    // Each copy then finds its replica as its shootable and registers handlers of
                    // its own.
                    if (replica != nullptr) AttachToBird(replica, GameObject(), 1.0f);
                }
            }));
        m_removals.push_back([weak, abilityKey] {
            if (auto b = weak.lock()) b->RemoveHandler<ShootableAbilityTriggeredEventArgs>(abilityKey);
        });
        m_removals.push_back([weak, diedKey] {
            if (auto b = weak.lock()) b->RemoveHandler<ShootableDiedEventArgs>(diedKey);
        });
        m_removals.push_back([weak, splitKey] {
            if (auto b = weak.lock()) b->RemoveHandler<ClusterBombEnabledEventArgs>(splitKey);
        });
        // The true sent here is followed by a false on impact and on death.
        bus->Send(FireBirdAudioEventArgs{m_shootable.Get(), true});
    }
}

void FireRingExplosive::RemoveHandlers() {
    if (m_removeImpact) {
        auto remove = std::move(m_removeImpact);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly; a
        // second call then finds nothing to remove.
        m_removeImpact = nullptr;
        remove();
    }
    auto removals = std::move(m_removals);
    m_removals.clear();
    for (auto& remove : removals) remove();
}

void FireRingExplosive::OnDestroy() { RemoveHandlers(); }

void FireRingExplosive::FadeOutCurrentEffect() {
    Engine::GameObject* effect = m_currentEffect.Get();
    if (effect == nullptr) return;
    // Detached with its world position kept, the effect can die out in place even if the ring or
    // the bird is destroyed first.
    effect->Transform()->SetParent(nullptr, true);
    float longest = 0.0f;
    for (Engine::ParticleSystem* system : effect->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        // New particles stop while those already out live on, inactive systems included.
        system->SetEmissionEnabled(false);
        system->SetLoop(false);
        longest = std::max(longest, system->Duration());
    }
    // Twice the longest duration, but at least 5 seconds: a longest of 1.5 gives 5, a longest of 4
    // gives 8.
    Engine::Object::Destroy(effect, std::max(5.0f, 2.0f * longest));
    m_currentEffect = nullptr;
}

}  // namespace Brask::Tezra::Run
