#include "game/birds/BirdsSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/effects/VisualEffectSelections.h"
#include "game/birds/modifiers/GameplayModifiersPopup.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotLoaders.h"
#include "game/level/SlingshotStringAnimator.h"

namespace Brask::Tezra::Gameplay {

void RegisterBirdsSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Shootable>("Shootable");
    Engine::ComponentRegistry::Register<Run::Slingshot>("Slingshot");
    Engine::ComponentRegistry::Register<Run::BirdPOIBehaviour>("BirdPOIBehaviour");
    Engine::ComponentRegistry::Register<Run::CollisionDetectionControl>("CollisionDetectionControl");
    Engine::ComponentRegistry::Register<Run::Bird>("Bird");
    Engine::ComponentRegistry::Register<Abilities::DefaultAbilityVisuals>("DefaultAbilityVisuals");
    Engine::ComponentRegistry::Register<VFX::VisualEffectPackage>("VisualEffectPackage");
    Engine::ComponentRegistry::Register<VFX::AutoDestroyParticles>("AutoDestroyParticles");
    Engine::ComponentRegistry::Register<GameplayModifiers::UI::Views::ModifiersView>("ModifiersView");
    Engine::ComponentRegistry::Register<GameplayModifiers::UI::Views::GameplayModifiersView>("GameplayModifiersView");
    Engine::ComponentRegistry::Register<Run::SlingshotStringAnimator>("SlingshotStringAnimator");
    Engine::ComponentRegistry::Register<Run::SlingshotLoader>("SlingshotLoader");
    Engine::ComponentRegistry::Register<Run::CardgameSlingshotLoader>("CardgameSlingshotLoader");
    Engine::ComponentRegistry::Register<Run::SlingshotBottomMeshLoader>("SlingshotBottomMeshLoader");
    Engine::ComponentRegistry::Register<Run::SlingshotBreakable>("SlingshotBreakable");
}

}  // namespace Brask::Tezra::Gameplay
