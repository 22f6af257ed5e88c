/*
 * Gives the component registry a name for each component type that the pigs' scenes use, from
 * points of interest and controllers to animation, balancing and tracking. The single function
 * holds no state of its own and does its work through the registry's static Register calls.
 */
#include "game/run/pigs/PigSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/run/AIControllerPig.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/ShootableTracker.h"
#include "game/run/pigs/AnimationHandler.h"
#include "game/run/pigs/AIPointOfInterestVelocityControl.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/run/pigs/AnimationPoser.h"
#include "game/run/pigs/AutoBalancer.h"
#include "game/run/pigs/BeamerGunVisual.h"
#include "game/run/pigs/MovingBlockPOI.h"
#include "game/run/pigs/PigBehaviourMediator.h"
#include "game/run/pigs/PigIdleBehaviour.h"

namespace Brask::Tezra::Gameplay {

// Each string is a literal separate from the template argument, so renaming a class leaves its
// registered name as it was, while editing a string changes the name the type is registered under.
// A new component needs its include above and a line here.
void RegisterPigSceneComponents() {
    Engine::ComponentRegistry::Register<Run::AIPointOfInterest>("AIPointOfInterest");
    Engine::ComponentRegistry::Register<Run::AIPointOfInterestVelocityControl>("AIPointOfInterestVelocityControl");
    Engine::ComponentRegistry::Register<Run::MovingBlockPOI>("MovingBlockPOI");
    Engine::ComponentRegistry::Register<Run::MovingBlockPOISpawner>("MovingBlockPOISpawner");
    Engine::ComponentRegistry::Register<Run::AIController>("AIController");
    Engine::ComponentRegistry::Register<Run::AIControllerPig>("AIControllerPig");
    Engine::ComponentRegistry::Register<Run::AnimationHandler>("AnimationHandler");
    Engine::ComponentRegistry::Register<Run::AnimationCallbacks>("AnimationCallbacks");
    Engine::ComponentRegistry::Register<Run::AnimationPoser>("AnimationPoser");
    Engine::ComponentRegistry::Register<Run::AutoBalancer>("AutoBalancer");
    Engine::ComponentRegistry::Register<Run::BeamerGunVisual>("BeamerGunVisual");
    Engine::ComponentRegistry::Register<Run::PigBehaviourMediator>("PigBehaviourMediator");
    Engine::ComponentRegistry::Register<Run::PigIdleBehaviour>("PigIdleBehaviour");
    Engine::ComponentRegistry::Register<Run::ShootableTracker>("ShootableTracker");
}

}  // namespace Brask::Tezra::Gameplay
