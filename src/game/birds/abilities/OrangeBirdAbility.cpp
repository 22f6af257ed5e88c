/*
 * Swaps a flying bird for a ring of spring-linked bodies, grows that ring step by step and draws
 * it as a fan mesh with an outline and a face. Start builds the ring once and leaves it switched
 * off; EnableSoftBody hands the bird's motion to it, and ResetSoftBody brings it back to its
 * starting shape for another use. While it is active, PhysicsStep moves radius, mass and springs
 * towards their limits and fills the rim slots, which LateUpdate passes to the drawing. The bird's
 * transform is placed at the average of the parts. Most steps return early unless the ability is
 * used up, the container is active and the part bodies still exist.
 */
#include "game/birds/abilities/OrangeBirdAbility.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/Launcher.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Run {
namespace {

// Degrees of the point around the centre, in [0, 360).
float AngleAround(Engine::Vector3 point, Engine::Vector3 center) {
    // atan2 answers in -180 to 180, so negative results are moved up by a full turn: a point
    // straight below the centre gives -90 and becomes 270.
    float degrees = std::atan2(point.y - center.y, point.x - center.x) * Engine::Mathf::Rad2Deg;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// The sign comes from the 2D cross product, positive for a counter-clockwise turn: from (1, 0) to
// (0, -1) the product is -1, so the 90 degrees become -90.
float SignedAngle(Engine::Vector2 from, Engine::Vector2 to) {
    float angle = Engine::Vector2::Angle(from, to);
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

}  // namespace

// ---- rendering -----------------------------------------------------------------------------

void OrangeBirdAbilityRendering::Start() {
    if (Engine::Mesh* original = m_originalMesh.get()) {
        // The vertices are rewritten while the ring is drawn, so the filter gets a private copy
        // and the shared original stays unchanged.
        m_dynamicMesh = std::make_shared<Engine::Mesh>(*original);
        m_dynamicMesh->MarkDynamic();
        if (Engine::MeshFilter* filter = m_meshFilter.Get()) filter->SetSharedMesh(m_dynamicMesh);
        m_originalUvs = original->Uv();
    }
    // Stays hidden until EnableSoftBodyRendering switches it on.
    if (Engine::MeshRenderer* renderer = m_meshRenderer.Get()) renderer->GameObject()->SetActive(false);
}

// Does not depend on Start having run: it touches only the renderers and the buffers, while Start
// deals with the mesh copy. The ability calls it once, while building the ring.
void OrangeBirdAbilityRendering::Init(Engine::GameObject* container, int32_t partCount) {
    Engine::Transform* parent = container->Transform();
    if (Engine::MeshRenderer* mesh = m_meshRenderer.Get()) {
        mesh->Transform()->SetParent(parent, false);
        mesh->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        mesh->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        mesh->Transform()->SetLocalScale(Engine::Vector3::One());
    }
    if (Engine::LineRenderer* outline = m_outlineRenderer.Get()) {
        outline->Transform()->SetParent(parent, false);
        outline->Transform()->SetLocalScale(Engine::Vector3::One());
        outline->SetPositionCount(partCount);
    }
    if (Engine::SkinnedMeshRenderer* face = m_faceRenderer.Get()) {
        face->Transform()->SetParent(parent, false);
        face->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        face->Transform()->SetLocalScale(Engine::Vector3::One());
    }
    // A negative part count is treated as zero. The vertex and UV buffers hold one entry more than
    // the outline, for the centre of the fan; 20 parts need 21 vertices.
    size_t count = static_cast<size_t>(std::max(partCount, 0));
    m_outlinePositions.assign(count, Engine::Vector3::Zero());
    m_newVertices.assign(count + 1, Engine::Vector3::Zero());
    m_newUvs.assign(count + 1, Engine::Vector2::Zero());
}

void OrangeBirdAbilityRendering::EnableSoftBodyRendering() {
    auto enable = [](Engine::Renderer* renderer) {
        if (renderer == nullptr) return;
        // Both the object and the component are switched on, since either one being off would keep
        // the renderer hidden.
        renderer->GameObject()->SetActive(true);
        renderer->SetEnabled(true);
    };
    enable(m_meshRenderer.Get());
    enable(m_faceRenderer.Get());
    enable(m_outlineRenderer.Get());
    if (Engine::Animator* animator = m_faceAnimator.Get()) animator->SetBool(kFaceActiveParameter, true);
}

void OrangeBirdAbilityRendering::UpdateMesh(Engine::Vector3 center, const std::vector<BodyPartRenderingData>& points,
                                            float expansionRatio) {
    // The smaller size wins, so neither the points nor the buffers sized by Init are read or
    // written past their end. Before Init the buffers are empty and nothing is drawn.
    size_t count = std::min(points.size(), m_outlinePositions.size());
    if (count == 0) return;
    // An original mesh with too few UVs, or none, yields zero coordinates instead of an
    // out-of-range read.
    auto uv = [this](size_t i) { return i < m_originalUvs.size() ? m_originalUvs[i] : Engine::Vector2::Zero(); };
    m_newVertices[0] = center;
    m_newUvs[0] = uv(0);
    for (size_t s = 0; s < count; ++s) {
        m_newVertices[s + 1] = points[s].Position;
        m_newUvs[s + 1] = uv(s + 1);
        m_outlinePositions[s] = points[s].Position;
    }
    // The face takes its turn from the direction of the first rim point as seen from the centre.
    float alpha = AngleAround(points[0].Position, center);
    if (Engine::LineRenderer* outline = m_outlineRenderer.Get()) {
        for (size_t s = 0; s < count; ++s) outline->SetPosition(static_cast<int32_t>(s), m_outlinePositions[s]);
    }
    if (Engine::Mesh* mesh = m_dynamicMesh.get()) {
        mesh->SetVertices(m_newVertices);
        mesh->SetUv(m_newUvs);
        mesh->RecalculateBounds();
    }
    if (Engine::SkinnedMeshRenderer* face = m_faceRenderer.Get()) {
        Engine::Transform* transform = face->Transform();
        // Offset and size follow the expansion: at ratio 0.25 the face sits 0.125 off the centre
        // on x and y with scale 0.2, at ratio 1 it sits 0.5 off with scale 0.8. The small z shift
        // keeps it out of the plane of the fan's centre.
        transform->SetLocalPosition(
            {center.x + 0.5f * expansionRatio, center.y + 0.5f * expansionRatio, center.z - 0.01f});
        transform->SetLocalEulerAngles({0.0f, 180.0f, -alpha});
        transform->SetLocalScale({0.8f * expansionRatio, 0.8f * expansionRatio, 1.0f});
    }
}

// ---- the ability ---------------------------------------------------------------------------

void OrangeBirdAbility::Start() {
    // Both lookups must come before GenerateSoftBody, which sizes the drawing and hands the audio
    // to each part's relay.
    m_rendering = GetComponent<OrangeBirdAbilityRendering>();
    m_collisionAudio = GetComponent<ISoftBodyCollisionAudio>();
    GenerateSoftBody();
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_events) {
        // The handler captures this object, so the key is kept for OnDestroy to remove it before
        // the object goes away.
        m_firedKey =
            m_events->RegisterHandler<ShootableFiredEventArgs>(std::function<void(const ShootableFiredEventArgs&)>(
                [this](const ShootableFiredEventArgs& e) { OnShootableFired(e); }));
    }
}

void OrangeBirdAbility::OnDestroy() {
    if (m_events) m_events->RemoveHandler<ShootableFiredEventArgs>(m_firedKey);
    m_events.reset();
    // The container is not parented to the bird here, so it has to be destroyed explicitly; its
    // parts go with it.
    if (Engine::GameObject* container = m_container.Get()) Engine::Object::Destroy(container);
}

// An empty ring also counts as not intact, which protects the callers that divide by the number of
// parts.
bool OrangeBirdAbility::PartsIntact() const {
    return !m_parts.empty() && std::all_of(m_parts.begin(), m_parts.end(),
                                           [](const BodyPart& part) { return part.rigidBody.Get() != nullptr; });
}

bool OrangeBirdAbility::IsSoftBodyActive() const {
    Engine::GameObject* container = m_container.Get();
    return container != nullptr && container->ActiveInHierarchy();
}

// Builds the whole ring in its small starting shape: parts first, then ropes and springs between
// them, and last the container is switched off until activation. Without a part template no parts
// are made, and the later steps stop at PartsIntact.
void OrangeBirdAbility::GenerateSoftBody() {
    Engine::GameObject* container = Engine::GameObject::Create("SoftBody");
    m_container = container;
    if (OrangeBirdAbilityRendering* rendering = m_rendering.Get()) rendering->Init(container, m_numParts);
    float r = m_initialRadius;
    m_runtimeRadius = r;
    SoftBodyPart* partTemplate = partPrefab.Get();
    for (int32_t i = 0; i < m_numParts && partTemplate != nullptr; ++i) {
        float share = static_cast<float>(i) / static_cast<float>(m_numParts);
        float theta = share * 2.0f * std::numbers::pi_v<float>;
        // The circle is centred at (0, r), so its lowest point lies on the container's origin.
        // With 20 parts and r = 0.5, part 5 has an angle of 90 degrees and lands at (0, 1), and
        // part 15 lands at (0, 0).
        Engine::Vector3 p(r * std::cos(theta), r + r * std::sin(theta), 0.0f);
        Engine::Vector3 unit = p.Normalized();
        m_dirs.emplace_back(unit.x, unit.y);
        // Pushed in the same pass as the entry in m_parts, so both lists share their indices;
        // ResetSoftBody relies on that.
        m_startPositions.push_back(p);
        Engine::GameObject* part = Engine::Object::Instantiate(partTemplate->GameObject(), p,
                                                               Engine::Quaternion::Euler(0.0f, 0.0f, share * 360.0f));
        part->SetName("BodyPart" + std::to_string(i + 1));
        part->Transform()->SetParent(container->Transform(), true);
        part->SetActive(true);
        if (auto* relay = part->GetComponent<SoftBodyPart>()) relay->Init(this, m_collisionAudio.Get());
        auto* body = part->GetComponent<Engine::Rigidbody2D>();
        auto* circle = part->GetComponent<Engine::CircleCollider2D>();
        m_parts.push_back(BodyPart{body, circle, body != nullptr ? body->Mass() : 0.0f});
        // The template's own collider size replaces the configured starting radius, so growth
        // begins from, and a reset returns to, the size the part really has.
        if (circle != nullptr) m_initialPartRadius = circle->Radius();
    }
    runtimePartRadius = m_initialPartRadius;
    runtimeMassScale = m_initialMassScale;
    runtimeFrequencyScale = m_initialFrequencyScale;
    size_t n = m_parts.size();
    if (n >= 2 && PartsIntact()) {
        // Distance between neighbours at the start, taken from the first pair because the parts
        // are evenly spaced; 20 parts at radius 0.5 give about 0.156.
        float d01 =
            Engine::Vector2::Distance(m_parts[0].rigidBody.Get()->Position(), m_parts[1].rigidBody.Get()->Position());
        for (size_t i = 0; i < n; ++i) {
            Engine::Rigidbody2D* from = m_parts[i].rigidBody.Get();
            Engine::Rigidbody2D* to = m_parts[(i + 1) % n].rigidBody.Get();
            from->GameObject()->AddComponent<Engine::FrictionJoint2D>()->SetConnectedBody(to);
            auto* rope = from->GameObject()->AddComponent<Engine::DistanceJoint2D>();
            rope->SetConnectedBody(to);
            rope->SetAutoConfigureDistance(false);
            // Upper limit for the gap between neighbours. With the defaults it is 0.156 * pi * 8,
            // about 3.93, while neighbours on an even ring of radius 8 are about 2.50 apart, so
            // the rope leaves room to stretch but stops the ring from tearing open.
            rope->SetDistance(d01 * std::numbers::pi_v<float> * m_maxRadius);
            // Limits only stretching; neighbours may still move closer together.
            rope->SetMaxDistanceOnly(true);
        }
        AddSpringRing(m_adjacentJointFrequency, m_adjacentJointDamping, m_adjacentJointDistanceScale,
                      m_adjacentJointOffset);
        AddSpringRing(m_supportingJointFrequency, m_supportingJointDamping, m_supportingJointDistanceScale,
                      m_supportingJointOffset);
        AddSpringRing(m_oppositeJointFrequency, m_oppositeJointDamping, m_oppositeJointDistanceScale,
                      m_oppositeJointOffset);
    }
    // One slot per part, written by index in RimPoint, so the size must stay equal to that of
    // m_parts.
    m_sortedBodyPartPositions.assign(n, BodyPartRenderingData{});
    UpdateCenter();
    container->SetActive(false);
}

// Ties each part to the one `offset` places further round the ring. Needs at least one part,
// because the offset is reduced modulo the part count; GenerateSoftBody calls it only with two or
// more intact parts.
void OrangeBirdAbility::AddSpringRing(float frequency, float damping, float distanceScale, int32_t offset) {
    size_t n = m_parts.size();
    // Brings any offset into 0 to n - 1, negative ones included: with 20 parts, -1 becomes 19. An
    // offset of half the ring joins each opposite pair twice, once from either end.
    size_t step =
        static_cast<size_t>(((offset % static_cast<int32_t>(n)) + static_cast<int32_t>(n)) % static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) {
        Engine::Rigidbody2D* from = m_parts[i].rigidBody.Get();
        Engine::Rigidbody2D* to = m_parts[(i + step) % n].rigidBody.Get();
        auto* spring = from->GameObject()->AddComponent<Engine::SpringJoint2D>();
        spring->SetConnectedBody(to);
        spring->SetAutoConfigureDistance(false);
        // Measured on the small starting ring. With 20 parts at radius 0.5, opposite parts are 1.0
        // apart and scale 1.0 keeps 1.0; parts five places apart are 0.707 apart and scale 1.2
        // gives about 0.849.
        float distance = distanceScale * Engine::Vector2::Distance(from->Position(), to->Position());
        spring->SetDistance(distance);
        spring->SetFrequency(frequency);
        spring->SetDampingRatio(damping);
        // The starting values are kept because PhysicsStep multiplies them afresh on each step and
        // ResetSoftBody writes them back.
        m_joints.push_back(JointTracker{spring, distance, frequency, offset});
    }
}

// Averages the parts in world space for the bird and in container space for the drawing, then
// moves the bird there. With a part missing, both centres keep their last values.
void OrangeBirdAbility::UpdateCenter() {
    if (!PartsIntact()) return;
    Engine::Vector3 world;
    Engine::Vector3 local;
    for (const BodyPart& part : m_parts) {
        Engine::Rigidbody2D* body = part.rigidBody.Get();
        world += Engine::Vector3(body->Position().x, body->Position().y, 0.0f);
        local += body->Transform()->LocalPosition();
    }
    float count = static_cast<float>(m_parts.size());
    m_center = world / count;
    m_localCenter = local / count;
    if (m_shootable != nullptr) m_shootable->Transform()->SetPosition(m_center);
}

// The base class decides whether the activation counts; if it refuses, nothing is sent, inflated
// or played. FixedUpdate also comes through here for the delayed activation after a collision.
bool OrangeBirdAbility::ClickedInMidAir() {
    if (!ShootableAbility::ClickedInMidAir()) return false;
    if (m_shootable != nullptr) {
        m_shootable->CancelLavaSwim();
        if (m_events) m_events->Send(OrangeBirdAbilityActivatedArgs(m_shootable->GameObject()));
        EnableSoftBody();
    }
    if (ISoftBodyCollisionAudio* audio = m_collisionAudio.Get()) audio->OnInflate();
    return true;
}

// Hands the flight over from the bird's body to the ring. The caller must make sure m_shootable is
// set. If the container, the bird's body or a part is missing, it returns before changing
// anything, so the bird simply flies on.
void OrangeBirdAbility::EnableSoftBody() {
    Engine::GameObject* container = m_container.Get();
    Engine::Rigidbody2D* birdBody = m_shootable->Rigidbody2D();
    if (container == nullptr || birdBody == nullptr || !PartsIntact()) return;
    // Must be read before the body turns kinematic and is stopped below, otherwise the ring would
    // start at rest.
    Engine::Vector2 velocity = birdBody->Velocity();
    float angularVelocity = birdBody->AngularVelocity();
    Engine::Transform* bird = m_shootable->Transform();
    // Placed while still inactive, so the parts wake up at the bird's position and not where the
    // container was last used.
    container->Transform()->SetPositionAndRotation(bird->Position(), bird->Rotation());
    container->SetActive(true);
    for (const BodyPart& part : m_parts) {
        part.rigidBody.Get()->SetVelocity(velocity);
        part.rigidBody.Get()->SetAngularVelocity(angularVelocity);
    }
    UpdateCenter();
    birdBody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    birdBody->SetVelocity(Engine::Vector2::Zero());
    // As a trigger, the bird's collider no longer pushes against the parts that surround it.
    if (Engine::Collider2D* collider = m_shootable->Collider2D()) collider->SetIsTrigger(true);
    if (OrangeBirdAbilityRendering* rendering = m_rendering.Get()) rendering->EnableSoftBodyRendering();
    if (m_events) m_events->Send(PellowInflateAudioEventargs{m_shootable->GameObject()});
    // Hides the bird's own look. The face of the ring was moved under the container by Init, so
    // this search from the bird does not reach it.
    if (auto* look = m_shootable->GetComponentInChildren<Engine::SkinnedMeshRenderer>()) look->SetEnabled(false);
    // Fills the rim slots at once, so that a LateUpdate coming before the next physics step does
    // not draw zero or outdated positions.
    PhysicsStep();
}

void OrangeBirdAbility::FixedUpdate() {
    if (!IsUsedUp() && m_hasTakenDamage) {
        // Counts down only after damage and while the ability is unused. With a delay of 0 the
        // first step after the collision activates it; if the activation is refused, it is tried
        // again on each following step.
        m_timeToActivateAfterCollision -= Engine::Time::FixedDeltaTime();
        if (m_timeToActivateAfterCollision <= 0.0f) ClickedInMidAir();
    }
    PhysicsStep();
}

// One step of the inflated ring, in two phases. Up to 99 percent of the full radius the springs
// and part colliders grow; after that the parts get lighter and the springs softer, and a ring
// that stays folded runs into the pop timer.
void OrangeBirdAbility::PhysicsStep() {
    if (!IsUsedUp() || !IsSoftBodyActive() || !PartsIntact()) return;
    float step = Engine::Time::FixedDeltaTime();
    // Share of the remaining way covered per step, capped at 1 so a long step cannot overshoot. At
    // a step of 0.02 it is 0.14, and the radius goes from 0.5 to 0.5 + 7.5 * 0.14 = 1.55.
    float k = Engine::Mathf::Clamp(7.0f * step, 0.0f, 1.0f);
    auto lerp = [k](float a, float b) { return a + (b - a) * k; };
    m_runtimeRadius = lerp(m_runtimeRadius, m_maxRadius);
    runtimePartRadius = lerp(runtimePartRadius, m_maxPartRadius);
    m_expansionRatio = m_runtimeRadius / m_maxRadius;
    Engine::Vector3 previousLocalCenter = m_localCenter;
    Engine::Vector3 worldSum;
    Engine::Vector3 localSum;
    bool insideOut = false;
    // The radius closes in on its limit by ever smaller amounts, so the phase ends at 0.99 and
    // does not wait for 1. With the default radii and a step of 0.02 that takes 31 steps, about
    // 0.62 seconds.
    bool inflating = m_expansionRatio <= 0.99f;
    if (inflating) {
        for (JointTracker& tracker : m_joints) {
            // The starting distance serves as a factor on the current radius: a tracked 1.0 gives
            // a rest length of 2 at radius 2 and of nearly 8 at the end.
            if (Engine::SpringJoint2D* joint = tracker.joint.Get())
                joint->SetDistance(m_runtimeRadius * tracker.distance);
        }
    } else {
        runtimeMassScale = lerp(runtimeMassScale, m_minMassScale);
        runtimeFrequencyScale = lerp(runtimeFrequencyScale, m_minFrequencyScale);
        for (JointTracker& tracker : m_joints) {
            if (Engine::SpringJoint2D* joint = tracker.joint.Get()) {
                joint->SetFrequency(runtimeFrequencyScale * tracker.frequency);
            }
        }
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (inflating) {
            if (Engine::CircleCollider2D* circle = m_parts[i].collider.Get()) circle->SetRadius(runtimePartRadius);
        } else {
            // Scales the mass from generation, not the current one, so the reduction does not
            // compound from step to step.
            m_parts[i].rigidBody.Get()->SetMass(runtimeMassScale * m_parts[i].mass);
        }
        // Measured against the centre of the previous step, since the new one is known only after
        // all parts have been added up.
        if (RimPoint(static_cast<int32_t>(i), previousLocalCenter, worldSum, localSum)) insideOut = true;
    }
    if (insideOut) {
        // Where the ring has folded over, ring order would make the fan and outline cross
        // themselves, so the slots are ordered by angle instead. RimPoint rewrites them by index
        // on the next step, so the sorting never carries over.
        std::stable_sort(m_sortedBodyPartPositions.begin(), m_sortedBodyPartPositions.end(),
                         [previousLocalCenter](const BodyPartRenderingData& a, const BodyPartRenderingData& b) {
                             return AngleAround(a.Position, previousLocalCenter) <
                                    AngleAround(b.Position, previousLocalCenter);
                         });
    }
    float count = static_cast<float>(m_parts.size());
    m_center = worldSum / count;
    m_localCenter = localSum / count;
    if (m_shootable != nullptr) {
        m_shootable->Transform()->SetPosition({m_center.x, m_center.y, m_center.z + 0.01f});
    }
    if (m_expansionRatio >= 0.99f) {
        // Only an unbroken fold counts, as one step in proper order sets the timer back to zero.
        // With a limit of 0.25 and a step of 0.02 the bird dies on the 13th folded step in a row.
        m_elapsedPopTimer = insideOut ? m_elapsedPopTimer + step : 0.0f;
        if (m_elapsedPopTimer >= m_maxTimeBeforePop && m_shootable != nullptr) m_shootable->Die(false);
    }
}

bool OrangeBirdAbility::RimPoint(int32_t i, Engine::Vector3 c, Engine::Vector3& worldSum, Engine::Vector3& localSum) {
    size_t index = static_cast<size_t>(i);
    Engine::Rigidbody2D* body = m_parts[index].rigidBody.Get();
    Engine::Vector3 local = body->Transform()->LocalPosition();
    worldSum += Engine::Vector3(body->Position().x, body->Position().y, 0.0f);
    localSum += local;
    // The modulo makes the first part the neighbour of the last, closing the ring.
    Engine::Vector3 next = m_parts[(index + 1) % m_parts.size()].rigidBody.Get()->Transform()->LocalPosition();
    Engine::Vector2 a(local.x - c.x, local.y - c.y);
    Engine::Vector2 b(next.x - c.x, next.y - c.y);
    float signedAngle = SignedAngle(a, b);
    BodyPartRenderingData& slot = m_sortedBodyPartPositions[index];
    // Moves the point outwards by the part's radius, so the drawn rim encloses the circles and
    // does not run through their middles. With the centre at (0, 0), a part at (3, 4) and radius
    // 0.5, the point is (3.3, 4.4).
    slot.Position = local + Engine::Vector3(a.x, a.y, local.z - c.z).Normalized() * runtimePartRadius;
    slot.OriginalIndex = i + 1;
    // Parts are laid out counter-clockwise, so a healthy ring turns by a positive angle to the
    // next part, 18 degrees for 20 even parts. Zero or less means the neighbours have lined up or
    // swapped sides.
    return signedAngle <= 0.0f;
}

// Draws once per frame from the slots of the latest physics step, however many steps the frame
// had.
void OrangeBirdAbility::LateUpdate() {
    if (!IsUsedUp() || !IsSoftBodyActive()) return;
    if (OrangeBirdAbilityRendering* rendering = m_rendering.Get()) {
        rendering->UpdateMesh(m_localCenter, m_sortedBodyPartPositions, m_expansionRatio);
    }
}

void OrangeBirdAbility::StopReinflation() {
    if (m_enableCoroutine) StopCoroutine(m_enableCoroutine);
    // Clearing the handle marks that no inflation is pending, so a repeated call does nothing.
    m_enableCoroutine = Engine::Coroutine();
}

// Inflates the ring again after a short wait. An earlier pending wait is cancelled first, so two
// calls in quick succession lead to one inflation.
void OrangeBirdAbility::ResumeFlight() {
    if (!IsUsedUp()) return;
    StopReinflation();
    if (m_shootable != nullptr && m_shootable->GameObject()->ActiveInHierarchy()) {
        m_enableCoroutine = StartCoroutine(Reinflate());
    }
}

Engine::Routine OrangeBirdAbility::Reinflate() {
    Engine::WaitForSeconds wait(0.1f);
    co_yield wait;
    // The routine is about to end, so its handle is dropped; a later StopReinflation must not act
    // on it.
    m_enableCoroutine = Engine::Coroutine();
    // Checked again because the bird may have changed during the wait, and EnableSoftBody uses it
    // unchecked.
    if (m_shootable != nullptr) EnableSoftBody();
}

// Does nothing for a bird that is not inflated at the moment of its death.
void OrangeBirdAbility::ShootableDied(bool) {
    if (!IsUsedUp() || !IsSoftBodyActive()) return;
    Engine::GameObject* container = m_container.Get();
    if (BirdAudioKiller* killer = BirdAudioKiller::Instance()) {
        killer->RegisterEvent(container->Transform()->Position(), kDeathSound, 0.0f);
    }
    // Switched off before the explosion and the event, so if either leads back here, the check at
    // the top ends the nested call.
    container->SetActive(false);
    if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
    if (m_events) {
        ShootableAbilityEnded ended;
        ended.Shootable = m_shootable;
        m_events->Send(ended);
    }
}

// Ends this bird when another one with the same card is launched. Its own launch, birds without a
// card, other cards and an ability not yet used are ignored.
void OrangeBirdAbility::OnShootableFired(const ShootableFiredEventArgs& e) {
    if (e.Shootable == nullptr || e.Shootable == m_shootable || !IsUsedUp() || m_shootable == nullptr) return;
    if (e.Shootable->Card == nullptr || e.Shootable->Card->CardTemplateIdentifier() != kOrangeBirdCard) return;
    m_shootable->Die(false);
}

// Puts the ring back into its generated shape so EnableSoftBody can inflate it again from the
// start. The bird gets its solid collider and its renderers back, but not its body type, which
// ReturnOriginalRigidbody restores.
void OrangeBirdAbility::ResetSoftBody() {
    StopReinflation();
    if (Engine::GameObject* container = m_container.Get()) container->SetActive(false);
    m_runtimeRadius = m_initialRadius;
    runtimePartRadius = m_initialPartRadius;
    runtimeMassScale = m_initialMassScale;
    runtimeFrequencyScale = m_initialFrequencyScale;
    if (m_shootable != nullptr) {
        if (Engine::Collider2D* collider = m_shootable->Collider2D()) collider->SetIsTrigger(false);
        m_shootable->ToggleRenderers(true);
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        Engine::Rigidbody2D* body = m_parts[i].rigidBody.Get();
        if (body == nullptr) continue;
        // Velocities need no reset here, because EnableSoftBody overwrites them on the next
        // activation.
        body->Transform()->SetLocalPosition(m_startPositions[i]);
        body->SetMass(m_parts[i].mass);
        if (Engine::CircleCollider2D* circle = m_parts[i].collider.Get()) circle->SetRadius(m_initialPartRadius);
    }
    for (JointTracker& tracker : m_joints) {
        if (Engine::SpringJoint2D* joint = tracker.joint.Get()) {
            joint->SetFrequency(tracker.frequency);
            joint->SetDistance(tracker.distance);
        }
    }
}

// Turns the ring back into a single flying body and returns it, or null if there is no bird or it
// has no body. Part velocities of (4, 0) and (6, 2) give the bird (5, 1). Parts already destroyed
// are left out of the average.
Engine::Rigidbody2D* OrangeBirdAbility::ReturnOriginalRigidbody() {
    Engine::Vector2 velocity;
    Engine::Vector2 position;
    int32_t count = 0;
    for (const BodyPart& part : m_parts) {
        Engine::Rigidbody2D* body = part.rigidBody.Get();
        if (body == nullptr) continue;
        velocity += body->Velocity();
        position += body->Position();
        ++count;
    }
    if (count > 0) {
        velocity = velocity / static_cast<float>(count);
        position = position / static_cast<float>(count);
    }
    if (m_shootable == nullptr) return nullptr;
    m_shootable->Transform()->SetPosition({position.x, position.y, 0.01f});
    // Must follow the averaging, since it moves the parts back to their starting places.
    ResetSoftBody();
    Engine::Rigidbody2D* body = m_shootable->Rigidbody2D();
    if (body != nullptr) {
        // The body has been kinematic since the inflation; it must be dynamic again for gravity
        // and forces to act on the restored flight.
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
        body->SetVelocity(velocity);
    }
    if (Engine::Collider2D* collider = m_shootable->Collider2D()) collider->SetIsTrigger(false);
    m_shootable->PointInFlyingDirection();
    // Nothing here clears this again, so CanBeTeleported allows one such return per bird.
    m_hasBeenTeleported = true;
    return body;
}

// Unlike ReturnOriginalRigidbody, this drops the ring's motion and does not move the bird.
Launchable* OrangeBirdAbility::KillSoftBodyAndReturnLaunchable() {
    ResetSoftBody();
    // The ability object's own, else its nearest ancestor's: the bird's.
    return GetComponentInParent<Launchable>(true);
}

// Every part gets the same velocity, so the ring leaves the bumper as a whole and is not pulled
// out of shape.
void OrangeBirdAbility::OnHitBumperWithVelocity(Engine::Vector2 velocity) {
    for (const BodyPart& part : m_parts) {
        if (Engine::Rigidbody2D* body = part.rigidBody.Get()) body->SetVelocity(velocity);
    }
}

// Answers null unless the bird is currently inflated, so callers must check the result.
Shootable* OrangeBirdAbility::GetBaseShootable() { return IsUsedUp() && IsSoftBodyActive() ? m_shootable : nullptr; }

// Passes a collision of the ring on to the bird, whose own collider is only a trigger while
// inflated.
void OrangeBirdAbility::SetShootableHasCollided(const Engine::Collision2D& collision) {
    if (m_shootable != nullptr) m_shootable->OnCollisionEnter2D(collision);
}

}  // namespace Brask::Tezra::Run
