/*
 * Spreads a shock wave sideways from a centre, kicking grounded destructible bodies upwards and
 * placing effects as a growing radius reaches them. SpreadEarthquakeAsync drives it: it builds a
 * physics and an effects controller, then updates both with the same elapsed time once per step
 * until the duration ends or the token is cancelled. Each of the two takes its own snapshot of
 * groups, which are sets of touching bodies treated as one stack, when it is constructed. Each
 * also remembers what it has already handled, so a growing radius does not kick a body or spawn an
 * effect again. The groups share static scratch buffers, so this code must stay on one thread.
 */
#include "game/birds/abilities/dive/EarthquakeController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "bootstrap/haptics/DestructibleHapticsController.h"
#include "bootstrap/haptics/HapticsPlayer.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"
#include "runtime/tasks/Delay.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake {

// Waits for the length of a fixed step rather than for the physics step itself, so callers are not
// synchronised with the simulation.
Runtime::Task<> WaitOneFixedStep(Runtime::CancellationToken cancellationToken) {
    co_await Runtime::Delay(Runtime::TimeSpan::FromSeconds(Engine::Time::FixedDeltaTime()), cancellationToken);
}

namespace {

// Ground is recognised purely by the name of the shared material; a collider without a material
// never counts.
bool IsGround(const Engine::Collider2D* collider) {
    if (collider == nullptr) return false;
    const auto& material = collider->SharedMaterial();
    return material != nullptr && material->Name() == EarthquakeGroup::GROUND_MATERIAL_NAME;
}

}  // namespace

// ---- EarthquakeFXVisuals --------------------------------------------------------------------

void EarthquakeFXVisuals::CreateFX(Engine::Vector3 position) {
    Engine::GameObject* prefab = m_fxPrefab.Get();
    if (prefab == nullptr) return;
    // The copy is activated explicitly, so the effect shows even if the prefab is kept inactive.
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab, position, Engine::Quaternion::Identity());
    copy->SetActive(true);
}

// ---- EarthquakeGroup ------------------------------------------------------------------------

std::array<Engine::Collider2D*, 10> EarthquakeGroup::m_contactsBuffer{};
// Scratch space refilled by each group constructor; its raw pointers are only meant to be read
// right after the fill.
std::vector<Engine::Collider2D*> EarthquakeGroup::m_attachedCollidersBuffer;

// Takes at most the first ten attached colliders. Triggers are left out of both the contact tests
// and the bounds, but the body itself is listed even if no collider qualifies.
EarthquakeGroup::EarthquakeGroup(Engine::Rigidbody2D* body) {
    int32_t count = std::min<int32_t>(body->GetAttachedColliders(m_attachedCollidersBuffer), 10);
    for (int32_t i = 0; i < count; ++i) {
        Engine::Collider2D* collider = m_attachedCollidersBuffer[static_cast<size_t>(i)];
        if (collider->IsTrigger()) continue;
        bool listed = std::any_of(m_colliders.begin(), m_colliders.end(),
                                  [&](const Engine::Ref<Engine::Collider2D>& c) { return c.Get() == collider; });
        if (listed) continue;
        m_colliders.emplace_back(collider);
        Engine::Bounds box = collider->Bounds();
        MergeBounds(box.Min().x, box.Min().y, box.Max().x, box.Max().y);
    }
    m_rigidBodies.emplace_back(body);
}

// The raw extremes are kept apart from m_bounds because the box is padded after each merge.
// Rebuilding it from the raw values applies the padding once, whereas growing the padded box would
// add more with every collider.
void EarthquakeGroup::MergeBounds(float minX, float minY, float maxX, float maxY) {
    m_boundsMinX = std::min(m_boundsMinX, minX);
    m_boundsMinY = std::min(m_boundsMinY, minY);
    m_boundsMaxX = std::max(m_boundsMaxX, maxX);
    m_boundsMaxY = std::max(m_boundsMaxY, maxY);
    m_bounds.SetMinMax(Engine::Vector3(m_boundsMinX, m_boundsMinY, 0.0f),
                       Engine::Vector3(m_boundsMaxX, m_boundsMaxY, 0.0f));
    m_bounds.Expand(1.0f);
}

