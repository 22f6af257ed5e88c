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

namespace Brask::Tezra::Gameplay {

void RegisterObjectsSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Run::Grubling>("Grubling");
    ComponentRegistry::Register<Run::GoldenPig>("GoldenPig");
    ComponentRegistry::Register<Run::BossPig>("BossPig");
    ComponentRegistry::Register<Run::QuantumPig>("QuantumPig");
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
    ComponentRegistry::Register<Run::TriggerFilter>("TriggerFilter");
    ComponentRegistry::Register<Run::CapsuleBounceZone>("CapsuleBounceZone");
    ComponentRegistry::Register<Run::Woodifier>("Woodifier");
}

}  // namespace Brask::Tezra::Gameplay
