#pragma once
// Small components that effect and prop templates carry: self-destruction after a time or after
// a sound, particles that keep moving while the game is paused, the active boss's model, the
// spell projectile's lifetime, the HUD effect of a spell card on the slingshot, and an object
// that flies towards the camera along designer curves.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/Shootable.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/birds/BossStates.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

// Destroys its scene object when the timer (seconds of frame time, counted in the late phase) runs out.
class AutoDestroy : public KXBehaviour {
public:
    float Timer() const noexcept { return m_timer; }
    void SetTimer(float seconds) noexcept { m_timer = seconds; }
    float m_timer = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timer", s.m_timer);
    }

protected:
    void LateUpdate() override;
};

// Destroys its scene object once its sound has stopped and its lifetime is over; without an audio
// source it never does.
class AutoDestroySoundEffect : public Engine::Behaviour {
public:
    void SetLifeTime(float seconds) noexcept { m_lifeTime = seconds; }
    float LifeTime() const noexcept { return m_lifeTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::AudioSource> m_audioSource;
    float m_lifeTime = 0.0f;
};

// Advances its particle system by the unscaled frame time while the time scale is below 0.01.
class UnscaledTimeParticleSystemUpdate : public KXBehaviour {
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::ParticleSystem> m_cachedParticleSystem;
};

struct BossSwitcherEntry {
    BossType Type = BossType::None;
    Engine::Ref<Engine::GameObject> BossObject;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Type", s.Type);
        v("BossObject", s.BossObject);
    }
};

// A copy of a switcher's list points at the copy's own bosses.
void CopyField(std::vector<BossSwitcherEntry>& destination, const std::vector<BossSwitcherEntry>& source,
               const Engine::Detail::CloneMap& map);

// Shows only the active boss's model (the boss-state controller picks it; it raises an error when
// the list lacks the active type). The list comes from the template:
//     "m_bossList": [{"Type": "Grunthar", "BossObject": "Bosses/Grunthar"}, ...]
class BossSwitcher : public Engine::Behaviour {
public:
    std::vector<BossSwitcherEntry> m_bossList;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bossList", s.m_bossList);
    }

    Engine::Animator* BossAnimator() const { return m_bossAnimator.Get(); }
    void SetBossAnimator(Engine::Animator* animator) { m_bossAnimator = animator; }
    // Deactivates every boss, then activates the active one and keeps its first animator.
    void ShowActiveBoss();
    // What the run-completed boss animation asks once it has made its template and set the active
    // boss: the first switcher below `animation` (inactive objects included) shows the active boss
    // and is answered, so its BossAnimator can be driven; null, logged, when there is none.
    static BossSwitcher* ShowActiveBossBelow(Engine::GameObject* animation);

protected:
    void Start() override { ShowActiveBoss(); }

private:
    Engine::Ref<Engine::Animator> m_bossAnimator;
};

enum class SpellProjectileType : int32_t { Duck = 0, Inflater = 1 };
TEZRA_ENUM(SpellProjectileType, Duck, Inflater)

enum class SpellProjectileEventType : int32_t { Spawned = 0, Destroyed = 1 };
TEZRA_ENUM(SpellProjectileEventType, Spawned, Destroyed)

class SpellProjectile;

class SpellProjectileEventArgs : public GameStates::GameBaseEventArgs {
public:
    SpellProjectileEventArgs(Tezra::Run::SpellProjectile* projectile, SpellProjectileEventType type,
                             Engine::GameObject* sceneObject)
        : GameBaseEventArgs(sceneObject), SpellProjectile(projectile), EventType(type) {}
    Tezra::Run::SpellProjectile* SpellProjectile;
    SpellProjectileEventType EventType;
};

// Announces its birth and its death (after m_lifeTime seconds, or Die).
class SpellProjectile : public KXBehaviour {
public:
    SpellProjectileType m_type = SpellProjectileType::Duck;
    Engine::Ref<VisualEffect> m_spawnEffect;
    Engine::Ref<VisualEffect> m_destroyEffect;
    float m_lifeTime = 0.0f;

    SpellProjectileType Type() const noexcept { return m_type; }
    VisualEffect* SpawnEffect() const { return m_spawnEffect.Get(); }
    VisualEffect* DestroyEffect() const { return m_destroyEffect.Get(); }
    // Sends Destroyed and destroys the object; once only.
    void Die();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_type", s.m_type);
        v("m_spawnEffect", s.m_spawnEffect);
        v("m_destroyEffect", s.m_destroyEffect);
        v("m_lifeTime", s.m_lifeTime);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool m_dead = false;
};

// The HUD effect of a spell card pulled on the slingshot: it goes m_killTimerAfterTrigger seconds
// after any spell triggers, and at once when its bird's fire attempt is aborted.
class PullingSlingshotSpellGUIEffect : public KXBehaviour {
public:
    float m_killTimerAfterTrigger = 0.0f;
    bool m_isSpellTriggered = false;
    Engine::Ref<Shootable> m_owningShootable;

    void Init(Shootable* owningShootable) { m_owningShootable = owningShootable; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_killTimerAfterTrigger", s.m_killTimerAfterTrigger);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    BusSubscriptions m_subscriptions;
};

// Flies its object from where it starts towards the main camera along its curves; the flight runs
// at twice the curves' speed while a camera exists and ends (destroying the object) after the
// last key of the z curve.
class FlyTowardsCamera : public KXBehaviour {
public:
    static constexpr const char* kAnimatorTrigger = "FlyTowardsCamera";

    Engine::AnimationCurve m_xCurve;
    Engine::AnimationCurve m_yCurve;
    Engine::AnimationCurve m_zCurve;
    Engine::AnimationCurve m_rotationCurve;
    Engine::Ref<Engine::Transform> m_rotator;
    bool m_endUpright = false;
    bool m_randomizeCorner = false;
    Engine::Vector3 m_targetCameraOffset;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_xCurve", s.m_xCurve);
        v("m_yCurve", s.m_yCurve);
        v("m_zCurve", s.m_zCurve);
        v("m_rotationCurve", s.m_rotationCurve);
        v("m_rotator", s.m_rotator);
        v("m_endUpright", s.m_endUpright);
        v("m_randomizeCorner", s.m_randomizeCorner);
        v("m_targetCameraOffset", s.m_targetCameraOffset);
    }

    float LifeTime() const noexcept { return m_lifeTime; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> m_cameraTransform;
    float m_timer = 0.0f;
    Engine::Vector3 m_initialPosition;
    float m_lifeTime = 0.0f;
    Engine::Ref<Engine::Animator> m_animator;
};

}  // namespace Brask::Tezra::Run
