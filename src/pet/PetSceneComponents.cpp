#include "pet/PetSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "pet/hatchling/HatchlingVisuals.h"

namespace Brask::Tezra::Hatchling {

void RegisterPetSceneComponents() {
    Engine::ComponentRegistry::Register<HatchlingVisualsHandler>("HatchlingVisualsHandler");
    Engine::ComponentRegistry::Register<HatchlingAnimationHandler>("HatchlingAnimationHandler");
}

}  // namespace Brask::Tezra::Hatchling
