/*
 * Turns timers, flags and events into single actions: a throw, a balloon or a blast. Both throwers
 * let SpawnNextThrowable pick the template and keep the turn, then compute a vector and hand it to
 * Throw with the pig's object. The AI state found among the children is asked about sleep first;
 * the aiming thrower and the balloon inflater also tell it which behaviour has begun. The inflater
 * is driven by the event bus and by its balloon's callback, which both hold a pointer to the pig
 * until released. The bomb goes off in its first Update, so its settings must be in place by then.
 */
#include "game/objects/pigs/ThrowingPigs.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/objects/props/Throwable.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run {

namespace {

// The unit vector from `from` to `to`, normalised in 3D; zero when they are 1e-5 or closer.
Engine::Vector3 DirectionTowards(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 offset = to - from;
    const float length = offset.Magnitude();
    return length > 1e-5f ? offset / length : Engine::Vector3::Zero();
}

// Falls back to the pig's own position without a spawn point. Spawning, aiming and the sight test
// all use it, so they agree on one origin.
Engine::Vector3 SpawnPosition(const Engine::Transform* spawnPoint, const KXBehaviour& pig) {
    return spawnPoint != nullptr ? spawnPoint->Position() : pig.Transform()->Position();
}

}  // namespace

Throwable* SpawnNextThrowable(const std::vector<Engine::Ref<Throwable>>& templates, int32_t& nextIndex,
                              const Engine::Transform* spawnPoint, const KXBehaviour& pig) {
    // Also catches an empty list, so the modulo below never divides by zero.
    if (nextIndex < 0 || static_cast<size_t>(nextIndex) >= templates.size()) return nullptr;
    const Throwable* original = templates[static_cast<size_t>(nextIndex)].Get();
    if (original == nullptr) return nullptr;
    Engine::GameObject* copy = Engine::Object::Instantiate(original->GameObject(), SpawnPosition(spawnPoint, pig),
                                                           Engine::Quaternion::Identity());
    auto* throwable = copy != nullptr ? copy->GetComponent<Throwable>() : nullptr;
    if (throwable == nullptr) return nullptr;
    copy->SetActive(true);  // templates are kept inactive
    // Reached only after a successful spawn; with 3 templates the turn goes 0, 1, 2 and then (2 +
    // 1) % 3 = 0.
    nextIndex = (nextIndex + 1) % static_cast<int32_t>(templates.size());
    auto* own = pig.GetComponent<Engine::Collider2D>();
    auto* thrown = throwable->GetComponent<Engine::Collider2D>();
    // Done before the caller throws, because the copy may start inside the pig's own collider and
    // would be knocked off course.
    if (own != nullptr && thrown != nullptr) Engine::Physics2D::IgnoreCollision(thrown, own);
    return throwable;
}

void AimingTriggerThrower::Awake() {
    FunctionalPig::Awake();
    m_shootableTracker = GetComponentInChildren<ShootableTracker>(true);
    m_aiControllerPig = GetComponentInChildren<IPigAIState>(true);
}

// The zero timer lets the first throw happen without a wait. It agrees with the false cooldown
// state, so the toggles are left alone until that throw.
void AimingTriggerThrower::Start() {
    m_previousCooldownState = false;
    m_cooldownTimer = 0.0f;
    m_visualCooldownToggles.clear();
    for (VisualToggle* toggle : GetComponentsInChildren<VisualToggle>(true))
        m_visualCooldownToggles.emplace_back(toggle);
}

