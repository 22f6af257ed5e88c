#pragma once
// The absorb-and-shoot bird's mid-air ability. Once the bird has left the slingshot, the first
// absorbable body in its activation trigger opens the absorb window; the bodies pulled in become
// ammunition, which a tap fires at the tapped point (a later tap re-aims) or a collision fires
// along the flight after a grace period. Two one-way machines, each used at most once per bird:
// the absorb phase and the shooting phase.
//
// Set-up runs once, from SetShootable or from SetAbilityOwner with a launched bird, whichever
// comes first. Main thread only.

#include <memory>

#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/birds/abilities/lyssa/AbsorbPhase.h"
#include "game/birds/abilities/lyssa/Bullets.h"
#include "game/birds/abilities/lyssa/ShootingPhase.h"
#include "player/sections/game/birds/config/LyssaAbilityConfiguration.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa {

class LyssaAbility : public Run::ShootableAbility {
public:
    void SetShootable(Run::Shootable* shootable) override;
    void SetAbilityOwner(Gameplay::Abilities::IAbilityOwner* owner) override;
    bool ClickedInMidAir() override;
    void DisableAbilityBecauseOfCollision() override;

    // Ends an open window early and leaves the slow motion without a velocity reset.
    void DeactivateAbsorption();
    bool CanActivateShootingByTap() const;
    bool CanActivateShootingByCollision() const;
    bool IsSetUp() const noexcept { return m_absorbPhase != nullptr; }

    const LyssaAbilityConfiguration& Configuration() const noexcept { return m_configuration; }
    Absorb::AbsorbAbilityPhase* AbsorbPhase() const noexcept { return m_absorbPhase.get(); }
    Shoot::ShootingAbilityPhase* ShootingPhase() const noexcept { return m_shootingPhase.get(); }
    SlowMotionRigidbody* SlowMotion() const noexcept { return m_slowMotionRigidbody.Get(); }
    Absorb::AbsorbedBodyContainer* Store() const noexcept { return m_container.get(); }

    // Template references.
    Engine::Ref<Absorb::AbsorbTriggerDetector> m_absorbActivationDetector;
    Engine::Ref<Absorb::Absorber> m_absorber;
    Engine::Ref<LyssaAbilityVisualController> m_visualController;
    LyssaAbilityConfiguration m_configuration;
    Engine::Ref<Shoot::ShootingVisualsActivator> m_shootingVisualsActivator;
    Engine::Ref<LyssaAbilityAudioController> m_audioController;
    Engine::Ref<Engine::Transform> m_shootingFxParent;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_absorbActivationDetector", s.m_absorbActivationDetector);
        v("m_absorber", s.m_absorber);
        v("m_visualController", s.m_visualController);
        v("m_configuration", s.m_configuration);  // copied with the template; templates cannot name records
        v("m_shootingVisualsActivator", s.m_shootingVisualsActivator);
        v("m_audioController", s.m_audioController);
        v("m_shootingFxParent", s.m_shootingFxParent);
    }

private:
    void SetUp(Run::Shootable* shootable);
    void OnAbsorbActivationTriggered(Engine::Rigidbody2D* body);

    std::shared_ptr<Absorb::AbsorbedBodyContainer> m_container;
    std::unique_ptr<Absorb::AbsorbAbilityPhase> m_absorbPhase;
    std::shared_ptr<Shoot::ShootingAbilityPhase> m_shootingPhase;
    std::unique_ptr<Shoot::ShootingByTapAbilityPhase> m_shootingByTapPhase;
    std::unique_ptr<Shoot::ShootingByCollisionAbilityPhase> m_shootingByCollisionPhase;
    Engine::Ref<SlowMotionRigidbody> m_slowMotionRigidbody;
    Runtime::Connection m_activationConnection;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa
