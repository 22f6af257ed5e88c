#pragma once
// The base of the template bird powers: a component on an ability template that the bird's
// controller instantiates under the bird. It counts the accepted mid-air activations, refuses them
// once used up, after a collision (when m_disableOnCollision) or while a tutorial locks it, reads
// the gamepad's A button itself every frame, and announces each accepted activation with
// ShootableAbilityTriggeredEventArgs before the power acts. A touch never activates it.
//
// Powers override the hooks they need; an override of ClickedInMidAir calls the base first and
// acts only when it accepted. Main thread only.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/birds/abilities/Abilities.h"

namespace Brask::Tezra::Run {

class Shootable;

class ShootableAbility : public KXBehaviour, public Gameplay::Abilities::IShootableAbility {
public:
    bool IsDisabledByTutorial() const override { return m_isDisabledByTutorial; }
    void SetIsDisabledByTutorial(bool value) override { m_isDisabledByTutorial = value; }
    bool WasActivatedThisFrame() const override { return m_wasActivatedThisFrame; }
    void SetWasActivatedThisFrame(bool value) noexcept { m_wasActivatedThisFrame = value; }

    // Allowed activations left, no collision (whatever m_disableOnCollision says) and no tutorial lock.
    bool IsEnabled() const override {
        return m_clickCount < m_numberOfMidAirClicksAllowed && !m_hasCollided && !m_isDisabledByTutorial;
    }
    bool IsUsedUp() const override { return m_clickCount >= m_numberOfMidAirClicksAllowed; }
    bool IsDisabledBecauseOfCollision() const override { return m_hasCollided; }
    bool IsDisabledByCollision() const { return m_disableOnCollision && m_hasCollided; }
    bool HasAbilityBeenActivated() const override { return m_clickCount > 0; }
    int32_t ClickCount() const noexcept { return m_clickCount; }
    int32_t NumberOfMidAirClicksAllowed() const noexcept { return m_numberOfMidAirClicksAllowed; }

    // Called once by the template controller after instantiation.
    virtual void SetShootable(Shootable* shootable);
    // The bird when the owner is one, otherwise none (the configured path's DefaultAbility).
    void SetAbilityOwner(Gameplay::Abilities::IAbilityOwner* owner) override;

    // The mid-air activation: false with nothing changed when refused; otherwise marks the bird,
    // sends ShootableAbilityTriggeredEventArgs, counts the activation and answers true.
    virtual bool ClickedInMidAir();
    void ForceAbilityToActivate() override { ClickedInMidAir(); }
    void PlayAbility() { ClickedInMidAir(); }

    void DisableAbilityBecauseOfCollision() override { m_hasCollided = true; }
    void EnteredBumperTrigger() override {}
    void CollidedWithNoDamageCollider() override {}
    void AboutToGetTeleported() override {}
    void JustGotTeleported(Engine::Vector3) override {}
    void ResumeFlight() override {}
    void ShootableDied(bool) override {}

    // Template settings.
    int32_t m_numberOfMidAirClicksAllowed = 0;
    bool m_disableOnCollision = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_numberOfMidAirClicksAllowed", s.m_numberOfMidAirClicksAllowed);
        v("m_disableOnCollision", s.m_disableOnCollision);
    }

protected:
    // The frame step; a power that overrides it runs the base's first.
    void Update() override;

    Shootable* m_shootable = nullptr;

private:
    bool m_isDisabledByTutorial = false;
    bool m_wasActivatedThisFrame = false;
    int32_t m_clickCount = 0;
    bool m_hasCollided = false;
};

}  // namespace Brask::Tezra::Run
