/*
 * Fills the engine's component registry with component types for birds, abilities, spells,
 * slingshots and their views. A single function does this as a flat list of Register calls, in
 * which the template argument picks the C++ type and the string is the name it is registered
 * under. No call uses the result of another and the function keeps no state, so its whole effect
 * lies in the registry. It therefore has to run before anything looks up one of these names. The
 * types come from several namespaces, and the way each is qualified decides which type is meant.
 */
#include "game/birds/BirdsSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/DestructometerCardIcon.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/BrumbleAbility.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/Dive.h"
#include "game/birds/abilities/PinkBirdAbility.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/birds/abilities/Battlecry.h"
#include "game/birds/abilities/Bomb.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/Grenade.h"
#include "game/birds/abilities/OrangeBirdAbility.h"
#include "game/birds/abilities/SnotShooter.h"
#include "game/birds/abilities/lyssa/LyssaAbility.h"
#include "game/level/Slingshot.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/birds/effects/VisualEffectSelections.h"
#include "game/birds/modifiers/GameplayModifiersPopup.h"
#include "game/birds/spells/Aquilor.h"
#include "game/birds/spells/Blizzard.h"
#include "game/birds/spells/Chili.h"
#include "game/birds/spells/Fireworks.h"
#include "game/birds/spells/Lightning.h"
#include "game/birds/spells/Lullaby.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/birds/spells/PigInflater.h"
#include "game/birds/spells/SpellPanel.h"
#include "game/level/SlingshotLoaders.h"
#include "game/level/SlingshotStringAnimator.h"

