/*
 * Runs effects from component lists gathered once in Awake, so particle systems or animators added
 * later are not played, stopped or watched. Play starts them and announces the effect on the event
 * bus; Update polls the particles and ends a pooled effect when none is alive. Kill then chooses
 * between returning to the pool and destroying the object.
 */
#include "game/birds/effects/VisualEffect.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/birds/effects/VisualEffectPool.h"

namespace Brask::Tezra::Gameplay::VFX {
namespace {

// Refilled for every play, so playing allocates nothing once the name's capacity is reached.
VisualEffectPlayEventArgs sm_visualEffectPlayEventArgs;

std::vector<Engine::Ref<Engine::ParticleSystem>> CollectParticleSystems(const Engine::Component& owner) {
    std::vector<Engine::Ref<Engine::ParticleSystem>> systems;
    for (Engine::ParticleSystem* system : owner.GetComponentsInChildren<Engine::ParticleSystem>()) {
        systems.emplace_back(system);
    }
    return systems;
}

// Absent systems count as dead.
bool AnyAlive(const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems) {
    for (const auto& system : systems) {
        if (system && system->IsAlive()) return true;
    }
    return false;
}

}  // namespace

void VisualEffect::Awake() {
    m_particleSystems = CollectParticleSystems(*this);
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>()) m_animators.emplace_back(animator);
    m_textMesh = Engine::Ref<Engine::TextMesh>(GetComponent<Engine::TextMesh>());
}

void VisualEffect::Update() {
    // Animators don't count here: a pooled effect without particle systems is killed on its first
    // update.
    if (m_isInitializedForPooling && !AnyAlive(m_particleSystems)) Kill();
}

void VisualEffect::Play() {
    for (const auto& system : m_particleSystems) {
        if (system) system->Play();
    }
    for (const auto& animator : m_animators) {
        if (animator) animator->SetEnabled(true);
    }
    // A listener that plays another effect refills this same object, so it must read what it needs
    // before doing so.
    sm_visualEffectPlayEventArgs.Set(this, m_soundEventName, m_playSoundIfOffscreen);
    // Without an event bus the effect still plays, just unannounced.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(sm_visualEffectPlayEventArgs);
}

void VisualEffect::Stop() {
    for (const auto& system : m_particleSystems) {
        if (system) system->Stop();
    }
    for (const auto& animator : m_animators) {
        if (animator) animator->SetEnabled(false);
    }
}

void VisualEffect::SetTint(Engine::Color color) {
    if (!m_useTint) return;
    for (const auto& system : m_particleSystems) {
        if (system) system->SetStartColor(color);
    }
    if (Engine::TextMesh* text = m_textMesh.Get()) text->SetColor(color);
}

void VisualEffect::InitializeForPooling(VisualEffectPool* pool) {
    m_effectPool = pool;
    m_isInitializedForPooling = true;
}

void VisualEffect::Kill() {
    if (m_isInitializedForPooling && m_effectPool != nullptr) {
        // The object's name is what the pool is given to identify the effect, so renaming a pooled
        // copy changes what it is returned under.
        m_effectPool->ReturnEffect(GameObject()->Name(), this);
    } else {
        Engine::Object::Destroy(GameObject());
    }
}

void AutoDestroyParticles::Awake() { m_particleSystems = CollectParticleSystems(*this); }

void AutoDestroyParticles::Update() {
    // An object with no particle systems is destroyed on its first update.
    if (!AnyAlive(m_particleSystems)) Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Gameplay::VFX