void AimingTriggerThrower::Update() {
    if (m_isThrowing && !m_throwableTemplates.empty() && !m_isDisabled) {
        // Counts down during sleep too, unlike the interval thrower's timer, but stands still
        // while throwing is off or the pig is disabled.
        if (m_cooldownTimer > 0.0f) m_cooldownTimer -= Engine::Time::DeltaTime();
        ShootableTracker* tracker = m_shootableTracker.Get();
        const bool sleeping = m_aiControllerPig != nullptr && m_aiControllerPig->IsSleeping();
        if (!sleeping && m_cooldownTimer <= 0.0f && tracker != nullptr && tracker->Count() > 0) {
            Shootable* bird = tracker->GetFirstShootable();
            // Only the first tracked bird is tried. If it is hidden, no cooldown starts and the
            // test is repeated next frame.
            if (bird != nullptr && IsLineOfSightToShootableClear(*bird)) {
                if (m_aiControllerPig != nullptr)
                    m_aiControllerPig->SetFunctionalBehaviour(PigFunctionalBehaviour::Throw);
                if (Throwable* throwable = SpawnThrowable()) throwable->Throw(GetThrowVector(*bird), GameObject());
                // Starts even when no throwable was made, so a failed spawn is not retried every
                // frame.
                m_cooldownTimer = m_throwCooldown;
            }
        }
    }
    HandleDisableOnRoll();
    // Comes after the throw, so a cooldown begun in this frame shows at once.
    HandleToggleCooldownVisuals();
}

// Height is taken in the pig's frame, so "above" turns as the pig rolls. The ray stops at the
// bird, so things behind it do not block; m_layerMask must leave out the bird's own layer, or its
// collider would count as an obstacle.
bool AimingTriggerThrower::IsLineOfSightToShootableClear(const Shootable& shootable) const {
    const Engine::Vector3 bird = shootable.Transform()->Position();
    if (Transform()->InverseTransformPoint(bird).y < 0.0f) return false;
    const Engine::Vector3 from = SpawnPosition(m_spawnPoint.Get(), *this);
    const float distance = (bird - from).Magnitude();
    return !Engine::Physics2D::Raycast(from, DirectionTowards(from, bird), distance, m_layerMask);
}

Throwable* AimingTriggerThrower::SpawnThrowable() {
    return SpawnNextThrowable(m_throwableTemplates, m_nextTemplateIndex, m_spawnPoint.Get(), *this);
}

Engine::Vector2 AimingTriggerThrower::GetThrowVector(const Shootable& shootable) const {
    const Engine::Vector3 from = SpawnPosition(m_spawnPoint.Get(), *this);
    Engine::Vector2 aim = Engine::Vector2::Zero();
    if (const auto* body = shootable.GetComponent<Engine::Rigidbody2D>()) {
        const Engine::Vector3 bird = shootable.Transform()->Position();
        // The lead acts as a flight time that grows with distance. From (0, 0) to a bird at (3, 4)
        // with factor 0.1 it is 5 * 0.1 = 0.5, so a velocity of (2, 0) moves the aim to (4, 4).
        // The result is not normalised, so farther birds get stronger throws.
        const float lead = (bird - from).Magnitude() * m_leadFactor;
        aim = Engine::Vector2(bird) + body->Velocity() * lead;
    }
    return (aim - Engine::Vector2(from)) * m_throwForce;
}

// Acts only when the cooldown state changes, so the toggles are switched, and a nap is started,
// once per change and not every frame.
void AimingTriggerThrower::HandleToggleCooldownVisuals() {
    const bool inCooldown = m_cooldownTimer > 0.0f;
    if (inCooldown == m_previousCooldownState) return;
    m_previousCooldownState = inCooldown;
    for (const auto& toggle : m_visualCooldownToggles) {
        if (VisualToggle* alive = toggle.Get()) alive->Toggle(!inCooldown);
    }
    // The pig stays awake for at most kMaxNapBuffer after the throw: a cooldown of 3 s gives a
    // buffer of 1 s, one of 0.4 s gives 0.4 s.
    if (inCooldown && m_fallAsleepDuringCooldown)
        StartCoroutine(SleepAfterSeconds(std::min(m_throwCooldown, kMaxNapBuffer)));
}

Engine::Routine AimingTriggerThrower::SleepAfterSeconds(float buffer) {
    co_yield Engine::WaitForSeconds(buffer);
    if (m_aiControllerPig != nullptr) m_aiControllerPig->FallAsleep();
    co_yield Engine::WaitForSeconds(m_cooldownTimer - buffer);
    if (m_aiControllerPig != nullptr) m_aiControllerPig->ResetBehaviour();
}