// Moves the members of the other group into this one and leaves that group empty but still in its
// vector. The two must be different objects, since the source lists are cleared at the end.
void EarthquakeGroup::UnifyWith(EarthquakeGroup& other) {
    m_rigidBodies.insert(m_rigidBodies.end(), other.m_rigidBodies.begin(), other.m_rigidBodies.end());
    m_colliders.insert(m_colliders.end(), other.m_colliders.begin(), other.m_colliders.end());
    // Inverted extremes mean there is no box to merge, as with a group that collected no collider,
    // so they are kept out of the result.
    if (other.m_boundsMinX <= other.m_boundsMaxX) {
        MergeBounds(other.m_boundsMinX, other.m_boundsMinY, other.m_boundsMaxX, other.m_boundsMaxY);
    }
    other.m_rigidBodies.clear();
    other.m_colliders.clear();
}

bool EarthquakeGroup::Intersects(const EarthquakeGroup& other) const {
    for (const auto& mine : m_colliders) {
        const Engine::Collider2D* a = mine.Get();
        if (a == nullptr) continue;
        for (const auto& theirs : other.m_colliders) {
            const Engine::Collider2D* b = theirs.Get();
            if (b != nullptr && a->IsTouching(*b)) return true;
        }
    }
    return false;
}

// One member on the ground is enough for the whole stack, so a block resting on another block
// counts as grounded through the lower one. Destroyed bodies are skipped.
bool EarthquakeGroup::HasContactWithGround() const {
    for (const auto& member : m_rigidBodies) {
        const Engine::Rigidbody2D* body = member.Get();
        if (body == nullptr) continue;
        int32_t count = body->GetContacts(std::span<Engine::Collider2D*>(m_contactsBuffer));
        for (int32_t i = 0; i < count; ++i) {
            if (IsGround(m_contactsBuffer[static_cast<size_t>(i)])) return true;
        }
    }
    return false;
}

// ---- EarthquakeGroupsProvider ---------------------------------------------------------------

std::vector<Engine::Rigidbody2D*> EarthquakeGroupsProvider::GetRigidBodies() {
    std::vector<Engine::Rigidbody2D*> bodies;
    for (Engine::Rigidbody2D* body : Engine::Object::FindObjectsOfType<Engine::Rigidbody2D>()) {
        // Kinematic bodies are excluded here, so they neither receive a kick nor link two stacks
        // together.
        if (body->GetComponent<Run::IDestructible>() == nullptr || body->IsKinematic()) continue;
        bodies.push_back(body);
    }
    return bodies;
}

std::vector<EarthquakeGroup> EarthquakeGroupsProvider::GetGroups() {
    std::vector<EarthquakeGroup> groups;
    for (Engine::Rigidbody2D* body : GetRigidBodies()) groups.emplace_back(body);
    for (size_t a = 0; a < groups.size(); ++a) {
        if (groups[a].IsEmpty()) continue;
        // Starts from 0 rather than a + 1 to catch indirect links. Say 0 touches 2 and 2 touches
        // 1, but 0 does not touch 1: group 0 passes over 1 and then absorbs 2; when a is 1, it
        // finds the enlarged group 0 and absorbs it.
        for (size_t b = 0; b < groups.size(); ++b) {
            if (b == a || groups[b].IsEmpty()) continue;
            if (groups[a].Intersects(groups[b])) groups[a].UnifyWith(groups[b]);
        }
    }
    // Emptied groups are removed only now, so the indices of both loops stay valid while merging.
    std::erase_if(groups, [](const EarthquakeGroup& group) { return group.IsEmpty(); });
    return groups;
}

// ---- EarthquakePhysicsController ------------------------------------------------------------

