/*
 * Ties the names that templates use for components to the C++ types that implement them, so an
 * object described as text can be built with the right behaviour. All of it happens in one
 * function, which makes one registration call per type and keeps no state of its own. Scene
 * components go to the component registry, and one animator state behaviour goes to a register of
 * its own. The function has to run before a template that uses these names is instantiated,
 * because a name can be found only once it has been registered.
 */
#include "game/objects/ObjectsSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"
#include "game/objects/boosters/BounceZones.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/Prop.h"
#include "game/objects/props/SmallBehaviours.h"
#include "game/objects/props/Throwable.h"
#include "game/objects/spells/Woodifier.h"
#include "game/objects/triggers/Triggers.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/TapInteractor.h"
#include "game/objects/cameras/AuxiliaryCameras.h"
#include "game/objects/cameras/CameraShake.h"
#include "game/objects/cameras/ClassicGameCamera.h"
#include "game/objects/cameras/Cutscenes.h"
#include "game/level/objects/ScubaPigDestination.h"
#include "game/objects/pigs/BeamShooter.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/pigs/JetpackPig.h"
#include "game/objects/pigs/SwimmingPigs.h"
#include "game/objects/pigs/TeleporterPig.h"
#include "game/objects/pigs/ThrowingPigs.h"
#include "game/objects/pigs/UmbrellaPig.h"
#include "game/objects/pigs/TowerPig.h"
#include "game/objects/props/AmbientProps.h"
#include "game/objects/props/TapInteraction.h"
#include "game/objects/ui/ActiveInfiniteSpellsWidget.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/objects/visuals/PigScenarios.h"

