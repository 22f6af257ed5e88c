#include "game/birds/BirdsSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/DestructometerCardIcon.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/lyssa/LyssaAbility.h"
#include "game/level/Slingshot.h"

namespace Brask::Tezra::Gameplay {

void RegisterBirdsSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Shootable>("Shootable");
    Engine::ComponentRegistry::Register<Run::Slingshot>("Slingshot");
    Engine::ComponentRegistry::Register<Run::BirdPOIBehaviour>("BirdPOIBehaviour");
    Engine::ComponentRegistry::Register<Run::CollisionDetectionControl>("CollisionDetectionControl");
    Engine::ComponentRegistry::Register<Run::Bird>("Bird");
    Engine::ComponentRegistry::Register<Abilities::DefaultAbilityVisuals>("DefaultAbilityVisuals");
    Engine::ComponentRegistry::Register<DestructometerCardIconInitializer>("DestructometerCardIconInitializer");
    namespace Lyssa = Birds::Abilities::Lyssa;
    Engine::ComponentRegistry::Register<Lyssa::LyssaAbility>("LyssaAbility");
    Engine::ComponentRegistry::Register<Lyssa::LyssaAbilityVisualController>("LyssaAbilityVisualController");
    Engine::ComponentRegistry::Register<Lyssa::LyssaAbilityAudioController>("LyssaAbilityAudioController");
    Engine::ComponentRegistry::Register<Lyssa::SlowMotionRigidbody>("SlowMotionRigidbody");
    Engine::ComponentRegistry::Register<Lyssa::TransformScaler>("TransformScaler");
    Engine::ComponentRegistry::Register<Lyssa::Absorb::AbsorbTriggerDetector>("AbsorbTriggerDetector");
    Engine::ComponentRegistry::Register<Lyssa::Absorb::Absorber>("Absorber");
    Engine::ComponentRegistry::Register<Lyssa::Absorb::Absorbable>("Absorbable");
    Engine::ComponentRegistry::Register<Lyssa::Shoot::ShootingVisualsActivator>("ShootingVisualsActivator");
}

}  // namespace Brask::Tezra::Gameplay