EarthquakePhysicsController::EarthquakePhysicsController(
    Engine::Vector3 spreadCenter, float earthquakePower, float earthquakeDuration, float spreadLimit,
    std::shared_ptr<Frameworks::Haptics::HapticsAccumulator> hapticsAccumulator)
    : m_spreadCenter(spreadCenter),
      m_earthquakePower(earthquakePower),
      m_earthquakeDuration(earthquakeDuration),
      m_spreadLimit(spreadLimit),
      m_groupsToForce(EarthquakeGroupsProvider::GetGroups()),
      m_hapticsAccumulator(std::move(hapticsAccumulator)) {}

// The radius grows linearly with time: with a limit of 100 and a duration of 2, it is 25 at 0.5.
// Everything inside it qualifies, not just its edge, so a stack that was airborne when the wave
// passed can still be kicked once it lands.
void EarthquakePhysicsController::Update(float spreadTime) {
    float radius = m_spreadLimit * (spreadTime / m_earthquakeDuration);
    std::vector<Engine::Rigidbody2D*> collected;
    for (const EarthquakeGroup& group : m_groupsToForce) {
        if (!group.HasContactWithGround()) continue;
        for (const auto& member : group.RigidBodies()) {
            Engine::Rigidbody2D* body = member.Get();
            // Groups were gathered at construction, so a body may have been destroyed since then.
            if (body == nullptr || body->Transform() == nullptr) continue;
            bool kicked = std::any_of(m_rigidbodiesForced.begin(), m_rigidbodiesForced.end(),
                                      [&](const Engine::Ref<Engine::Rigidbody2D>& b) { return b.Get() == body; });
            if (kicked) continue;
            float x = body->Transform()->Position().x;
            if (x < m_spreadCenter.x - radius || x > m_spreadCenter.x + radius) continue;
            collected.push_back(body);
        }
    }
    for (Engine::Rigidbody2D* body : collected) {
        // Strength fades linearly with horizontal distance. At 25 from the centre with a limit of
        // 100 the falloff is 0.75; a power of 40 then adds 30 to the vertical velocity and -15 to
        // the angular velocity.
        float falloff = 1.0f - std::abs(m_spreadCenter.x - body->Transform()->Position().x) / m_spreadLimit;
        body->WakeUp();
        Engine::Vector2 velocity = body->Velocity();
        // Downward speed is dropped first so that it does not eat up the kick: a body falling at
        // -12 leaves at 30, not 18. Upward speed is kept and added to.
        if (velocity.y < 0.0f) velocity.y = 0.0f;
        velocity.y += falloff * m_earthquakePower;
        body->SetVelocity(velocity);
        body->SetAngularVelocity(body->AngularVelocity() + falloff * m_earthquakePower * -0.5f);
        if (m_hapticsAccumulator) m_hapticsAccumulator->Add(falloff * m_earthquakePower);
        m_rigidbodiesForced.emplace_back(body);
    }
    // Runs on every update, including those in which no body was kicked.
    if (m_hapticsAccumulator) m_hapticsAccumulator->ProcessPulse(true);
}

// ---- EarthquakeFXController -----------------------------------------------------------------

EarthquakeFXController::EarthquakeFXController(EarthquakeFXVisuals* visuals, Engine::Vector3 spreadCenter,
                                               float spreadLimit, float earthquakeDuration)
    : m_visuals(visuals),
      m_spreadCenter(spreadCenter),
      m_spreadLimit(spreadLimit),
      m_earthquakeDuration(earthquakeDuration) {
    for (const EarthquakeGroup& group : EarthquakeGroupsProvider::GetGroups()) {
        if (group.IsEmpty() || !group.HasContactWithGround()) continue;
        float x = group.Bounds().Center().x;
        // The effect sits at the bottom edge of the group's padded box.
        float y = group.Bounds().Center().y - group.Bounds().Extents().y;
        auto near = std::find_if(m_placeholders.begin(), m_placeholders.end(), [&](const Engine::Vector3& p) {
            return std::abs(p.x - x) <= 16.0f && std::abs(p.y - y) <= 4.0f;
        });
        if (near != m_placeholders.end()) {
            // Nearby groups share one effect. Each merge averages with the current position, so
            // the result depends on order: 10 and 20 give 15, then 30 gives 22.5. The height of
            // the first group is kept.
            near->x = (x + near->x) / 2.0f;
        } else {
            m_placeholders.emplace_back(x, y, -3.0f);
        }
    }
}