namespace Brask::Tezra::Gameplay {

// The strings are a contract with the template data: a class can be renamed freely in C++, but
// changing its string cuts off the templates that use it. A new component needs its header
// included above and a line here whose string equals the "type" value in the template. No name
// occurs twice in this function, so the order of the calls does not matter and the blank lines
// only group them for reading.
void RegisterObjectsSceneComponents() {
    using Engine::ComponentRegistry;
    // Type and string are written separately and the compiler does not compare them. A copied line
    // with only one half changed still builds, and then creates the wrong component for that name.
    ComponentRegistry::Register<Run::Grubling>("Grubling");
    ComponentRegistry::Register<Run::GoldenPig>("GoldenPig");
    ComponentRegistry::Register<Run::BossPig>("BossPig");
    ComponentRegistry::Register<Run::QuantumPig>("QuantumPig");
    // A pig and its helper are registered one by one, here and for SlimePig and SlimeBomb below;
    // naming the pig does not bring in the other type.
    ComponentRegistry::Register<Run::GravityPig>("GravityPig");
    ComponentRegistry::Register<Run::GravityPigZone>("GravityPigZone");
    ComponentRegistry::Register<Run::SlimePig>("SlimePig");
    ComponentRegistry::Register<Run::SlimeBomb>("SlimeBomb");
    ComponentRegistry::Register<Run::ShufflePig>("ShufflePig");
    // A different type from BossPig above, with a string of its own, so a template must give the
    // exact name it means.
    ComponentRegistry::Register<Run::Boss>("Boss");
    ComponentRegistry::Register<Run::TowerPig>("TowerPig");
    ComponentRegistry::Register<Run::ScubaPig>("ScubaPig");
    ComponentRegistry::Register<Run::SwimmerPig>("SwimmerPig");
    ComponentRegistry::Register<Run::TeleporterPig>("TeleporterPig");
    ComponentRegistry::Register<Run::AimingTriggerThrower>("AimingTriggerThrower");
    ComponentRegistry::Register<Run::IntervalThrower>("IntervalThrower");
    ComponentRegistry::Register<Run::FartBomb>("FartBomb");
    ComponentRegistry::Register<Run::BalloonInflater>("BalloonInflater");
    ComponentRegistry::Register<Run::UmbrellaPig>("UmbrellaPig");
    ComponentRegistry::Register<Run::JetpackPig>("JetpackPig");
    ComponentRegistry::Register<Run::ContinuousBeamShooter>("ContinuousBeamShooter");
    ComponentRegistry::Register<Run::CharacterProp>("CharacterProp");
    ComponentRegistry::Register<Run::Prop>("Prop");
    ComponentRegistry::Register<Run::CameraMover>("CameraMover");
    ComponentRegistry::Register<Run::SelfDestruct>("SelfDestruct");
    ComponentRegistry::Register<Run::EnableColliderAfterTime>("EnableColliderAfterTime");
    ComponentRegistry::Register<Run::Throwable>("Throwable");
    ComponentRegistry::Register<Run::TeleportDestination>("TeleportDestination");
    ComponentRegistry::Register<Run::Umbrella>("Umbrella");
    ComponentRegistry::Register<Run::SpeedUpDeathZone>("SpeedUpDeathZone");
    ComponentRegistry::Register<Run::VisualToggle>("VisualToggle");
    ComponentRegistry::Register<Run::WindTunnel>("WindTunnel");
    ComponentRegistry::Register<Run::WindTunnelAffectee>("WindTunnelAffectee");
    ComponentRegistry::Register<Run::Vortex>("Vortex");
    ComponentRegistry::Register<Run::Water>("Water");
    ComponentRegistry::Register<Run::KXTriggerReceiver>("KXTriggerReceiver");
    ComponentRegistry::Register<Run::HealthTrigger>("HealthTrigger");
    ComponentRegistry::Register<Run::ShootableTrigger>("ShootableTrigger");
    ComponentRegistry::Register<Run::TutorialTriggerNotifier>("TutorialTriggerNotifier");
    ComponentRegistry::Register<Run::TutorialTriggerNotifierWithId>("TutorialTriggerNotifierWithId");
    // Works together with CapsuleBounceZone on the next line, which looks for its filter and its
    // capsule collider on its own object. A template that names the zone without a TriggerFilter
    // gets one that bounces nothing.
    ComponentRegistry::Register<Run::TriggerFilter>("TriggerFilter");
    ComponentRegistry::Register<Run::CapsuleBounceZone>("CapsuleBounceZone");
    ComponentRegistry::Register<Run::Woodifier>("Woodifier");
    // This and LineRenderer are engine types, registered through the same call as the game's own.
    // The strings carry no namespace, so engine and game components share one set of names and
    // must not clash.
    ComponentRegistry::Register<Engine::TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<Engine::LineRenderer>("LineRenderer");
    // Its header sits under game/birds and not with the level objects, although the type is in Run
    // like its neighbours.
    ComponentRegistry::Register<Run::TapInteractor>("TapInteractor");

    ComponentRegistry::Register<Run::StaticGameCamera>("StaticGameCamera");
    ComponentRegistry::Register<Run::ClassicGameCamera>("ClassicGameCamera");
    ComponentRegistry::Register<Run::CameraRotation>("CameraRotation");
    ComponentRegistry::Register<Run::CameraShake>("CameraShake");
    ComponentRegistry::Register<Run::CameraShakeEventListener>("CameraShakeEventListener");
    ComponentRegistry::Register<Run::Cutscene>("Cutscene");
    ComponentRegistry::Register<Run::CutsceneManager>("CutsceneManager");
    ComponentRegistry::Register<Run::PictureInPictureCamera>("PictureInPictureCamera");
    ComponentRegistry::Register<Run::RenderToTexture>("RenderToTexture");
    ComponentRegistry::Register<Run::SetTransparencySortingMode>("SetTransparencySortingMode");
    ComponentRegistry::Register<Run::OrthographicCameraController>("OrthographicCameraController");

    ComponentRegistry::Register<Run::TapInteractionDetector>("TapInteractionDetector");
    ComponentRegistry::Register<Run::HatchlingTapDetector>("HatchlingTapDetector");
    ComponentRegistry::Register<Run::ArrowBoard>("ArrowBoard");
    ComponentRegistry::Register<Run::BouncingMat>("BouncingMat");
    ComponentRegistry::Register<Run::Lantern>("Lantern");
    ComponentRegistry::Register<Run::PlayEffectOnTap>("PlayEffectOnTap");
    ComponentRegistry::Register<Run::IceSkatingPig>("IceSkatingPig");
    ComponentRegistry::Register<Run::JumpingFish>("JumpingFish");
    ComponentRegistry::Register<Run::TouchMovable>("TouchMovable");

    ComponentRegistry::Register<Run::PigScenarioLookDirection>("PigScenarioLookDirection");
    ComponentRegistry::Register<Run::PigScenarioTriggerHandler>("PigScenarioTriggerHandler");
    ComponentRegistry::Register<Run::PlayAnimationWithIndex>("PlayAnimationWithIndex");
    ComponentRegistry::Register<Run::RootMotionEnabler>("RootMotionEnabler");
    ComponentRegistry::Register<Run::TowerIntroduction>("TowerIntroduction");
    ComponentRegistry::Register<Run::CutsceneVisual>("CutsceneVisual");
    ComponentRegistry::Register<Run::FirstLevelScenario>("FirstLevelScenario");
    ComponentRegistry::Register<Run::PigStatueVisual>("PigStatueVisual");
    ComponentRegistry::Register<Run::Santapig>("Santapig");
    ComponentRegistry::Register<Run::ProceduralSnot>("ProceduralSnot");
    // The one type here from the Level namespace. Run and Level are both found through the
    // enclosing Brask::Tezra, and the template name leaves the namespace out.
    ComponentRegistry::Register<Level::ActiveInfiniteSpellsWidget>("ActiveInfiniteSpellsWidget");

    // Belongs to animator states and not to scene objects, so it is registered with
    // StateMachineBehaviour and not with ComponentRegistry.
    Engine::StateMachineBehaviour::Register<Run::RandomCycleOffset>("RandomCycleOffset");
}

}  // namespace Brask::Tezra::Gameplay
