/*
 * Takes over the stepping of a particle system: Awake pauses it, and Update then advances it by
 * hand while playing is allowed.
 */
#include "bootstrap/commons/engine/ParticleSystemTimeScaleOverride.h"

#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace Brask::Tezra::Commons::Stagebind::Particles {

void ParticleSystemTimeScaleOverride::Awake() {
    if (Engine::ParticleSystem* system = m_particleSystem.Get()) system->Pause();
}

void ParticleSystemTimeScaleOverride::Update() {
    Engine::ParticleSystem* system = m_particleSystem.Get();
    if (system == nullptr || !m_allowedToPlay) return;
    // Passing false for restart makes each step continue from the last one.
    system->Simulate(Engine::Time::UnscaledDeltaTime(), false, false);
}

}  // namespace Brask::Tezra::Commons::Stagebind::Particles