void EarthquakeFXController::Update(float spreadTime) {
    float radius = m_spreadLimit * (spreadTime / m_earthquakeDuration);
    for (const Engine::Vector3& placeholder : m_placeholders) {
        // Used placeholders are matched by value, which works because the list no longer changes
        // after construction.
        if (std::find(m_placeholdersUsed.begin(), m_placeholdersUsed.end(), placeholder) != m_placeholdersUsed.end())
            continue;
        if (placeholder.x < m_spreadCenter.x - radius || placeholder.x > m_spreadCenter.x + radius) continue;
        if (EarthquakeFXVisuals* visuals = m_visuals.Get()) visuals->CreateFX(placeholder);
        m_placeholdersUsed.push_back(placeholder);
    }
}

// ---- EarthquakeController -------------------------------------------------------------------

EarthquakeController::EarthquakeController(EarthquakeFXVisuals* visuals, float earthquakePower,
                                           float earthquakeDuration, float spreadLimit,
                                           std::shared_ptr<Frameworks::Haptics::HapticsPlayer> hapticsPlayer,
                                           std::shared_ptr<HapticsProvider> dataProvider)
    : m_earthquakeFXVisuals(visuals),
      m_hapticsPlayer(std::move(hapticsPlayer)),
      m_dataProvider(std::move(dataProvider)),
      m_earthquakePower(earthquakePower),
      m_earthquakeDuration(earthquakeDuration),
      m_spreadLimit(spreadLimit) {}

bool EarthquakeController::HapticsEnabled() const {
    return m_hapticsPlayer && m_dataProvider && m_dataProvider->GetConfiguration().IsQuillaAbilityEnabled;
}

void EarthquakeController::TriggerHaptics() {
    if (HapticsEnabled()) m_hapticsPlayer->TriggerHapticPulse(Frameworks::Haptics::HapticsPattern::Light);
}

// The task reads members of this controller after each wait, so the controller must outlive it.
Runtime::Task<> EarthquakeController::SpreadEarthquakeAsync(Engine::Vector3 spreadCenter,
                                                            Runtime::CancellationToken cancellationToken) {
    std::shared_ptr<Frameworks::Haptics::HapticsAccumulator> accumulator;
    // The accumulator stays null when haptics are off, and the physics controller checks for that
    // before each use.
    if (HapticsEnabled()) accumulator = std::make_shared<Frameworks::Haptics::HapticsAccumulator>(m_hapticsPlayer);
    EarthquakePhysicsController physics(spreadCenter, m_earthquakePower, m_earthquakeDuration, m_spreadLimit,
                                        accumulator);
    EarthquakeFXController effects(m_earthquakeFXVisuals.Get(), spreadCenter, m_spreadLimit, m_earthquakeDuration);
    float spreadTime = 0.0f;
    TriggerHaptics();
    // The strict comparison also keeps a zero duration out of the updates, which divide by it. The
    // radius therefore stays below the full limit.
    while (!cancellationToken.IsCancellationRequested() && spreadTime < m_earthquakeDuration) {
        physics.Update(spreadTime);
        effects.Update(spreadTime);
        co_await WaitOneFixedStep(cancellationToken);
        // Time advances by the nominal step, not by measured time, so late wake-ups stretch the
        // wave instead of skipping part of it. A step of 0.02 and a duration of 1 give about 50
        // updates.
        spreadTime += Engine::Time::FixedDeltaTime();
    }
}

}  // namespace Brask::Tezra::Gameplay::Abilities::Dive::Earthquake
