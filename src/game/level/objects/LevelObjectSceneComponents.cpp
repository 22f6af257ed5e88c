/*
 * Fills the component registry with the level object types, pairing each C++ class with a string
 * key. It is one flat list with no branches and no state of its own, and no line uses the result
 * of another. The includes above bring in the class definitions that the Register template is
 * instantiated with, so a new component needs both its header and a line in the list.
 */
#include "game/level/objects/LevelObjectSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/Objective.h"
#include "game/level/RunPickups.h"
#include "game/level/objects/Bumper.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/Hooks.h"
#include "game/level/objects/HoverBalloon.h"
#include "game/level/objects/Launcher.h"
#include "game/level/objects/Lava.h"
#include "game/level/objects/MaterialSwitcher.h"
#include "game/level/objects/PolymorphBlast.h"
#include "game/level/objects/PigStatue.h"
#include "game/level/objects/Portal.h"
#include "game/level/objects/Rockets.h"
#include "game/level/objects/TargetedRocket.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/level/objects/SnapAttractor.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/objects/props/Throwable.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Gameplay {

// The keys are data, matched against text in level templates, so the compiler can't notice a key
// that no longer fits. Each key equals the unqualified class name today, but renaming a class
// doesn't require renaming its key, and changing a key means changing the templates that use it.
// The types live in Run while this function lives in Gameplay, hence the prefix on every type.
void RegisterLevelObjectSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Explosion>("Explosion");
    // Statue and trigger are separate components because the collision arrives at the trigger,
    // which reaches its statue through the m_face reference. Without such a reference a hit on the
    // trigger starts no sequence.
    Engine::ComponentRegistry::Register<Run::PigStatue>("PigStatue");
    Engine::ComponentRegistry::Register<Run::PigStatueTrigger>("PigStatueTrigger");
    Engine::ComponentRegistry::Register<Run::DieAfterTime>("DieAfterTime");
    Engine::ComponentRegistry::Register<Run::DieAtAltitude>("DieAtAltitude");
    Engine::ComponentRegistry::Register<Run::FallDownAndDestroy>("FallDownAndDestroy");
    Engine::ComponentRegistry::Register<Run::DestructibleProp>("DestructibleProp");
    Engine::ComponentRegistry::Register<Run::HingeJointBreaker>("HingeJointBreaker");
    Engine::ComponentRegistry::Register<Run::LayerSwitcher>("LayerSwitcher");
    Engine::ComponentRegistry::Register<Run::NoDamageCollider>("NoDamageCollider");
    Engine::ComponentRegistry::Register<Run::SoftBodyPart>("SoftBodyPart");
    Engine::ComponentRegistry::Register<Run::Fireball>("Fireball");
    Engine::ComponentRegistry::Register<Run::Snowball>("Snowball");
    Engine::ComponentRegistry::Register<Run::LockRoomRunning>("LockRoomRunning");
    Engine::ComponentRegistry::Register<Run::ScubaPigDestination>("ScubaPigDestination");
    Engine::ComponentRegistry::Register<Run::LensFlareVisibilityController>("LensFlareVisibilityController");
    Engine::ComponentRegistry::Register<Run::HealthBar>("HealthBar");
    Engine::ComponentRegistry::Register<Run::GUIBossHealthBar>("GUIBossHealthBar");
    Engine::ComponentRegistry::Register<Run::ConstantPushForce>("ConstantPushForce");
    Engine::ComponentRegistry::Register<Run::DragZone>("DragZone");
    Engine::ComponentRegistry::Register<Run::Fan>("Fan");
    Engine::ComponentRegistry::Register<Run::Geyser>("Geyser");
    Engine::ComponentRegistry::Register<Run::Floater>("Floater");
    Engine::ComponentRegistry::Register<Run::GravityChanger>("GravityChanger");
    Engine::ComponentRegistry::Register<Run::KillerZone>("KillerZone");
    Engine::ComponentRegistry::Register<Run::DestructibleMaterialDamageZone>("DestructibleMaterialDamageZone");
    Engine::ComponentRegistry::Register<Run::SlowmotionTrigger>("SlowmotionTrigger");
    Engine::ComponentRegistry::Register<Run::GravityScaleZone>("GravityScaleZone");
    Engine::ComponentRegistry::Register<Run::GravityZoneAffectee>("GravityZoneAffectee");
    // Lava's SceneFields visits the PoolSoakingFactors fields first, so the soaking settings
    // belong to this one component, next to the explosive prefab, the surface transform and the
    // swim speed factor. PoolSoakingFactors is a base class of Lava and gets no key of its own
    // here.
    Engine::ComponentRegistry::Register<Run::Lava>("Lava");
    // Constructing a RocketEngine also registers its "Launch" invokable, a second string that is
    // separate from the component key on this line.
    Engine::ComponentRegistry::Register<Run::RocketEngine>("RocketEngine");
    Engine::ComponentRegistry::Register<Run::RocketBox>("RocketBox");
    Engine::ComponentRegistry::Register<Run::TargetedRocket>("TargetedRocket");
    Engine::ComponentRegistry::Register<Run::Hook>("Hook");
    Engine::ComponentRegistry::Register<Run::HookLine>("HookLine");
    Engine::ComponentRegistry::Register<Run::HoverBalloon>("HoverBalloon");
    Engine::ComponentRegistry::Register<Run::SnapAttractor>("SnapAttractor");
    Engine::ComponentRegistry::Register<Run::SnapAttractable>("SnapAttractable");
    Engine::ComponentRegistry::Register<Run::DestroyTheThing>("DestroyTheThing");
    Engine::ComponentRegistry::Register<Run::PopThePigs>("PopThePigs");
    Engine::ComponentRegistry::Register<Run::ReturnTheObjects>("ReturnTheObjects");
    Engine::ComponentRegistry::Register<Run::RunPickup>("RunPickup");
    Engine::ComponentRegistry::Register<Run::RunPickupVisual>("RunPickupVisual");
    Engine::ComponentRegistry::Register<Run::Portal>("Portal");
    Engine::ComponentRegistry::Register<Run::Bumper>("Bumper");
    Engine::ComponentRegistry::Register<Run::FlipperBumper>("FlipperBumper");
    // Launcher goes on the object that catches and Launchable on the body to be caught, so each
    // needs its own key. The launcher holds references to the launchables it deals with, not to a
    // general body type.
    Engine::ComponentRegistry::Register<Run::Launcher>("Launcher");
    Engine::ComponentRegistry::Register<Run::Launchable>("Launchable");
    // Its scene fields are three parallel sets, one each for ice, wood and rock: effect, block
    // list, empty box and render material.
    Engine::ComponentRegistry::Register<Run::MaterialSwitcher>("MaterialSwitcher");
    Engine::ComponentRegistry::Register<Run::PolymorphBlast>("PolymorphBlast");
}

}  // namespace Brask::Tezra::Gameplay
