#pragma once
// The configured path's dive ("DiveNew"): activated in flight, the bird flies a full loop, plunges
// straight down, drills through destructibles and, grounded, sends the earthquake along the ground.
// DiveAbility forwards the bird's flight events to the current state of its StatesController
// (DiveStates.h); the visuals object (its configuration, earthquake effects, boost effect and
// trail) comes from the "AbilitiesVisualsMap" and is re-parented under the bird.
//
// The states step after real-time delays of one fixed step, so the time scale does not slow them.
// Destroying the visuals (with the bird) or the ability cancels the running state. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/math/Quaternion.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/Abilities.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake {
class EarthquakeFXVisuals;
}

namespace Brask::Tezra::Gameplay::Abilities::Dive::States {
class StatesController;
}

namespace Brask::Tezra::Gameplay::Abilities::Dive {

class DiveAbilityConfiguration : public KXBehaviour {
public:
    bool DisableOnCollision() const noexcept { return m_disableOnCollision; }
    int32_t AvailableActivations() const noexcept { return m_numberOfMidAirClicksAllowed; }
    float ExitLoopSpeed() const noexcept { return m_exitLoopSpeed; }
    float RotationSpeed() const noexcept { return m_rotationSpeed; }
    float LoopSpeed() const noexcept { return m_loopSpeed; }
    float DiveMassFactor() const noexcept { return m_diveMassFactor; }
    float DiveSpeed() const noexcept { return m_diveSpeed; }
    float DiveDrillDuration() const noexcept { return m_drillDuration; }
    float EarthquakeSize() const noexcept { return m_earthquakeSize; }
    float EarthquakeDuration() const noexcept { return m_earthquakeDuration; }
    float EarthquakePower() const noexcept { return m_earthquakePower; }
    float DiveBossDamageFactor() const noexcept { return m_diveBossDamageFactor; }

    bool m_disableOnCollision = true;
    int32_t m_numberOfMidAirClicksAllowed = 1;
    float m_exitLoopSpeed = 85.0f;
    // Turns a second.
    float m_rotationSpeed = 1.65f;
    float m_loopSpeed = 90.0f;
    float m_diveMassFactor = 2.5f;
    float m_diveSpeed = 90.0f;
    // Seconds.
    float m_drillDuration = 90.0f;
    // World units each side.
    float m_earthquakeSize = 100.0f;
    float m_earthquakeDuration = 1.0f;
    float m_earthquakePower = 20.0f;
    float m_diveBossDamageFactor = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_disableOnCollision", s.m_disableOnCollision);
        v("m_numberOfMidAirClicksAllowed", s.m_numberOfMidAirClicksAllowed);
        v("m_exitLoopSpeed", s.m_exitLoopSpeed);
        v("m_rotationSpeed", s.m_rotationSpeed);
        v("m_loopSpeed", s.m_loopSpeed);
        v("m_diveMassFactor", s.m_diveMassFactor);
        v("m_diveSpeed", s.m_diveSpeed);
        v("m_drillDuration", s.m_drillDuration);
        v("m_earthquakeSize", s.m_earthquakeSize);
        v("m_earthquakeDuration", s.m_earthquakeDuration);
        v("m_earthquakePower", s.m_earthquakePower);
        v("m_diveBossDamageFactor", s.m_diveBossDamageFactor);
    }
};

class DiveAbilityVisuals : public AbilityVisualsBase {
public:
    DiveAbilityConfiguration* AbilityConfiguration() const noexcept { return m_abilityConfiguration.Get(); }
    Earthquake::EarthquakeFXVisuals* EarthquakeFXVisuals() const noexcept { return m_earthquakeFXVisuals.Get(); }
    // The trail's time; 0 without a trail.
    float TrailRendererTime() const;
    bool TrailRendererEnabled() const;
    // Called every frame while set.
    void SetUpdateHandler(std::function<void()> handler) { m_updateHandler = std::move(handler); }
    void SetTrailRendererEnabled(bool enabled);
    void PlayLoopEffects(Engine::Vector3 position, Engine::Quaternion rotation);

    Engine::Ref<DiveAbilityConfiguration> m_abilityConfiguration;
    Engine::Ref<Earthquake::EarthquakeFXVisuals> m_earthquakeFXVisuals;
    Engine::Ref<Engine::GameObject> m_boostParticles;
    Engine::Ref<Engine::TrailRenderer> m_trailRenderer;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_abilityConfiguration", s.m_abilityConfiguration);
        v("m_earthquakeFXVisuals", s.m_earthquakeFXVisuals);
        v("m_boostParticles", s.m_boostParticles);
        v("m_trailRenderer", s.m_trailRenderer);
    }

protected:
    void Update() override;

private:
    std::function<void()> m_updateHandler;
};

class DiveAbility final : public IAbility {
public:
    // InvalidOperationException when the visuals or their configuration are missing.
    explicit DiveAbility(DiveAbilityVisuals* visuals);
    ~DiveAbility() override;

    Runtime::EventSource<>& Activated() override { return m_activated; }
    bool IsActivated() const override { return m_isActivated; }
    bool IsInProgress() const override;
    void SetAbilityOwner(IAbilityOwner* owner) override;
    void SetDisabled(bool isDisabled) override { m_isDisabled = isDisabled; }
    void Activate() override;
    void OnAbilityOwnerDied(bool silentDeath) override;
    void OnCollision(const Engine::Collision2D& collision, bool isNoDamageCollider) override;
    void OnResumeFlight() override {}
    void OnEnteredBumperTrigger() override;
    void OnEnteredSlide() override;
    void OnBeforeTeleportation() override;
    void OnAfterTeleportation(Engine::Vector3 directionOfReceivingPortal) override;
    void OnLauncherAttach(Engine::GameObject* attached) override;
    Engine::GameObject* AbilityObject() const override;

    States::StatesController* StatesController() const noexcept { return m_statesController.get(); }
    bool IsCollided() const noexcept { return m_isCollided; }
    int32_t ActivationsCount() const noexcept { return m_activationsCount; }

private:
    void OnVisualsUpdate();

    Runtime::Event<> m_activated;
    bool m_isActivated = false;
    Engine::Ref<DiveAbilityVisuals> m_visuals;
    Engine::Ref<DiveAbilityConfiguration> m_configuration;
    IAbilityOwner* m_abilityOwner = nullptr;
    std::unique_ptr<States::StatesController> m_statesController;
    bool m_isDisabled = false;
    bool m_isCollided = false;
    int32_t m_activationsCount = 0;
    float m_trailRendererPauseTime = 0.0f;
};

class DiveAbilityFactory final : public IAbilityFactory {
public:
    static constexpr const char* ABILITY_TYPE = "DiveNew";
    using Dependencies = std::tuple<std::shared_ptr<AbilitiesVisualsLoader>>;
    explicit DiveAbilityFactory(std::shared_ptr<AbilitiesVisualsLoader> abilitiesVisualsLoader);

    bool CanCreate(const AbilityType& type) const override { return type.Value == ABILITY_TYPE; }
    std::unique_ptr<IAbility> Create(const AbilityType& type) override;

private:
    std::shared_ptr<AbilitiesVisualsLoader> m_abilitiesVisualsLoader;
};

}  // namespace Brask::Tezra::Gameplay::Abilities::Dive