void IntervalThrower::Start() {
    // Starts full, so the first throw comes after a whole interval.
    m_throwTimer = m_throwInterval;
    m_aiControllerPig = GetComponentInChildren<IPigAIState>(true);
}

void IntervalThrower::Update() {
    // Here an AI state is required: without one the pig does not throw. While the condition fails
    // the timer keeps its value.
    if (m_isThrowing && !m_throwableTemplates.empty() && m_aiControllerPig != nullptr &&
        !m_aiControllerPig->IsSleeping() && !m_isDisabled) {
        m_throwTimer -= Engine::Time::DeltaTime();
        if (m_throwTimer < 0.0f) {
            // Nothing made, nothing thrown; the timer restarts all the same.
            if (Throwable* throwable = SpawnThrowable()) throwable->Throw(GetThrowVector(), GameObject());
            // Set afresh rather than added to, so a long frame drops its overshoot and does not
            // cause a burst of throws.
            m_throwTimer = m_throwInterval;
        }
    }
    HandleDisableOnRoll();
}

Throwable* IntervalThrower::SpawnThrowable() {
    return SpawnNextThrowable(m_throwableTemplates, m_nextTemplateIndex, m_spawnPoint.Get(), *this);
}

Engine::Vector2 IntervalThrower::GetThrowVector() const {
    Engine::Vector2 direction = kDefaultDirection;
    if (const Engine::Transform* aim = m_aimPoint.Get()) {
        // The direction is normalised in 3D before z is dropped, so a difference in depth weakens
        // the throw: an offset of (3, 0, 4) gives (0.6, 0).
        direction = DirectionTowards(SpawnPosition(m_spawnPoint.Get(), *this), aim->Position());
    }
    return direction * Engine::Random::Range(m_minThrowForce, m_maxThrowForce);
}

void BalloonInflater::Start() {
    m_aiControllerPig = GetComponentInChildren<IPigAIState>(true);
    // Besides spreading the pigs' take-offs, this lifts a waiting time of 0 above zero, without
    // which the test in Update would never let the balloon inflate.
    m_initialWaitingTime += Engine::Random::Range(0.1f, 3.0f);
    m_subscriptions.Add<ShootableFiredEventArgs>(
        [this](const ShootableFiredEventArgs& event) { OnShootableFired(event); });
}

void BalloonInflater::OnDestroy() {
    m_subscriptions.Clear();
    // m_hoverBallon is a raw pointer, so the balloon's object is checked before the call. The
    // callback captures this pig and must not outlive it.
    if (m_hoverBallon != nullptr && m_balloonObject.Get() != nullptr) m_hoverBallon->SetOnDetached({});
    FunctionalPig::OnDestroy();
}

void BalloonInflater::OnShootableFired(const ShootableFiredEventArgs&) { m_isShoootableFired = true; }

void BalloonInflater::Update() {
    const bool sleeping = m_aiControllerPig != nullptr && m_aiControllerPig->IsSleeping();
    // Sleep and disabling pause the wait rather than reset it. Once the time reaches zero this
    // condition stays false.
    if (!sleeping && !m_isDisabled && m_isShoootableFired && m_initialWaitingTime > 0.0f) {
        m_initialWaitingTime -= Engine::Time::DeltaTime();
        if (m_initialWaitingTime <= 0.0f) InflateBalloon();
    }
    HandleDisableOnRoll();
}

// May also be called directly: zeroing the wait stops Update from triggering it later, and
// m_inflated turns repeated calls into no-ops.
void BalloonInflater::InflateBalloon() {
    m_initialWaitingTime = 0.0f;
    if (m_inflated) return;
    m_inflated = true;
    if (m_aiControllerPig != nullptr) m_aiControllerPig->SetAfraidOfFlying(false);
    if (const Engine::GameObject* original = m_balloonTemplate.Get()) {
        Engine::GameObject* balloon = Engine::Object::Instantiate(original, SpawnPosition(m_spawnPoint.Get(), *this),
                                                                  Engine::Quaternion::Identity());
        m_balloonObject = balloon;
        m_hoverBallon = balloon->GetComponentInChildren<IPigHoverBalloon>(true);
        if (m_hoverBallon != nullptr) {
            m_hoverBallon->AttachToBody(m_rigidbody.Get());
            m_hoverBallon->SetOnDetached([this] { BalloonDetached(); });
        }
    }
    if (m_aiControllerPig != nullptr) m_aiControllerPig->SetFunctionalBehaviour(PigFunctionalBehaviour::Balloon);
    // Sent last, so listeners find the balloon already attached. It is sent even without a
    // template.
    BusSubscriptions::Send(InflateBalloonEventArgs(GameObject()));
}

