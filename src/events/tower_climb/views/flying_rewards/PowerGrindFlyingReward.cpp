/*
 * Remembers the material of the reward's particle system when the component wakes, and registers
 * the component under its scene name.
 */
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingReward.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards {

void PowerGrindFlyingReward::Awake() {
    if (!flyingRewardParticleSystem) return;
    // Passing true includes inactive children, so a renderer that is still switched off is found
    // as well.
    auto* renderer =
        flyingRewardParticleSystem->GameObject()->GetComponentInChildren<Engine::ParticleSystemRenderer>(true);
    if (renderer != nullptr) m_templateParticleMaterial = renderer->SharedMaterial();
}

void RegisterPowerGrindFlyingRewardSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindFlyingReward>("PowerGrind.PowerGrindFlyingReward");
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards
