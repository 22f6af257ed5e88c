#pragma once
// The orange bird's inflating power. A mid-air activation, or by itself a set time after the
// bird's first damaging collision, replaces the bird by a soft body: a ring of small bodies tied
// by springs in a container object named "SoftBody", which grows to a large radius, then gets
// lighter and softer. The bird's own body turns kinematic and follows the ring's centre. The ring
// pops (the bird dies and its explosion goes off) when it stays inside out too long, when another
// orange bird is fired, and whenever the inflated bird dies. Level objects reach it through
// ISoftBodyPhysicsHandler from each part's SoftBodyPart relay.
//
// The inflation, the drawing and the pop check run only once the ability is used up.
// Ownership: the ability owns the container (destroyed with it); the parts are its children and
// the drawing's renderers are moved under it. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"

namespace Brask::Tezra::Run {

struct ShootableFiredEventArgs;

// The scene object: the bird whose power was activated.
struct OrangeBirdAbilityActivatedArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

// The bird starts to inflate.
struct PellowInflateAudioEventargs {
    Engine::GameObject* GameObject = nullptr;
};

// One rim point handed to the drawing.
struct BodyPartRenderingData {
    Engine::Vector3 Position;
    int32_t OriginalIndex = 0;
};

// Draws the ring: a fan mesh whose rim follows the parts, an outline and a face.
class OrangeBirdAbilityRendering : public KXBehaviour {
public:
    static constexpr const char* kFaceActiveParameter = "AbilityIsActive";

    // Moves the renderers under the container and sizes the buffers for `partCount` rim points.
    void Init(Engine::GameObject* container, int32_t partCount);
    void EnableSoftBodyRendering();
    // Vertex 0 at `center`, then the rim points in their order; `expansionRatio` sizes the face.
    void UpdateMesh(Engine::Vector3 center, const std::vector<BodyPartRenderingData>& points, float expansionRatio);

    Engine::Mesh* DynamicMesh() const noexcept { return m_dynamicMesh.get(); }

    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    Engine::Ref<Engine::MeshFilter> m_meshFilter;
    // A fan of part count + 1 vertices: the centre first, then the rim in ring order.
    std::shared_ptr<Engine::Mesh> m_originalMesh;
    Engine::Ref<Engine::LineRenderer> m_outlineRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> m_faceRenderer;
    Engine::Ref<Engine::Animator> m_faceAnimator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_meshRenderer", s.m_meshRenderer);
        v("m_meshFilter", s.m_meshFilter);
        v("m_originalMesh", s.m_originalMesh);
        v("m_outlineRenderer", s.m_outlineRenderer);
        v("m_faceRenderer", s.m_faceRenderer);
        v("m_faceAnimator", s.m_faceAnimator);
    }

protected:
    void Start() override;

private:
    std::shared_ptr<Engine::Mesh> m_dynamicMesh;
    std::vector<Engine::Vector3> m_outlinePositions;
    std::vector<Engine::Vector2> m_originalUvs;
    std::vector<Engine::Vector3> m_newVertices;
    std::vector<Engine::Vector2> m_newUvs;
};

class OrangeBirdAbility : public ShootableAbility, public ISoftBodyPhysicsHandler {
public:
    static constexpr const char* kOrangeBirdCard = "OrangeBird";
    static constexpr const char* kDeathSound = "Birds/Orange/Death";

    struct BodyPart {
        Engine::Ref<Engine::Rigidbody2D> rigidBody;
        Engine::Ref<Engine::CircleCollider2D> collider;
        // The mass at generation.
        float mass = 0.0f;
    };
    struct JointTracker {
        Engine::Ref<Engine::SpringJoint2D> joint;
        // As set at generation.
        float distance = 0.0f;
        float frequency = 0.0f;
        int32_t indexOffset = 0;
    };

    bool ClickedInMidAir() override;
    // Only notes the damage: the ability stays usable.
    void DisableAbilityBecauseOfCollision() override { m_hasTakenDamage = true; }
    void ResumeFlight() override;
    void ShootableDied(bool silentDeath) override;

    // ISoftBodyPhysicsHandler
    void OnHitBumperWithVelocity(Engine::Vector2 velocity) override;
    Launchable* KillSoftBodyAndReturnLaunchable() override;
    Engine::Rigidbody2D* ReturnOriginalRigidbody() override;
    bool CanBeTeleported() override { return !m_hasBeenTeleported; }
    Shootable* GetBaseShootable() override;
    void SetShootableHasCollided(const Engine::Collision2D& collision) override;

    Engine::GameObject* Container() const noexcept { return m_container.Get(); }
    const std::vector<BodyPart>& Parts() const noexcept { return m_parts; }
    const std::vector<JointTracker>& Joints() const noexcept { return m_joints; }
    float RuntimeRadius() const noexcept { return m_runtimeRadius; }
    float ExpansionRatio() const noexcept { return m_expansionRatio; }
    float ElapsedPopTimer() const noexcept { return m_elapsedPopTimer; }
    bool HasTakenDamage() const noexcept { return m_hasTakenDamage; }
    // Whether the container is active in the hierarchy (the bird is inflated).
    bool IsSoftBodyActive() const;

    // Template settings (the defaults are the constructor's).
    Engine::Ref<SoftBodyPart> partPrefab;
    int32_t m_numParts = 20;
    float m_initialRadius = 0.5f;
    float m_maxRadius = 8.0f;
    float m_initialPartRadius = 0.25f;
    float m_maxPartRadius = 2.0f;
    float runtimePartRadius = 0.0f;
    float m_initialMassScale = 1.0f;
    float m_minMassScale = 0.1f;
    float runtimeMassScale = 0.0f;
    float m_initialFrequencyScale = 1.0f;
    float m_minFrequencyScale = 0.75f;
    float runtimeFrequencyScale = 0.0f;
    float m_adjacentJointFrequency = 8.0f;
    float m_adjacentJointDamping = 0.5f;
    float m_adjacentJointDistanceScale = 0.7f;
    int32_t m_adjacentJointOffset = 1;
    float m_supportingJointFrequency = 3.0f;
    float m_supportingJointDamping = 0.5f;
    float m_supportingJointDistanceScale = 1.2f;
    int32_t m_supportingJointOffset = 5;
    float m_oppositeJointFrequency = 6.0f;
    float m_oppositeJointDamping = 0.5f;
    float m_oppositeJointDistanceScale = 1.0f;
    int32_t m_oppositeJointOffset = 10;
    float m_maxTimeBeforePop = 0.25f;
    float m_timeToActivateAfterCollision = 0.0f;
    Engine::Ref<Explosion> m_explosion;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        ShootableAbility::SceneFields(v, s);
        v("partPrefab", s.partPrefab);
        v("m_numParts", s.m_numParts);
        v("m_initialRadius", s.m_initialRadius);
        v("m_maxRadius", s.m_maxRadius);
        v("m_initialPartRadius", s.m_initialPartRadius);
        v("m_maxPartRadius", s.m_maxPartRadius);
        v("m_initialMassScale", s.m_initialMassScale);
        v("m_minMassScale", s.m_minMassScale);
        v("m_initialFrequencyScale", s.m_initialFrequencyScale);
        v("m_minFrequencyScale", s.m_minFrequencyScale);
        v("m_adjacentJointFrequency", s.m_adjacentJointFrequency);
        v("m_adjacentJointDamping", s.m_adjacentJointDamping);
        v("m_adjacentJointDistanceScale", s.m_adjacentJointDistanceScale);
        v("m_adjacentJointOffset", s.m_adjacentJointOffset);
        v("m_supportingJointFrequency", s.m_supportingJointFrequency);
        v("m_supportingJointDamping", s.m_supportingJointDamping);
        v("m_supportingJointDistanceScale", s.m_supportingJointDistanceScale);
        v("m_supportingJointOffset", s.m_supportingJointOffset);
        v("m_oppositeJointFrequency", s.m_oppositeJointFrequency);
        v("m_oppositeJointDamping", s.m_oppositeJointDamping);
        v("m_oppositeJointDistanceScale", s.m_oppositeJointDistanceScale);
        v("m_oppositeJointOffset", s.m_oppositeJointOffset);
        v("m_maxTimeBeforePop", s.m_maxTimeBeforePop);
        v("m_timeToActivateAfterCollision", s.m_timeToActivateAfterCollision);
        v("m_explosion", s.m_explosion);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Every part's body still exists (a part destroyed from outside stops the ring's steps).
    bool PartsIntact() const;
    void GenerateSoftBody();
    void AddSpringRing(float frequency, float damping, float distanceScale, int32_t offset);
    void UpdateCenter();
    void EnableSoftBody();
    void PhysicsStep();
    // Writes slot i, adds the part to the sums; answers whether the ring is inside out there.
    bool RimPoint(int32_t i, Engine::Vector3 previousLocalCenter, Engine::Vector3& worldSum, Engine::Vector3& localSum);
    void ResetSoftBody();
    void StopReinflation();
    Engine::Routine Reinflate();
    void OnShootableFired(const ShootableFiredEventArgs& e);

    Engine::Ref<OrangeBirdAbilityRendering> m_rendering;
    Engine::Ref<ISoftBodyCollisionAudio> m_collisionAudio;
    float m_elapsedPopTimer = 0.0f;
    bool m_hasBeenTeleported = false;
    bool m_hasTakenDamage = false;
    std::vector<BodyPart> m_parts;
    std::vector<Engine::Vector2> m_dirs;
    // The ring's starting places, local to the container.
    std::vector<Engine::Vector3> m_startPositions;
    Engine::Vector3 m_center;
    std::vector<JointTracker> m_joints;
    Engine::Vector3 m_localCenter;
    Engine::Ref<Engine::GameObject> m_container;
    Engine::Coroutine m_enableCoroutine;
    std::vector<BodyPartRenderingData> m_sortedBodyPartPositions;
    float m_runtimeRadius = 0.0f;
    float m_expansionRatio = 0.0f;
    std::shared_ptr<GameStates::IEventManager> m_events;
    GameStates::EventHandlerKey m_firedKey{};
};

}  // namespace Brask::Tezra::Run
