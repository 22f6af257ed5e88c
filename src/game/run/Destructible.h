#pragma once
// Destructible: the scene component of everything in a room that can be damaged and destroyed
// (blocks, pigs, TNT boxes, balloons, roofs, props). It owns health and armour, turns contacts
// into damage, enters damage states, dies once and can be reset whole for the pool.
//
// Its frame work (velocity sampling, falling below the level, movement reports, deferred
// destruction) is done by the DestructibleCollectiveUpdater, with which it registers while
// enabled. Collision damage uses CachedVelocity, the velocity that updater last sampled.
//
// Death: the first Die sets the dying mark and health 0, sends DestructibleDiedEventArgs (with
// score generation), raises Died, destroys the joints and hands the object to the updater; it is
// pooled or destroyed at the start of the next frame, never inside the contact that killed it.
// Later calls do nothing. Callback lists may be changed while they are raised: a callback added
// during a raise first hears the next one, one removed during it is not called.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/run/DestructibleEvents.h"

namespace Engine {
class Mesh;
class MeshFilter;
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Pig;
class Shootable;

// The scene object behind a destructible.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual Engine::GameObject* SceneObject() const = 0;
};

class VisualTemplateLoader;

// One damage state: entered when the health fraction falls below m_healthLimit.
struct DamageState {
    float m_healthLimit = 0.0f;
    // Shown in this state; none keeps the mesh.
    std::shared_ptr<Engine::Mesh> m_mesh;
    // Pigs: names the parts worn and the bones hidden in this state.
    Engine::Ref<VisualTemplateLoader> m_visualTemplateLoader;
};

class Destructible : public KXBehaviour, public Engine::ICollisionHandler2D, public IDestructible {
public:
    // The scale of every collision damage.
    static constexpr float kDamageScale = 0.1f;
    // A pig's re-contact with the collider it last left is ignored up to this damage.
    static constexpr float kRollingOffEdgeDamage = 10.0f;
    static constexpr int32_t kBossAudioLevel = 1000;
    static constexpr const char* kBossJumpEvent = "RoomEvent/BossJump";

    using DiedCallback = std::function<void(bool silently)>;
    using ResetCallback = std::function<void()>;
    using TakeDamageCallback = std::function<void(float damage)>;
    using DeactivatedCallback = std::function<void()>;

    Destructible();
    ~Destructible() override;

    Engine::GameObject* SceneObject() const override { return GameObject(); }

    // One hit: the damage applied after armour, 0 while in a launcher, or the non-positive
    // remainder when armour swallowed it (nothing changes then).
    float DealDamage(float damage, bool ignoreArmor);
    void DealExplosionDamage(float damage) { DealDamage(damage, false); }
    void Die(float damageOnKillingBlow, bool deathFromFalling, bool dieSilently, bool generateScore);
    // Makes the object whole again (for the pool and room reloads). Damage-state visuals of pigs
    // stay as they are.
    void Reset();
    // Sets full and current health.
    void SetHealth(float health);
    void ResetMassAndDragAndGravityScale();
    // Destroys every distance, hinge, spring, slider and fixed joint on the object and its hinge
    // joint breakers.
    void KillJoints();
    void KillVisualEffects();
    void Deactivate();

    // Each answers a token for the matching Remove.
    int32_t AddOnDieListener(DiedCallback callback) { return Died.Add(std::move(callback)); }
    void RemoveOnDieListener(int32_t token) { Died.Remove(token); }
    int32_t AddOnResetListener(ResetCallback callback) { return OnReset.Add(std::move(callback)); }
    void RemoveOnResetListener(int32_t token) { OnReset.Remove(token); }
    int32_t AddOnTakeDamageListener(TakeDamageCallback callback) { return TakeDamage.Add(std::move(callback)); }
    void RemoveOnTakeDamageListener(int32_t token) { TakeDamage.Remove(token); }
    int32_t AddOnDeactivateListener(DeactivatedCallback callback) { return OnDeactivated.Add(std::move(callback)); }
    void RemoveOnDeactivateListener(int32_t token) { OnDeactivated.Remove(token); }

