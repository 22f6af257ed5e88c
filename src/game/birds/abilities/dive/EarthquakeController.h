#pragma once
// The dive's earthquake: from the landing point a front spreads left and right at
// m_spreadLimit / m_earthquakeDuration units a second. Structures of touching destructible bodies
// that stand on the "StaticGround" are found once when a controller is built; as the front passes
// a grounded structure's body it is kicked up and spun, less the further it is from the centre, and
// effect objects pop up under the structures. The device pulses when the haptics configuration
// allows the dive's haptics.
//
// Contact and attached-collider queries read into two shared buffers of 10 colliders: an eleventh
// collider of a body is not seen. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/haptics/HapticsConfiguration.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Frameworks::Haptics {
class HapticsAccumulator;
class HapticsPlayer;
}  // namespace Brask::Tezra::Frameworks::Haptics

namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake {

namespace Events {
// The earthquake starts; the bird's object.
struct EarthQuakeForceEventArgs {
    Engine::GameObject* go = nullptr;
};
}  // namespace Events

class EarthquakeFXVisuals : public KXBehaviour {
public:
    float FXSpawnStepPrefab() const noexcept { return fxSpawnStepPrefab; }
    // A copy of the effect template at `position`, no rotation.
    void CreateFX(Engine::Vector3 position);

    Engine::Ref<Engine::GameObject> m_fxPrefab;
    float fxSpawnStepPrefab = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_fxPrefab", s.m_fxPrefab);
        v("fxSpawnStepPrefab", s.fxSpawnStepPrefab);
    }
};

// Bodies that touch each other.
class EarthquakeGroup {
public:
    static constexpr const char* GROUND_MATERIAL_NAME = "StaticGround";

    explicit EarthquakeGroup(Engine::Rigidbody2D* body);

    void MergeBounds(float minX, float minY, float maxX, float maxY);
    // Moves the other's bodies and colliders here; the other is left empty.
    void UnifyWith(EarthquakeGroup& other);
    // A collider of this group touches one of the other's.
    bool Intersects(const EarthquakeGroup& other) const;
    bool HasContactWithGround() const;

    bool IsEmpty() const noexcept { return m_rigidBodies.empty(); }
    bool IsFloating() const { return !HasContactWithGround(); }
    const std::vector<Engine::Ref<Engine::Rigidbody2D>>& RigidBodies() const noexcept { return m_rigidBodies; }
    const std::vector<Engine::Ref<Engine::Collider2D>>& Colliders() const noexcept { return m_colliders; }
    const Engine::Bounds& Bounds() const noexcept { return m_bounds; }

private:
    static std::array<Engine::Collider2D*, 10> m_contactsBuffer;
    static std::vector<Engine::Collider2D*> m_attachedCollidersBuffer;

    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_rigidBodies;
    std::vector<Engine::Ref<Engine::Collider2D>> m_colliders;
    Engine::Bounds m_bounds;
    float m_boundsMinX = 3.4028235e38f;
    float m_boundsMinY = 3.4028235e38f;
    float m_boundsMaxX = -3.4028235e38f;
    float m_boundsMaxY = -3.4028235e38f;
};

class EarthquakeGroupsProvider {
public:
    // The non-empty groups of the scene's candidate bodies.
    static std::vector<EarthquakeGroup> GetGroups();
    // Every non-kinematic 2D body that carries an IDestructible.
    static std::vector<Engine::Rigidbody2D*> GetRigidBodies();
};

class EarthquakePhysicsController {
public:
    EarthquakePhysicsController(Engine::Vector3 spreadCenter, float earthquakePower, float earthquakeDuration,
                                float spreadLimit,
                                std::shared_ptr<Frameworks::Haptics::HapticsAccumulator> hapticsAccumulator);
    void Update(float spreadTime);

private:
    Engine::Vector3 m_spreadCenter;
    float m_earthquakePower;
    float m_earthquakeDuration;
    float m_spreadLimit;
    std::vector<EarthquakeGroup> m_groupsToForce;
    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_rigidbodiesForced;
    std::shared_ptr<Frameworks::Haptics::HapticsAccumulator> m_hapticsAccumulator;
};

class EarthquakeFXController {
public:
    EarthquakeFXController(EarthquakeFXVisuals* visuals, Engine::Vector3 spreadCenter, float spreadLimit,
                           float earthquakeDuration);
    void Update(float spreadTime);
    const std::vector<Engine::Vector3>& Placeholders() const noexcept { return m_placeholders; }

private:
    Engine::Ref<EarthquakeFXVisuals> m_visuals;
    Engine::Vector3 m_spreadCenter;
    float m_spreadLimit;
    float m_earthquakeDuration;
    std::vector<Engine::Vector3> m_placeholders;
    std::vector<Engine::Vector3> m_placeholdersUsed;
};

class EarthquakeController {
public:
    using HapticsProvider =
        Commons::Configuration::IConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>;
    static constexpr float HAPTICS_INTERVAL = 0.5f;

    // The haptics player and provider may be null: no pulses.
    EarthquakeController(EarthquakeFXVisuals* visuals, float earthquakePower, float earthquakeDuration,
                         float spreadLimit, std::shared_ptr<Frameworks::Haptics::HapticsPlayer> hapticsPlayer,
                         std::shared_ptr<HapticsProvider> dataProvider);

    // Steps the wave once per real-time fixed step until it has spread for the duration; a
    // cancellation ends it with OperationCanceledException.
    Runtime::Task<> SpreadEarthquakeAsync(Engine::Vector3 spreadCenter, Runtime::CancellationToken cancellationToken);
    void TriggerHaptics();

private:
    bool HapticsEnabled() const;

    Engine::Ref<EarthquakeFXVisuals> m_earthquakeFXVisuals;
    std::shared_ptr<Frameworks::Haptics::HapticsPlayer> m_hapticsPlayer;
    std::shared_ptr<HapticsProvider> m_dataProvider;
    float m_earthquakePower;
    float m_earthquakeDuration;
    float m_spreadLimit;
};

// One real-time delay of the engine's fixed physics step.
Runtime::Task<> WaitOneFixedStep(Runtime::CancellationToken cancellationToken);

}  // namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake
