#pragma once
// The pig statue: a turret-like level object. A fast enough hit on its trigger (or a blast) starts
// a timed sequence: it wakes, charges, fires m_numProjectiles projectiles picked by weight, waits
// and cools down; the room cannot end meanwhile. Its look lives in a PigStatueVisual loaded at
// start and driven through calls; the statue and its visual announce their phases with
// PigStatueEventArgs.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class PigStatueVisual;

class PigStatue : public KXBehaviour {
public:
    struct SpawnEntry {
        Engine::Ref<Engine::GameObject> AssetPrefab;
        int32_t Weight = 0;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("AssetPrefab", s.AssetPrefab);
            v("Weight", s.Weight);
        }
    };

    static constexpr const char* kMissingAssetError = "PigStatue could not find an asset at ";

    // Starts the sequence unless one is running.
    void TriggerAction();
    bool IsPerformingAction() const noexcept { return m_isPerformingAction; }

    // The whole sequence length for the current timings.
    float SequenceLength() const;
    // The entry that the draw `roll` in [0, total weight) picks; null when none does.
    const SpawnEntry* PickEntry(int32_t roll) const;

    int32_t ColorId() const noexcept { return m_colorId; }
    Engine::Transform* Head() const noexcept { return m_head.Get(); }
    Engine::Transform* ProjectileSpawnPoint() const noexcept { return m_projectileSpawnPoint.Get(); }
    Engine::Transform* ProjectileTarget() const noexcept { return m_projectileTarget.Get(); }
    Engine::Transform* Activator() const noexcept { return m_activator.Get(); }
    Engine::Quaternion BodyRotation() const { return Engine::Quaternion::Euler(0.0f, 0.0f, m_bodyRotation); }
    PigStatueVisual* Visual() const noexcept { return m_visual.Get(); }

    std::vector<SpawnEntry> m_assetsToSpawn;
    Engine::Ref<Engine::Transform> m_head;
    Engine::Ref<Engine::GameObject> m_headCollider;
    Engine::Ref<Engine::Transform> m_projectileSpawnPoint;
    Engine::Ref<Engine::Transform> m_projectileTarget;
    Engine::Ref<Engine::Transform> m_activator;
    int32_t m_numProjectiles = 0;
    float m_activationTime = 0.0f;
    float m_waitBeforeFireTime = 0.0f;
    float m_fireAnticipation = 0.0f;
    float m_fireDelay = 0.0f;
    float m_waitAfterFireTime = 0.0f;
    float m_cooldownTime = 0.0f;
    float m_fireRotSpeed = 900.0f;
    float m_projectileVelocity = 0.0f;
    float m_aimSpread = 10.0f;
    float m_bodyRotation = 0.0f;
    int32_t m_colorId = 0;
    std::string m_pigStatueVisualPath = "PigStatueVisual";

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_assetsToSpawn", s.m_assetsToSpawn);
        v("m_head", s.m_head);
        v("m_headCollider", s.m_headCollider);
        v("m_projectileSpawnPoint", s.m_projectileSpawnPoint);
        v("m_projectileTarget", s.m_projectileTarget);
        v("m_activator", s.m_activator);
        v("m_numProjectiles", s.m_numProjectiles);
        v("m_activationTime", s.m_activationTime);
        v("m_waitBeforeFireTime", s.m_waitBeforeFireTime);
        v("m_fireAnticipation", s.m_fireAnticipation);
        v("m_fireDelay", s.m_fireDelay);
        v("m_waitAfterFireTime", s.m_waitAfterFireTime);
        v("m_cooldownTime", s.m_cooldownTime);
        v("m_fireRotSpeed", s.m_fireRotSpeed);
        v("m_projectileVelocity", s.m_projectileVelocity);
        v("m_aimSpread", s.m_aimSpread);
        v("m_bodyRotation", s.m_bodyRotation);
        v("m_colorId", s.m_colorId);
        v("m_pigStatueVisualPath", s.m_pigStatueVisualPath);
    }

protected:
    void Start() override;

private:
    Engine::Routine Sequence();
    void FireProjectile();

    bool m_isPerformingAction = false;
    int32_t m_totalWeight = 0;
    Engine::Ref<PigStatueVisual> m_visual;
};

// Fires its statue when something hits its collider at m_minImpactVelocity or faster; a second
// such hit by the same object kills that object's destructible instead.
class PigStatueTrigger : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void TriggerStatue();
    bool CollisionVelocityIsBelowThreshold(float speed) const noexcept { return speed < m_minImpactVelocity; }

    Engine::Ref<PigStatue> m_face;
    float m_minImpactVelocity = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_face", s.m_face);
        v("m_minImpactVelocity", s.m_minImpactVelocity);
    }

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    // Compared by handle: a destroyed object never matches.
    std::vector<Engine::Ref<Engine::GameObject>> m_collidedGameObjects;
};

// A phase of the statue or its visual (SceneObject: the object that raised it).
struct PigStatueEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
    bool Awake = false;
    bool Charge = false;
    bool Fire = false;
    bool TriggerEnter = false;
    bool TriggerExit = false;
};

}  // namespace Brask::Tezra::Run