namespace Brask::Tezra::Gameplay {

// A new component needs a line here with a name of its own. The string is independent of the class
// name, so renaming a class does not rename its entry, and data that uses the old string keeps
// matching only while the string stays as it is.
void RegisterBirdsSceneComponents() {
    // The leading :: starts the lookup at the global namespace. Without it the lookup would begin
    // inside Gameplay and stop at the first enclosing scope that has a matching name.
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Shootable>("Shootable");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Slingshot>("Slingshot");
    // This one declares no SceneFields. It finds its Shootable and AIPointOfInterest in Awake, and
    // its handlers do nothing when either is absent, so an object with this component needs the
    // other two as well.
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::BirdPOIBehaviour>("BirdPOIBehaviour");
    // Its contact flag, speed-limit flag and speed limit are listed in SceneFields; fields left
    // unset keep the defaults true, true and 30.
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CollisionDetectionControl>("CollisionDetectionControl");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Bird>("Bird");
    // Abilities:: has no leading ::, so it is looked up from Gameplay outwards, unlike the Run
    // types around it.
    Engine::ComponentRegistry::Register<Abilities::DefaultAbilityVisuals>("DefaultAbilityVisuals");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::BrumbleAbility>("BrumbleAbility");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::PinkBirdAbility>("PinkBirdAbility");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::PinkaBubbleCollisionDetection>(
        "PinkaBubbleCollisionDetection");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::PinkaBubbleAnimator>("PinkaBubbleAnimator");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::PinkaObjectBubble>("PinkaObjectBubble");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Dive>("Dive");
    // Dive is a namespace here, whereas the Run::Dive registered just above is a class; the two
    // are unrelated names and both qualifications are needed.
    Engine::ComponentRegistry::Register<Abilities::Dive::DiveAbilityConfiguration>("DiveAbilityConfiguration");
    Engine::ComponentRegistry::Register<Abilities::Dive::DiveAbilityVisuals>("DiveAbilityVisuals");
    Engine::ComponentRegistry::Register<Abilities::Dive::Earthquake::EarthquakeFXVisuals>("EarthquakeFXVisuals");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Battlecry>("Battlecry");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Boost>("Boost");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Bomb>("Bomb");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::ClusterBomb>("ClusterBomb");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Grenade>("Grenade");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::GrenadeColliderTimer>("GrenadeColliderTimer");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SnotShooter>("SnotShooter");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SnotBomb>("SnotBomb");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::OrangeBirdAbility>("OrangeBirdAbility");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::OrangeBirdAbilityRendering>("OrangeBirdAbilityRendering");
    Engine::ComponentRegistry::Register<DestructometerCardIconInitializer>("DestructometerCardIconInitializer");
    namespace Lyssa = ::Brask::Tezra::Birds::Abilities::Lyssa;
    // Lyssa is a local alias for a namespace under Tezra::Birds. The alias spells the full path
    // because Gameplay has a Birds namespace of its own, declared in BirdTemplates.h, and where
    // that is visible a plain Birds:: would stop there.
    Engine::ComponentRegistry::Register<Lyssa::LyssaAbility>("LyssaAbility");
    Engine::ComponentRegistry::Register<Lyssa::LyssaAbilityVisualController>("LyssaAbilityVisualController");
    Engine::ComponentRegistry::Register<Lyssa::LyssaAbilityAudioController>("LyssaAbilityAudioController");
    Engine::ComponentRegistry::Register<Lyssa::SlowMotionRigidbody>("SlowMotionRigidbody");
    Engine::ComponentRegistry::Register<Lyssa::TransformScaler>("TransformScaler");
    Engine::ComponentRegistry::Register<Lyssa::Absorb::AbsorbTriggerDetector>("AbsorbTriggerDetector");
    Engine::ComponentRegistry::Register<Lyssa::Absorb::Absorber>("Absorber");
    // The same type that BirdEffectContracts.h makes available as Run::Absorbable, so it needs
    // just this one entry.
    Engine::ComponentRegistry::Register<Lyssa::Absorb::Absorbable>("Absorbable");
    Engine::ComponentRegistry::Register<Lyssa::Shoot::ShootingVisualsActivator>("ShootingVisualsActivator");
    Engine::ComponentRegistry::Register<VFX::VisualEffectPackage>("VisualEffectPackage");
    Engine::ComponentRegistry::Register<VFX::AutoDestroyParticles>("AutoDestroyParticles");
    // The view types sit in GameplayModifiers::UI::Views, which is not the UI namespace that the
    // spell panel types below use.
    Engine::ComponentRegistry::Register<GameplayModifiers::UI::Views::ModifiersView>("ModifiersView");
    Engine::ComponentRegistry::Register<GameplayModifiers::UI::Views::GameplayModifiersView>("GameplayModifiersView");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SlingshotStringAnimator>("SlingshotStringAnimator");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SlingshotLoader>("SlingshotLoader");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardgameSlingshotLoader>("CardgameSlingshotLoader");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SlingshotBottomMeshLoader>("SlingshotBottomMeshLoader");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SlingshotBreakable>("SlingshotBreakable");
    // Registration goes class by class: the entry for Lightning does not cover LightningBolt. The
    // same holds for the other spells with companion types, such as Lullaby with its curtain and
    // PigInflater with its bolt.
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Lightning>("Lightning");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::LightningBolt>("LightningBolt");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Lullaby>("Lullaby");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::LullabyCurtain>("LullabyCurtain");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::MagicDuck>("MagicDuck");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::MagicDuckSpawnPointsHandler>(
        "MagicDuckSpawnPointsHandler");
    // The one entry whose name differs from its class: SpawnerPosition is registered as
    // CustomMagicDuckSpawnerPosition. Changing the string to match the class would break lookups
    // by the longer name.
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::SpawnerPosition>("CustomMagicDuckSpawnerPosition");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::AquilorCaller>("AquilorCaller");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Aquilor>("Aquilor");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::PigInflater>("PigInflater");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::InflaterBolt>("InflaterBolt");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Blizzard>("Blizzard");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Chili>("Chili");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Fireworks>("Fireworks");
    // UI:: is resolved from Gameplay outwards, so it does not reach into GameplayModifiers::UI.
    Engine::ComponentRegistry::Register<UI::SpellButton>("SpellButton");
    Engine::ComponentRegistry::Register<UI::SpellPanelView>("SpellPanelView");
}

}  // namespace Brask::Tezra::Gameplay
