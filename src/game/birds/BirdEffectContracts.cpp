/*
 * Starts, stops, tints and destroys a visual effect by walking the particle systems and animators
 * below its object. Play and Stop keep m_playing in step, and Play also announces the effect when
 * an event manager is registered.
 */
#include "game/birds/BirdEffectContracts.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Run {

// Destroys the whole game object, not just this component.
void VisualEffect::Kill() { Engine::Object::Destroy(GameObject()); }

void VisualEffect::Play() {
    m_playing = true;
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true)) system->Play(false);
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>(true)) animator->SetEnabled(true);
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(VisualEffectPlayEventArgs{this});
}

// Animators that Play enabled stay enabled; only particle systems are stopped.
void VisualEffect::Stop() {
    m_playing = false;
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true)) system->Stop(false);
}

void VisualEffect::SetTint(Engine::Color tint) {
    if (!m_useTint) return;
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        system->SetStartColor(tint);
    }
}

}  // namespace Brask::Tezra::Run
