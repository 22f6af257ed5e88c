/*
 * Ties each effect component class to the string under which the component registry knows it. The
 * strings stand apart from the C++ names, so renaming a class leaves its string as it was, and
 * changing a string cuts off whatever still uses the old one. The function keeps no state of its
 * own and has to run before something asks the registry for one of these names.
 */
#include "game/orchestration/effects/EffectsSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/effects/FireRing.h"
#include "game/orchestration/effects/SmallEffectComponents.h"
#include "game/orchestration/effects/VisualEffectSpawner.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"

namespace Brask::Tezra::Gameplay {

// A new effect component needs its own line here to be found by name; one that code adds by type,
// as FireRing does with FireRingTrigger, goes through AddComponent instead.
void RegisterEffectsSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Run::VisualEffect>("VisualEffect");
    ComponentRegistry::Register<Run::VisualEffectSpawner>("VisualEffectSpawner");
    ComponentRegistry::Register<Run::AutoDestroy>("AutoDestroy");
    ComponentRegistry::Register<Run::AutoDestroySoundEffect>("AutoDestroySoundEffect");
    ComponentRegistry::Register<Run::UnscaledTimeParticleSystemUpdate>("UnscaledTimeParticleSystemUpdate");
    ComponentRegistry::Register<Run::BossSwitcher>("BossSwitcher");
    ComponentRegistry::Register<Run::SpellProjectile>("SpellProjectile");
    ComponentRegistry::Register<Run::PullingSlingshotSpellGUIEffect>("PullingSlingshotSpellGUIEffect");
    ComponentRegistry::Register<Run::FlyTowardsCamera>("FlyTowardsCamera");
    ComponentRegistry::Register<Run::TrajectoryLine>("TrajectoryLine");
    ComponentRegistry::Register<Run::TrajectoryMarker>("TrajectoryMarker");
    ComponentRegistry::Register<Run::DestructionSoundManager>("DestructionSoundManager");
    ComponentRegistry::Register<Run::BirdAudioKiller>("BirdAudioKiller");
    ComponentRegistry::Register<Run::FireRing>("FireRing");
    ComponentRegistry::Register<Run::FireRingTrigger>("FireRingTrigger");
    ComponentRegistry::Register<Run::FireRingExplosive>("FireRingExplosive");
}

}  // namespace Brask::Tezra::Gameplay