    // ICollisionHandler2D
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionExit2D(const Engine::Collision2D& collision) override;

    float Health() const noexcept { return m_health; }
    void SetCurrentHealth(float health) noexcept { m_health = health; }
    float MaxHealth() const noexcept { return m_maxHealth; }
    void SetMaxHealth(float health) noexcept { m_maxHealth = health; }
    float Armor() const noexcept { return m_armor; }
    void SetArmor(float armor) noexcept { m_armor = armor; }
    bool IsDying() const noexcept { return m_isDying; }
    int32_t Score() const noexcept { return m_score; }
    const std::vector<DamageState>& DamageStates() const noexcept { return m_damageStates; }
    Tezra::Run::DestructibleMaterial DestructibleMaterial() const noexcept { return m_destructibleMaterial; }
    void SetDestructibleMaterial(Tezra::Run::DestructibleMaterial material) noexcept {
        m_destructibleMaterial = material;
    }
    Tezra::Run::DestructibleType DestructibleType() const noexcept { return m_destructibleType; }
    Engine::Color Color() const noexcept { return m_color; }
    const std::string& CustomDeathEffectPackage() const noexcept { return m_customDeathEffectPackage; }
    float AutoDestroyHeight() const noexcept { return m_autoDestroyHeight; }
    Engine::Transform* VisualEffectSpawnPoint() const noexcept { return m_customVisualEffectSpawnPoint.Get(); }
    float DestructoMeterFillBonus() const noexcept { return m_destructoMeterFillBonus; }
    bool ImmuneToWaterDamage() const noexcept { return m_immuneToWaterDamage; }
    bool IgnoreReportMoving() const noexcept { return m_ignoreReportMoving; }
    bool IgnoreTimeSinceLastCollision() const noexcept { return m_ignoreTimeSinceLastCollision; }
    bool IsKinematic() const noexcept { return m_isKinematic; }
    void SetIsKinematic(bool kinematic) noexcept { m_isKinematic = kinematic; }
    Tezra::Run::Pig* Pig() const noexcept { return m_pig.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& CurrentDamageStateVisuals() const noexcept {
        return m_currentDamageStateVisuals;
    }
    const std::vector<Engine::Ref<Destructible>>& KinematicCollisions() const noexcept { return m_kinematicCollisions; }

    // Run-time state other parts read and write.
    std::string GUID;
    float TimeOfLastCollision = 0.0f;
    Engine::Vector2 CachedVelocity;
    Engine::Ref<Engine::Rigidbody2D> CachedRigidbody2D;
    bool IsUnderWater = false;
    bool IsInLava = false;
    float OriginalMass = 1.0f;
    float OriginalDrag = 0.0f;
    float OriginalAngularDrag = 0.0f;
    float OriginalGravityScale = 1.0f;

    // Template settings.
    bool m_inLauncher = false;
    bool m_dieOnCollision = false;
    float m_maxHealth = 0.0f;
    float m_armor = 0.0f;
    float m_destructoMeterFillBonus = 0.0f;
    std::vector<DamageState> m_damageStates;
    bool m_onlyTakeDamageFromShootable = false;
    int32_t m_score = 0;
    float m_autoDestroyHeight = -100.0f;
    Tezra::Run::DestructibleMaterial m_destructibleMaterial = Tezra::Run::DestructibleMaterial::Wood;
    Tezra::Run::DestructibleType m_destructibleType = Tezra::Run::DestructibleType::Default;
    Engine::Color m_color;
    std::string m_customDeathEffectPackage;
    bool m_ignoreReportMoving = false;
    bool m_ignoreTimeSinceLastCollision = false;
    bool m_immuneToChildCollisionDamage = false;
    bool m_immuneToShootables = false;
    Engine::Ref<Engine::Transform> m_customVisualEffectSpawnPoint;
    bool m_immuneToWaterDamage = false;
    bool m_isKinematic = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("GUID", s.GUID);
        v("m_inLauncher", s.m_inLauncher);
        v("m_dieOnCollision", s.m_dieOnCollision);
        v("m_maxHealth", s.m_maxHealth);
        v("m_armor", s.m_armor);
        v("m_destructoMeterFillBonus", s.m_destructoMeterFillBonus);
        v("m_damageStates", s.m_damageStates);
        v("m_onlyTakeDamageFromShootable", s.m_onlyTakeDamageFromShootable);
        v("m_score", s.m_score);
        v("m_autoDestroyHeight", s.m_autoDestroyHeight);
        v("m_destructibleMaterial", s.m_destructibleMaterial);
        v("m_destructibleType", s.m_destructibleType);
        v("m_color", s.m_color);
        v("m_customDeathEffectPackage", s.m_customDeathEffectPackage);
        v("m_ignoreReportMoving", s.m_ignoreReportMoving);
        v("m_ignoreTimeSinceLastCollision", s.m_ignoreTimeSinceLastCollision);
        v("m_immuneToChildCollisionDamage", s.m_immuneToChildCollisionDamage);
        v("m_immuneToShootables", s.m_immuneToShootables);
        v("m_customVisualEffectSpawnPoint", s.m_customVisualEffectSpawnPoint);
        v("m_immuneToWaterDamage", s.m_immuneToWaterDamage);
        v("m_isKinematic", s.m_isKinematic);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // A callback list that tolerates changes while it is raised.
    template <class... Args>
    class CallbackList {
    public:
        int32_t Add(std::function<void(Args...)> callback) {
            m_entries.push_back({++m_lastToken, std::make_shared<std::function<void(Args...)>>(std::move(callback))});
            return m_lastToken;
        }
        void Remove(int32_t token) {
            for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
                if (it->token != token) continue;
                *it->callback = nullptr;
                m_entries.erase(it);
                return;
            }
        }
        void Raise(Args... args) {
            auto snapshot = m_entries;
            for (auto& entry : snapshot) {
                if (*entry.callback) (*entry.callback)(args...);
            }
        }

    private:
        struct Entry {
            int32_t token = 0;
            std::shared_ptr<std::function<void(Args...)>> callback;
        };
        std::vector<Entry> m_entries;
        int32_t m_lastToken = 0;
    };

