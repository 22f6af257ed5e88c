#include "game/orchestration/effects/EffectsSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/orchestration/effects/VisualEffectSpawner.h"

namespace Brask::Tezra::Gameplay {

void RegisterEffectsSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Run::VisualEffect>("VisualEffect");
    ComponentRegistry::Register<Run::VisualEffectSpawner>("VisualEffectSpawner");
}

}  // namespace Brask::Tezra::Gameplay
