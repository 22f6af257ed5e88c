#pragma once
// The pigs that throw at the player's birds. The aiming thrower throws its templates in turn at the
// first tracked bird above it in clear sight, leading the bird's motion, then cools down (napping
// when asked); the interval thrower throws its templates in turn at fixed intervals along a fixed
// direction. A template that cannot be made is not thrown and leaves the turn where it was. Both stop
// for good once the pig is disabled and pause while its AI sleeps. The balloon inflater floats away
// on a balloon some time after a bird is fired. The fart bomb pushes every body in a cone once, in
// the first frame of its life.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/objects/pigs/FunctionalPig.h"

namespace Brask::Tezra::Run {

class IPigAIState;
class Shootable;
class ShootableTracker;
class Throwable;
class VisualToggle;

// Makes the next of `templates` at the spawn point, unrotated, and advances `nextIndex` (wrapping);
// the pig's collider and the throwable's ignore each other. Null when nothing was made.
Throwable* SpawnNextThrowable(const std::vector<Engine::Ref<Throwable>>& templates, int32_t& nextIndex,
                              const Engine::Transform* spawnPoint, const KXBehaviour& pig);

class AimingTriggerThrower : public FunctionalPig {
public:
    static constexpr float kMaxNapBuffer = 1.0f;

    // The bird is above the pig (in the pig's frame) and nothing of m_layerMask lies between.
    bool IsLineOfSightToShootableClear(const Shootable& shootable) const;
    Throwable* SpawnThrowable();
    Engine::Vector2 GetThrowVector(const Shootable& shootable) const;
    void HandleToggleCooldownVisuals();

    float CooldownTimer() const noexcept { return m_cooldownTimer; }
    int32_t NextTemplateIndex() const noexcept { return m_nextTemplateIndex; }

    std::vector<Engine::Ref<Throwable>> m_throwableTemplates;
    Engine::Ref<Engine::Transform> m_spawnPoint;
    float m_throwCooldown = 0.0f;
    float m_throwForce = 0.0f;
    float m_leadFactor = 0.0f;
    bool m_isThrowing = true;
    int32_t m_layerMask = 0;
    bool m_fallAsleepDuringCooldown = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_throwableTemplates", s.m_throwableTemplates);
        v("m_spawnPoint", s.m_spawnPoint);
        v("m_throwCooldown", s.m_throwCooldown);
        v("m_throwForce", s.m_throwForce);
        v("m_leadFactor", s.m_leadFactor);
        v("m_isThrowing", s.m_isThrowing);
        v("m_layerMask", s.m_layerMask);
        v("m_fallAsleepDuringCooldown", s.m_fallAsleepDuringCooldown);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine SleepAfterSeconds(float buffer);

    float m_cooldownTimer = 0.0f;
    int32_t m_nextTemplateIndex = 0;
    Engine::Ref<ShootableTracker> m_shootableTracker;
    IPigAIState* m_aiControllerPig = nullptr;
    std::vector<Engine::Ref<VisualToggle>> m_visualCooldownToggles;
    bool m_previousCooldownState = false;
};

class IntervalThrower : public FunctionalPig {
public:
    static constexpr Engine::Vector2 kDefaultDirection{-0.70710677f, 0.70710677f};

    Throwable* SpawnThrowable();
    // Towards the aim point (up-left at 45 degrees without one), of a random force in the range.
    Engine::Vector2 GetThrowVector() const;

    float ThrowTimer() const noexcept { return m_throwTimer; }