    // Before armour. A NoDamageCollider on a bird or a destructible does not stop the damage.
    float ContactDamage(const Engine::Collision2D& collision, Shootable* shootable,
                        Destructible* otherDestructible) const;
    void PredictKill(Shootable& shootable, float damage);
    void PassChainForce(float damage, Shootable* shootable);
    void LoadDamageStateVisuals();
    void EnterDamageState(int32_t index);
    bool IsPig() const;
    template <class T>
    void Send(const T& event) const;

    float m_health = 0.0f;
    Engine::Ref<Engine::MeshFilter> m_meshFilter;
    std::shared_ptr<Engine::Mesh> m_defaultMesh;
    bool m_isDying = false;
    bool m_isRollingOffEdgeSafe = false;
    Engine::Ref<Engine::Collider2D> m_lastExitCollider;
    Engine::Ref<Tezra::Run::Pig> m_pig;
    // Pigs: the pig's visual loader, the parts loaded per damage state and those shown now.
    Engine::Ref<VisualTemplateLoader> m_visualTemplateLoader;
    std::unordered_map<int32_t, std::vector<Engine::Ref<Engine::GameObject>>> m_damageStateVisualsMap;
    std::vector<Engine::Ref<Engine::GameObject>> m_currentDamageStateVisuals;
    bool m_useChainForce = true;
    std::vector<Engine::Ref<Destructible>> m_kinematicCollisions;
    // The one contact point the child-collider test reads.
    std::vector<Engine::ContactPoint2D> m_contactPoints = std::vector<Engine::ContactPoint2D>(1);

    CallbackList<bool> Died;
    CallbackList<> OnReset;
    CallbackList<float> TakeDamage;
    CallbackList<> OnDeactivated;
};

}  // namespace Brask::Tezra::Run