// Undoes the change to the fear of flying made in InflateBalloon. m_inflated stays set, so no
// second balloon follows.
void BalloonInflater::BalloonDetached() {
    if (m_aiControllerPig != nullptr) m_aiControllerPig->SetAfraidOfFlying(true);
    if (m_hoverBallon != nullptr && m_balloonObject.Get() != nullptr) m_hoverBallon->SetOnDetached({});
}

void FartBomb::Update() {
    if (!m_hasExploded) Explode();
}

void FartBomb::Explode() {
    // Keeps Update from exploding again, also when Explode was called from outside first.
    m_hasExploded = true;
    const Engine::Vector3 here = Transform()->Position();
    if (const Engine::GameObject* effect = m_effectTemplate.Get()) {
        Engine::GameObject* copy = Engine::Object::Instantiate(effect, here, Engine::Quaternion::Identity());
        copy->Transform()->SetRotation(
            Engine::Quaternion::FromToRotation(Engine::Vector3::Right(), Transform()->Right()));
    }
    const Engine::GameObject* ignored = m_sourceObjectToIgnore.Get();
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapCircleAll(here, m_maxDistance)) {
        if (ignored != nullptr && collider->GameObject() == ignored) continue;
        Engine::Rigidbody2D* body = collider->AttachedRigidbody();
        if (body == nullptr || !IsBodyInsideCone(*body)) continue;
        PushBody(*body, DirectionTowards(here, body->Transform()->Position()));
    }
}

bool FartBomb::IsBodyInsideCone(const Engine::Rigidbody2D& body) const {
    const Engine::Vector2 centre = body.Position();
    if (IsPointInsideCone(centre)) return true;
    const auto* box = body.GetComponent<Engine::BoxCollider2D>();
    if (box == nullptr) return false;
    const Engine::Vector2 half = box->Size() * 0.5f;
    // Turns the corner offsets with the body: a 2 by 1 box has the half size (1, 0.5), and at 90
    // degrees that corner lies at (-0.5, 1) from the centre.
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, 0.0f, body.Rotation());
    const Engine::Vector2 corners[] = {{half.x, half.y}, {-half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    for (Engine::Vector2 corner : corners) {
        if (IsPointInsideCone(centre + Engine::Vector2(rotation * Engine::Vector3(corner.x, corner.y, 0.0f))))
            return true;
    }
    return false;
}

// The angle is unsigned, so m_coneAngle is half the opening: 30 covers 60 degrees in all. Range is
// not tested here; the overlap circle in Explode limits it. A point on the bomb itself has no
// direction and counts as outside.
bool FartBomb::IsPointInsideCone(Engine::Vector2 point) const {
    const Engine::Vector2 offset = point - Engine::Vector2(Transform()->Position());
    if (offset == Engine::Vector2::Zero()) return false;
    return Engine::Vector2::Angle(Transform()->Right(), offset) < m_coneAngle;
}

// Scaling by mass gives light and heavy bodies the same acceleration. At half of m_maxDistance the
// curve is read at 0.5; it can be read beyond 1, as a collider may reach into the circle while its
// body's position lies outside.
void FartBomb::PushBody(Engine::Rigidbody2D& body, Engine::Vector2 direction) const {
    const float distance = (body.Position() - Engine::Vector2(Transform()->Position())).Magnitude();
    const float falloff = m_powerFalloffCurve.Evaluate(m_maxDistance > 0.0f ? distance / m_maxDistance : 0.0f);
    body.AddForce(direction * (body.Mass() * 0.5f * m_power * falloff));
}

}  // namespace Brask::Tezra::Run