    std::vector<Engine::Ref<Throwable>> m_throwableTemplates;
    Engine::Ref<Engine::Transform> m_spawnPoint;
    Engine::Ref<Engine::Transform> m_aimPoint;
    float m_throwInterval = 0.0f;
    float m_minThrowForce = 0.0f;
    float m_maxThrowForce = 0.0f;
    bool m_isThrowing = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_throwableTemplates", s.m_throwableTemplates);
        v("m_spawnPoint", s.m_spawnPoint);
        v("m_aimPoint", s.m_aimPoint);
        v("m_throwInterval", s.m_throwInterval);
        v("m_minThrowForce", s.m_minThrowForce);
        v("m_maxThrowForce", s.m_maxThrowForce);
        v("m_isThrowing", s.m_isThrowing);
    }

protected:
    void Start() override;
    void Update() override;

private:
    float m_throwTimer = 0.0f;
    int32_t m_nextTemplateIndex = 0;
    IPigAIState* m_aiControllerPig = nullptr;
};

// What a balloon inflater asks of the hover balloon it inflates (the level's hover balloon
// implements it): hold a body up, and tell when it lets go.
class IPigHoverBalloon {
public:
    virtual ~IPigHoverBalloon() = default;
    virtual void AttachToBody(Engine::Rigidbody2D* body) = 0;
    // Called once when the balloon detaches; an empty function unsubscribes.
    virtual void SetOnDetached(std::function<void()> onDetached) = 0;
};

class InflateBalloonEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

struct ShootableFiredEventArgs;

// Some time after the first bird is fired (its waiting time plus 0.1 to 3 s), inflates a hover
// balloon at its spawn point and floats away with it; at most once.
class BalloonInflater : public FunctionalPig {
public:
    void OnShootableFired(const ShootableFiredEventArgs& event);
    void InflateBalloon();
    void BalloonDetached();

    bool IsShootableFired() const noexcept { return m_isShoootableFired; }
    float WaitingTime() const noexcept { return m_initialWaitingTime; }
    IPigHoverBalloon* HoverBalloon() const noexcept { return m_hoverBallon; }

    Engine::Ref<Engine::GameObject> m_balloonTemplate;
    float m_initialWaitingTime = 0.0f;
    Engine::Ref<Engine::Transform> m_spawnPoint;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_balloonTemplate", s.m_balloonTemplate);
        v("m_initialWaitingTime", s.m_initialWaitingTime);
        v("m_spawnPoint", s.m_spawnPoint);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_isShoootableFired = false;
    bool m_inflated = false;
    IPigHoverBalloon* m_hoverBallon = nullptr;
    Engine::Ref<Engine::GameObject> m_balloonObject;
    IPigAIState* m_aiControllerPig = nullptr;
    BusSubscriptions m_subscriptions;
};

class FartBomb : public KXBehaviour {
public:
    void OverridePower(float power) noexcept { m_power = power; }
    void OverrideConeSettings(float maxDistance, float coneAngle) noexcept {
        m_maxDistance = maxDistance;
        m_coneAngle = coneAngle;
    }
    void SetSourceObjectToIgnore(Engine::GameObject* source) { m_sourceObjectToIgnore = source; }
    void Explode();
    // Its position, or else (for a box) one of its corners, lies in the cone.
    bool IsBodyInsideCone(const Engine::Rigidbody2D& body) const;
    // Within m_coneAngle degrees of the bomb's right axis.
    bool IsPointInsideCone(Engine::Vector2 point) const;
    void PushBody(Engine::Rigidbody2D& body, Engine::Vector2 direction) const;

    bool HasExploded() const noexcept { return m_hasExploded; }

    Engine::Ref<Engine::GameObject> m_effectTemplate;
    float m_maxDistance = 10.0f;
    float m_coneAngle = 30.0f;
    float m_power = 10.0f;
    Engine::AnimationCurve m_powerFalloffCurve;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_effectTemplate", s.m_effectTemplate);
        v("m_maxDistance", s.m_maxDistance);
        v("m_coneAngle", s.m_coneAngle);
        v("m_power", s.m_power);
        v("m_powerFalloffCurve", s.m_powerFalloffCurve);
    }

protected:
    void Update() override;

private:
    bool m_hasExploded = false;
    Engine::Ref<Engine::GameObject> m_sourceObjectToIgnore;
};

}  // namespace Brask::Tezra::Run
