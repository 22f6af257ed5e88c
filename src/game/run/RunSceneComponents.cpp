/*
 * Fills the engine's component registry for a run through a single call. Engine and gameplay types
 * are registered directly under string names, then control passes to one function per further
 * group: rendering, run core, HUD, effects, pigs and the end-of-run and out-of-birds screens.
 * Nothing is returned or kept here, so the effect of the call lies wholly in what those
 * registrations leave behind.
 */
#include "game/run/RunSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/RunFailed.h"
#include "game/screens/run_end/RunFailedFlockPower.h"
#include "game/screens/out_of_birds/ConfirmPopupView.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "engine/ui/Collider.h"
#include "game/orchestration/effects/EffectsSceneComponents.h"
#include "game/orchestration/room/AutoResizedClickArea.h"
#include "game/orchestration/room/Pickup.h"
#include "game/orchestration/room/RoomEvent.h"
#include "game/orchestration/room/StressTestComponents.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleCollectiveUpdater.h"
#include "game/run/blocks/RoomBlocks.h"
#include "game/run/rendering/RenderingSceneComponents.h"
#include "game/run/hud/RunHudSceneComponents.h"
#include "game/run/pigs/PigSceneComponents.h"
#include "game/run/slides/Slides.h"
#include "game/screens/run_end/RunCompleted.h"

namespace Brask::Tezra::Gameplay {

// There is no once-only guard: a second call repeats each registration, those of the groups
// included.
void RegisterRunSceneComponents() {
    // Each line ties a type, fixed at compile time, to a name spelled out by hand. Renaming a
    // class therefore leaves its string as it was, and data that refers to the component by that
    // string depends on it staying the same. A new component needs its header included above and
    // its own line here.
    Engine::ComponentRegistry::Register<Engine::MeshFilter>("MeshFilter");
    Engine::ComponentRegistry::Register<Engine::TextMesh>("TextMesh");
    Engine::ComponentRegistry::Register<Run::Destructible>("Destructible");
    Engine::ComponentRegistry::Register<Run::DestructibleCollectiveUpdater>("DestructibleCollectiveUpdater");
    Engine::ComponentRegistry::Register<Run::Block>("Block");
    Engine::ComponentRegistry::Register<Run::ConvertibleBlock>("ConvertibleBlock");
    Engine::ComponentRegistry::Register<Run::TNTBlock>("TNTBlock");
    Engine::ComponentRegistry::Register<Run::FireworksBlock>("FireworksBlock");
    Engine::ComponentRegistry::Register<Run::QuantumPigLinkedObject>("QuantumPigLinkedObject");
    Engine::ComponentRegistry::Register<Run::QuantumPigEffect>("QuantumPigEffect");
    Engine::ComponentRegistry::Register<Run::PolygonColliderSettings>("PolygonColliderSettings");
    Engine::ComponentRegistry::Register<Run::DestroyNotify>("DestroyNotify");
    Engine::ComponentRegistry::Register<Run::CameraSmoothFollow>("CameraSmoothFollow");
    Engine::ComponentRegistry::Register<Run::BlockScore>("BlockScore");
    Engine::ComponentRegistry::Register<Run::SlimeSlide>("SlimeSlide");
    Engine::ComponentRegistry::Register<Run::SnowSlide>("SnowSlide");
    Engine::ComponentRegistry::Register<Run::PhysicsSettings>("PhysicsSettings");
    Engine::ComponentRegistry::Register<Run::Pickup>("Pickup");
    // The name carries no namespace: this type comes from GameStates while its neighbours come
    // from Run, yet both kinds are registered under the bare class name. Two classes with the same
    // short name would thus ask for the same key.
    Engine::ComponentRegistry::Register<GameStates::RoomEvent>("RoomEvent");
    Engine::ComponentRegistry::Register<Run::AutoResizedClickArea>("AutoResizedClickArea");
    Engine::ComponentRegistry::Register<Run::BlockForce>("BlockForce");
    Engine::ComponentRegistry::Register<Run::MeshRendererVSSprite>("MeshRendererVSSprite");
    // From here on each group registers its own types, so a component missing from the list above
    // may belong to one of these functions.
    RegisterRunRenderingSceneComponents();
    RegisterRunCoreSceneComponents();
    RegisterRunHudSceneComponents();
    RegisterEffectsSceneComponents();
    RegisterPigSceneComponents();
    // The screen groups are separate calls, and leaving one out would leave out whatever that
    // group registers.
    RunScreens::RegisterRunEndSceneComponents();
    RunScreens::RegisterRunFailedSceneComponents();
    RunScreens::RegisterRunFailedFlockPowerSceneComponents();
    RunScreens::RegisterOutOfBirdsSceneComponents();
    RunScreens::RegisterOutOfBirdsPopupSceneComponents();
    RunScreens::RegisterConfirmPopupSceneComponents();
    RunScreens::RegisterRunCompletedSceneComponents();
}

}  // namespace Brask::Tezra::Gameplay
