#pragma once
// The spinning gunner power and its bombs.
// - SnotShooter: each mid-air activation fires a SnotBomb out of the bird's nose and kicks the
//   bird backwards along it; from the first shot on the bird is driven to a set spin, so shots go
//   in different directions. An aim indicator shows 0.1 s after the shot until the last
//   activation. A damaging collision bursts the impact bomb and kills the bird. A tutorial trigger
//   may hold the bird still at a set angle; the next shot releases it.
// - SnotBomb: splashes on its first contact with a collider that deals damage: covers nearby
//   destructible blocks of a non-kinematic body with procedural snot, may fire an explosion, and
//   disappears.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/level/objects/Explosion.h"
#include "runtime/Enum.h"

namespace Engine {
class Collider2D;
class GameObject;
class Material;
class PhysicsMaterial2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

struct ShootableFiredEventArgs;
struct TutorialTriggerEnterEventArgs;

class SnotBomb;

// A snot bomb splashed.
struct SnotBombExplodedEventArgs {
    Tezra::Run::SnotBomb* SnotBomb = nullptr;
};

class SnotBomb : public Engine::Behaviour, public Engine::ICollisionHandler2D {
public:
    enum class Size : int32_t { Small = 0, Large = 1 };
    TEZRA_NESTED_ENUM(Size, Small, Large)

    static constexpr const char* kSplashSound = "Birds/Snortley/SnotBomb/Splash";

    void Explode();
    void SetVelocity(Engine::Vector3 velocity);
    Size BombSize() const noexcept { return m_size; }
    // Whether the body can carry the snot look: not kinematic.
    static bool SupportsSnotShader(const Engine::Rigidbody2D* body);

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    // Template settings.
    std::shared_ptr<Engine::PhysicsMaterial2D> m_slimyPhysicsMaterial;
    std::shared_ptr<Engine::Material> m_snotMaterial;
    // Splash radius.
    float m_radius = 0.0f;
    Engine::Ref<Explosion> m_explosion;
    Size m_size = Size::Small;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_slimyPhysicsMaterial", s.m_slimyPhysicsMaterial);
        v("m_snotMaterial", s.m_snotMaterial);
        v("m_radius", s.m_radius);
        v("m_explosion", s.m_explosion);
        v("m_size", s.m_size);
    }

protected:
    void Awake() override;

private:
    void CoverWithSnot(Engine::Collider2D* collider);

    Engine::Ref<Engine::Rigidbody2D> m_rigidbody;
};

class SnotShooter : public ShootableAbility {
public:
    static constexpr const char* kShootSound = "Birds/Snortley/SnotBomb/Shoot";
    static constexpr const char* kShotTrigger = "AbilityOneShot";

    // Motion kept while a tutorial holds the bird still.
    struct Vel {
        Engine::Vector2 velocity;
        float angularVelocity = 0.0f;
    };

    bool ClickedInMidAir() override;
    // Bursts the impact bomb and kills the bird.
    void DisableAbilityBecauseOfCollision() override;
    // Both speed bounds become their mean.
    void MakeSnotBombSpeedConstant();

    bool IsSpinning() const noexcept { return m_spinning; }
    const std::optional<Vel>& CachedVelocity() const noexcept { return m_cachedVelocity; }

    // Template settings.
    Engine::Ref<SnotBomb> m_shootableSnotPrefab;
    Engine::Ref<SnotBomb> m_impactSnotBomb;
    // Spin rate the bird is driven to, degrees per second.
    float m_angularVelocity = 0.0f;
    float m_snotBombSpeedMin = 0.0f;
    float m_snotBombSpeedMax = 0.0f;
    float m_fireDistance = 0.0f;
    float m_inheritVelocityFactor = 0.0f;
    // Entry n - 1: the fraction of the bird's speed the recoil of shot n keeps (1 past the end).
    std::vector<float> m_velocityDecayFactors;
    Engine::Ref<Engine::GameObject> m_aimIndicator;
    // Bird angles (degrees) forced by tutorial triggers, by trigger id.
    std::vector<float> m_tutorialAngles;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("m_shootableSnotPrefab", s.m_shootableSnotPrefab);
        v("m_impactSnotBomb", s.m_impactSnotBomb);
        v("m_angularVelocity", s.m_angularVelocity);
        v("m_snotBombSpeedMin", s.m_snotBombSpeedMin);
        v("m_snotBombSpeedMax", s.m_snotBombSpeedMax);
        v("m_fireDistance", s.m_fireDistance);
        v("m_inheritVelocityFactor", s.m_inheritVelocityFactor);
        v("m_velocityDecayFactors", s.m_velocityDecayFactors);
        v("m_aimIndicator", s.m_aimIndicator);
        v("m_tutorialAngles", s.m_tutorialAngles);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnShootableFired(const ShootableFiredEventArgs& e);
    void OnTutorialTriggerEnter(const TutorialTriggerEnterEventArgs& e);
    Engine::Routine ShowAimIndicator();
    void StartSpin();
    void StepSpin();
    void HoldStill();
    void FireBomb();

    bool m_spinning = false;
    std::optional<Vel> m_cachedVelocity;
    std::shared_ptr<GameStates::IEventManager> m_events;
    GameStates::EventHandlerKey m_firedKey{};
    GameStates::EventHandlerKey m_tutorialKey{};
};

}  // namespace Brask::Tezra::Run
