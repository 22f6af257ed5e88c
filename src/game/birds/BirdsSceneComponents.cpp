#include "game/birds/BirdsSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/BrumbleAbility.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/Dive.h"
#include "game/birds/abilities/PinkBirdAbility.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/level/Slingshot.h"

namespace Brask::Tezra::Gameplay {

void RegisterBirdsSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Shootable>("Shootable");
    Engine::ComponentRegistry::Register<Run::Slingshot>("Slingshot");
    Engine::ComponentRegistry::Register<Run::BirdPOIBehaviour>("BirdPOIBehaviour");
    Engine::ComponentRegistry::Register<Run::CollisionDetectionControl>("CollisionDetectionControl");
    Engine::ComponentRegistry::Register<Run::Bird>("Bird");
    Engine::ComponentRegistry::Register<Abilities::DefaultAbilityVisuals>("DefaultAbilityVisuals");
    Engine::ComponentRegistry::Register<Run::BrumbleAbility>("BrumbleAbility");
    Engine::ComponentRegistry::Register<Run::PinkBirdAbility>("PinkBirdAbility");
    Engine::ComponentRegistry::Register<Run::PinkaBubbleCollisionDetection>("PinkaBubbleCollisionDetection");
    Engine::ComponentRegistry::Register<Run::PinkaBubbleAnimator>("PinkaBubbleAnimator");
    Engine::ComponentRegistry::Register<Run::PinkaObjectBubble>("PinkaObjectBubble");
    Engine::ComponentRegistry::Register<Run::Dive>("Dive");
    Engine::ComponentRegistry::Register<Abilities::Dive::DiveAbilityConfiguration>("DiveAbilityConfiguration");
    Engine::ComponentRegistry::Register<Abilities::Dive::DiveAbilityVisuals>("DiveAbilityVisuals");
    Engine::ComponentRegistry::Register<Abilities::Dive::Earthquake::EarthquakeFXVisuals>("EarthquakeFXVisuals");
}

}  // namespace Brask::Tezra::Gameplay
