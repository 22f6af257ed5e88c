#pragma once
// The shooting phase of the absorb-and-shoot bird: the volley that fires the stored ammunition one
// body after another, started by a tap (aimed at the tapped point, shown by a crosshair) or by a
// collision (after a grace period, along the flight), with the shooter's force, spread, start
// position and recoil, the direction providers, the tapped-point calculator, the shooting effect
// requests and the crosshair. Waits are game time. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/lyssa/LyssaSupport.h"
#include "runtime/Enum.h"

namespace Engine {
class Camera;
class Collider2D;
}  // namespace Engine

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {
class AbsorbedBodyContainer;
class Absorber;
}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb

namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot {

class Bullet;

class IShootingDirectionProvider {
public:
    virtual ~IShootingDirectionProvider() = default;
    virtual Engine::Vector2 Get() = 0;
};

class ITapPositionCalculator {
public:
    virtual ~ITapPositionCalculator() = default;
    virtual void CalculateTapPosition() = 0;
    // InvalidOperationException "Tap position hasn't been calculated yet" before the first.
    virtual Engine::Vector2 GetLastCalculatedPosition() const = 0;
};

// The pointer's screen position as a world point at the bird's depth in the camera's space.
class TapPositionCalculator final : public ITapPositionCalculator {
public:
    TapPositionCalculator(Engine::Rigidbody2D* shooterRigidbody, Engine::Camera* camera);
    void CalculateTapPosition() override;
    Engine::Vector2 GetLastCalculatedPosition() const override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_shooterRigidbody;
    Engine::Ref<Engine::Camera> m_camera;
    std::optional<Engine::Vector2> m_lastTapPosition;
};

// From the bird to the last tapped point, anew for every bullet.
class TapDirectionProvider final : public IShootingDirectionProvider {
public:
    TapDirectionProvider(Engine::Rigidbody2D* shooterRigidbody, std::shared_ptr<ITapPositionCalculator> calculator);
    Engine::Vector2 Get() override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_shooterRigidbody;
    std::shared_ptr<ITapPositionCalculator> m_tapPositionCalculator;
};

class VectorDirectionProvider final : public IShootingDirectionProvider {
public:
    explicit VectorDirectionProvider(Engine::Vector2 direction) : m_direction(direction) {}
    Engine::Vector2 Get() override { return m_direction; }

private:
    Engine::Vector2 m_direction;
};

class ShootingDirectionProviderFactory {
public:
    ShootingDirectionProviderFactory(Engine::Rigidbody2D* rigidbody,
                                     std::shared_ptr<ITapPositionCalculator> tapPositionCalculator);
    std::shared_ptr<IShootingDirectionProvider> CreateTapProvider() const;
    // The bird's velocity direction now (zero at rest).
    std::shared_ptr<IShootingDirectionProvider> CreateRigidbodyVelocityProvider() const;

private:
    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
    std::shared_ptr<ITapPositionCalculator> m_tapPositionCalculator;
};

struct LyssaShootingEffectRequestEventArgs {
    Engine::Transform* EffectParent = nullptr;
};

// Requests the shooting effect on the first shot and then after every
// numberOfShotsToWaitBetweenVisualEffects shots without one.
class ShootingEffectSpawner {
public:
    ShootingEffectSpawner(Engine::Transform* effectParent, const ShootingPhaseConfiguration& configuration);
    void RegisterShot();

private:
    Engine::Ref<Engine::Transform> m_effectParent;
    ShootingPhaseConfiguration m_configuration;
    int32_t m_shotsUntilNextEffect = 0;
};

class Shooter {
public:
    Shooter(Engine::Rigidbody2D* shooterRigidbody, std::shared_ptr<Absorb::AbsorbedBodyContainer> container,
            const ShootingPhaseConfiguration& configuration, std::shared_ptr<ShootingEffectSpawner> effectSpawner);
    bool CanShoot() const;
    Engine::Routine Shoot(ShootingSettings settings, std::shared_ptr<IShootingDirectionProvider> directionProvider);
    // min(maxDelayBetweenObjects, maxDuration / n), n taken as 1 below 2.
    float DelayBetweenBullets(int32_t bulletsCount) const;

private:
    void ShootBullet(Bullet& bullet, Engine::Vector2 direction, const ShootingSettings& settings, int32_t shotIndex,
                     const std::vector<Engine::Ref<Engine::Collider2D>>& collidersToIgnore);

    Engine::Ref<Engine::Rigidbody2D> m_shooterRigidbody;
    Engine::Ref<Engine::Collider2D> m_shooterCollider;
    std::shared_ptr<Absorb::AbsorbedBodyContainer> m_absorbedBodyContainer;
    ShootingPhaseConfiguration m_configuration;
    RigidbodyRotator m_rigidbodyRotator;
    DestructiblePowerScaleProvider m_powerScaleProvider;
    std::shared_ptr<ShootingEffectSpawner> m_effectSpawner;
};

// The crosshair: hidden at set-up, left in the world at the tapped point, destroyed by the next
// slingshot shot or room activation.
class ShootingVisualsActivator : public KXBehaviour {
public:
    void Initialize();
    void Activate(Engine::Vector3 position);

    Engine::Ref<Engine::Transform> m_crosshairParent;
    Engine::Ref<Engine::ParticleSystem> m_crosshairParticles;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_crosshairParent", s.m_crosshairParent);
        v("m_crosshairParticles", s.m_crosshairParticles);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyWhenShown();

    GameStates::EventHandlerKey m_roomHandler{};
    GameStates::EventHandlerKey m_fireHandler{};
    bool m_subscribed = false;
};

enum class ShootingState : int32_t { NotConsumed = 0, Active = 1, Consumed = 2 };
TEZRA_ENUM(ShootingState, NotConsumed, Active, Consumed)

class ShootingAbilityPhase {
public:
    using State = ShootingState;

    ShootingAbilityPhase(const ShootingPhaseConfiguration& configuration, std::shared_ptr<Shooter> shooter,
                         Engine::Rigidbody2D* shooterRigidbody, SlowMotionRigidbody* slowMotionShootable,
                         Absorb::Absorber* absorber, LyssaAbilityVisualController* visualController,
                         ILyssaAbilityAudioController* audioController);

    bool CanShoot() const;
    bool CanActivate() const { return m_state == State::NotConsumed && CanShoot(); }
    bool IsActiveState() const { return m_state == State::Active; }
    State CurrentState() const noexcept { return m_state; }
    // The volley; raises "Can't activate shooting in state {0}" unless NotConsumed.
    Engine::Routine Activate(ShootingSettings settings, std::shared_ptr<IShootingDirectionProvider> directionProvider);

private:
    ShootingPhaseConfiguration m_configuration;
    std::shared_ptr<Shooter> m_shooter;
    Engine::Ref<Engine::Rigidbody2D> m_shooterRigidbody;
    Engine::Ref<SlowMotionRigidbody> m_slowMotionShootable;
    Engine::Ref<Absorb::Absorber> m_absorber;
    Engine::Ref<LyssaAbilityVisualController> m_visualController;
    AudioControllerRef m_audioController;
    State m_state = State::NotConsumed;
};

class ShootingByTapAbilityPhase {
public:
    ShootingByTapAbilityPhase(std::shared_ptr<ShootingAbilityPhase> shooting,
                              const ShootingPhaseConfiguration& configuration,
                              std::shared_ptr<ShootingDirectionProviderFactory> factory,
                              ShootingVisualsActivator* visualsActivator,
                              std::shared_ptr<ITapPositionCalculator> tapPositionCalculator);
    bool CanActivate() const;
    bool CanUpdateTapPosition() const;
    void UpdateTapPosition();
    Engine::Routine Activate();

private:
    std::shared_ptr<ShootingAbilityPhase> m_shooting;
    ShootingPhaseConfiguration m_configuration;
    std::shared_ptr<ShootingDirectionProviderFactory> m_shootingDirectionProviderFactory;
    Engine::Ref<ShootingVisualsActivator> m_visualsActivator;
    std::shared_ptr<ITapPositionCalculator> m_tapPositionCalculator;
    bool m_activated = false;
};

class ShootingByCollisionAbilityPhase {
public:
    ShootingByCollisionAbilityPhase(std::shared_ptr<ShootingAbilityPhase> shooting,
                                    const ShootingPhaseConfiguration& configuration,
                                    std::shared_ptr<ShootingDirectionProviderFactory> factory);
    bool CanActivate() const;
    Engine::Routine Activate();

private:
    Engine::Routine GracePeriod();

    std::shared_ptr<ShootingAbilityPhase> m_shooting;
    ShootingPhaseConfiguration m_configuration;
    std::shared_ptr<ShootingDirectionProviderFactory> m_shootingDirectionProviderFactory;
    bool m_isActivating = false;
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot
