/*
 * Assembles the bird's absorb-and-shoot ability and decides which phase runs. Setup builds the
 * parts for one shootable; afterwards a trigger report starts absorption, a mid-air tap moves the
 * aim or starts shooting, and a collision starts shooting or ends the ability. The absorber and
 * the shooter share one container, which carries the bodies from the first phase to the second.
 * Neither kind of shooting can start until absorption has been activated.
 */
#include "game/birds/abilities/lyssa/LyssaAbility.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "game/birds/Shootable.h"
#include "game/level/construction/LevelPrefabs.h"
#include "player/sections/game/birds/config/BirdAbilityConfiguration.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa {

void LyssaAbility::SetShootable(Run::Shootable* shootable) {
    ShootableAbility::SetShootable(shootable);
    SetUp(shootable);
}

// Setup can be reached from here or from SetShootable; the guard in SetUp lets only the first
// arrival with a shootable build the parts.
void LyssaAbility::SetAbilityOwner(Gameplay::Abilities::IAbilityOwner* owner) {
    ShootableAbility::SetAbilityOwner(owner);
    if (m_shootable != nullptr) SetUp(m_shootable);
}

// Builds from the bottom up, since later parts take earlier ones: the container before the
// absorber and the shooter, the slow-motion component before the phases that use it.
void LyssaAbility::SetUp(Run::Shootable* shootable) {
    if (IsSetUp() || shootable == nullptr) return;
    using Provider = Commons::Configuration::IConfigurationDataProvider<Gameplay::BirdAbilityConfiguration>;
    if (auto provider = ::ServiceLocator<Provider>::Service()) {
        Gameplay::BirdAbilityConfiguration section = provider->GetConfiguration();
        // The override replaces the whole configuration without merging fields, and must be in
        // place before anything below is built from it. Without one, the values already held stay.
        if (section.LyssaOverrideConfiguration) m_configuration = *section.LyssaOverrideConfiguration;
    }
    const Absorb::AbsorbConfiguration& absorb = m_configuration.absorbConfiguration;
    const Shoot::ShootingPhaseConfiguration& shooting = m_configuration.shootingConfiguration;

    Engine::Rigidbody2D* body = shootable->Rigidbody2D();
    Engine::Collider2D* collider = shootable->GetComponent<Engine::Collider2D>();

    auto factory = std::make_shared<Shoot::BulletFactory>(collider);
    // The replacer uses the loader only inside its constructor, so a local handle and a raw
    // pointer are enough.
    auto prefabs = ::ServiceLocator<Level::ILevelPrefabLoader>::Service();
    auto replacer =
        std::make_shared<Shoot::BulletReplacer>(shooting.destructibleBulletReplacements, prefabs.get(), factory,
                                                ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
    m_container = std::make_shared<Absorb::AbsorbedBodyContainer>(shooting, factory, replacer);

    if (Absorb::AbsorbTriggerDetector* detector = m_absorbActivationDetector.Get()) {
        detector->Initialize(absorb.absorbActivationColliderOverride, body, true);
        // The callback holds a bare this, so the connection must not outlive the ability.
        m_activationConnection = detector->OnTriggerDetected().Subscribe(
            [this](Engine::Rigidbody2D* detected) { OnAbsorbActivationTriggered(detected); });
    }
    if (Absorb::Absorber* absorber = m_absorber.Get()) absorber->Initialize(body, collider, absorb, m_container);
    if (LyssaAbilityVisualController* visuals = m_visualController.Get()) visuals->Initialize(shootable);
    m_slowMotionRigidbody = shootable->GameObject()->AddComponent<SlowMotionRigidbody>();

    m_absorbPhase = std::make_unique<Absorb::AbsorbAbilityPhase>(
        m_absorbActivationDetector.Get(), m_absorber.Get(), m_slowMotionRigidbody.Get(), absorb, shootable,
        m_visualController.Get(), std::make_shared<RigidbodyRotator>(body), m_audioController.Get());
    m_numberOfMidAirClicksAllowed = shooting.numberOfTapsAllowedToShoot;

    auto calculator = std::make_shared<Shoot::TapPositionCalculator>(body, Engine::Camera::Main());
    auto directions = std::make_shared<Shoot::ShootingDirectionProviderFactory>(body, calculator);
    auto effects = std::make_shared<Shoot::ShootingEffectSpawner>(m_shootingFxParent.Get(), shooting);
    auto shooter = std::make_shared<Shoot::Shooter>(body, m_container, shooting, effects);
    if (Shoot::ShootingVisualsActivator* crosshair = m_shootingVisualsActivator.Get()) crosshair->Initialize();
    // One shooting phase serves both the tap and the collision wrapper, so the two routes work on
    // the same state.
    m_shootingPhase = std::make_shared<Shoot::ShootingAbilityPhase>(shooting, shooter, body,
                                                                    m_slowMotionRigidbody.Get(), m_absorber.Get(),
                                                                    m_visualController.Get(), m_audioController.Get());
    m_shootingByTapPhase = std::make_unique<Shoot::ShootingByTapAbilityPhase>(
        m_shootingPhase, shooting, directions, m_shootingVisualsActivator.Get(), calculator);
    m_shootingByCollisionPhase =
        std::make_unique<Shoot::ShootingByCollisionAbilityPhase>(m_shootingPhase, shooting, directions);
}

// The detected body is not used; the report only serves as the signal to start.
void LyssaAbility::OnAbsorbActivationTriggered(Engine::Rigidbody2D*) {
    if (m_absorbPhase) StartCoroutine(m_absorbPhase->Activate());
}

// Checking the absorb phase also covers the shooting phases, which SetUp creates in the same run.
bool LyssaAbility::CanActivateShootingByTap() const {
    return m_absorbPhase && m_absorbPhase->HasBeenActivated() && m_shootingByTapPhase->CanActivate();
}

bool LyssaAbility::CanActivateShootingByCollision() const {
    return m_absorbPhase && m_absorbPhase->HasBeenActivated() && m_shootingByCollisionPhase->CanActivate();
}

// Returns true when the tap was used. A tap the base class refuses goes no further, and moving the
// aim is tried before starting, so a tap that can still adjust the target does not launch the
// phase again.
bool LyssaAbility::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    if (!IsSetUp()) return false;
    if (m_shootingByTapPhase->CanUpdateTapPosition()) {
        m_shootingByTapPhase->UpdateTapPosition();
        return true;
    }
    if (CanActivateShootingByTap()) {
        DeactivateAbsorption();
        StartCoroutine(m_shootingByTapPhase->Activate());
        return true;
    }
    return false;
}

void LyssaAbility::DisableAbilityBecauseOfCollision() {
    if (IsSetUp()) {
        DeactivateAbsorption();
        // Asked after absorption was stopped, so this route relies on HasBeenActivated staying
        // true once the phase is deactivated. When shooting starts, the base class is not told of
        // the collision and the ability stays on.
        if (CanActivateShootingByCollision()) {
            StartCoroutine(m_shootingByCollisionPhase->Activate());
            return;
        }
    }
    ShootableAbility::DisableAbilityBecauseOfCollision();
}

// Runs before shooting starts by either route, so pulling and slow motion from the absorb phase do
// not carry on into it.
void LyssaAbility::DeactivateAbsorption() {
    if (m_absorbPhase) m_absorbPhase->Deactivate();
    if (SlowMotionRigidbody* slow = m_slowMotionRigidbody.Get()) slow->Deactivate(false);
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa
