/*
 * Holds one shootable at a time, turns its offset from the aim point into a launch velocity and
 * reports each stage on the event bus. A shot runs through AttachShootable, Activate and a
 * per-frame Animate, and ends in Deactivate or Fire. Pull factor and force are computed on demand
 * from current positions, so moving the shootable is enough to change the aim. Fire empties the
 * slingshot and may start a coroutine that drops dots along the flight.
 */
#include "game/level/Slingshot.h"

#include <algorithm>
#include <functional>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/SlingshotStringAnimator.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/boosters/FireBirdBoosterAttacher.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Run {

namespace {

const int32_t kPoseX = Engine::Animator::StringToHash("x");
const int32_t kPoseY = Engine::Animator::StringToHash("y");

IRun* SlingshotCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// Depth first over the transform and its active descendants.
Engine::Transform* FindByName(Engine::Transform* transform, const std::string& name) {
    if (transform->Name() == name) return transform;
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        Engine::Transform* child = transform->GetChild(i);
        // An inactive child is skipped with its whole subtree. The starting transform itself is
        // not tested for being active.
        if (!child->GameObject()->ActiveInHierarchy()) continue;
        if (Engine::Transform* found = FindByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Slingshot::Slingshot() = default;
Slingshot::~Slingshot() = default;

void Slingshot::Start() {
    m_currentTraceDots.clear();
    m_stringAnimator = GetComponentInChildren<SlingshotStringAnimator>();
    m_animator = GetComponentInChildren<Engine::Animator>();
    m_renderer = GetComponentInChildren<Engine::Renderer>();
    m_trajectoryLine = GetComponentInChildren<Tezra::Run::TrajectoryLine>();
    if (Tezra::Run::TrajectoryLine* line = m_trajectoryLine.Get()) {
        line->ForceVectorCallback = [this] { return GetForceVector(); };
        line->AllowedToUpdate = [this] { return AllowTrajectoryUpdate(); };
    }
    GameCamera = Engine::Object::FindObjectOfType<AbstractGameCamera>();
    // The search begins at the slingshot's own transform, so the named parent must be the
    // slingshot or an active descendant. Without a match the aim point keeps its parent.
    if (!m_aimPointParentName.empty() && m_aimPoint.Get() != nullptr) {
        if (Engine::Transform* parent = FindByName(Transform(), m_aimPointParentName)) {
            m_aimPoint->SetParent(parent, true);
        }
    }
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_eventManager) {
        auto rooms = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
            std::function<void(const GameStates::GameRoomEventArgs&)>([this](const GameStates::GameRoomEventArgs& e) {
                using Type = GameStates::GameRoomEventType;
                // Only Start sets m_isInCurrentRoom to true, so after either event the cluster and
                // ability handlers below do nothing.
                if (e.EventType == Type::RoomCompleted || e.EventType == Type::RoomReloadRequested) {
                    DetachShootable();
                    m_isInCurrentRoom = false;
                } else if (e.EventType == Type::RoomActivated) {
                    RemoveTraceDots();
                }
            }));
        auto clusters = m_eventManager->RegisterHandler<ClusterBombEnabledEventArgs>(
            std::function<void(const ClusterBombEnabledEventArgs&)>([this](const ClusterBombEnabledEventArgs& e) {
                if (!m_isInCurrentRoom) return;
                // These traces are unnamed, so the ability handler does not stop them when it
                // restarts the main one.
                for (Engine::GameObject* replica : {e.ReplicaOne, e.ReplicaTwo}) {
                    StartTrace(replica != nullptr ? replica->GetComponent<Shootable>() : nullptr, false);
                }
            }));
        auto abilities = m_eventManager->RegisterHandler<ShootableAbilityTriggeredEventArgs>(
            std::function<void(const ShootableAbilityTriggeredEventArgs&)>(
                [this](const ShootableAbilityTriggeredEventArgs& e) {
                    Engine::GameObject* indicator = m_shootableAbilityIndicatorPrefab.Get();
                    if (!m_isInCurrentRoom || indicator == nullptr || e.Shootable == nullptr) return;
                    Engine::Transform* bird = e.Shootable->Transform();
                    Engine::GameObject* marker = Engine::Object::Instantiate(
                        indicator, bird->Position() - Engine::Vector3(0.0f, 0.0f, 0.1f), bird->Rotation(), Transform());
                    float scale = m_shootableAbilityIndicatorScale;
                    marker->Transform()->SetLocalScale({scale, scale, scale});
                    // Stored among the dots so that RemoveTraceDots clears the marker together
                    // with the trail.
                    m_currentTraceDots.emplace_back(marker);
                    // Restarting the trace also restarts its wait: the next dot comes a full
                    // interval after the marker.
                    for (const Engine::Coroutine& routine : m_namedTraces) StopCoroutine(routine);
                    m_namedTraces.clear();
                    StartTrace(LastFiredShootable(), true);
                }));
        auto events = m_eventManager;
        // The handlers capture this, so OnDestroy must unregister them. Each remover holds its own
        // shared pointer to the event manager for that call.
        m_removers.push_back([events, rooms] { events->RemoveHandler<GameStates::GameRoomEventArgs>(rooms); });
        m_removers.push_back([events, clusters] { events->RemoveHandler<ClusterBombEnabledEventArgs>(clusters); });
        m_removers.push_back(
            [events, abilities] { events->RemoveHandler<ShootableAbilityTriggeredEventArgs>(abilities); });
    }
    m_isInCurrentRoom = true;
}

void Slingshot::OnDestroy() {
    for (auto& remove : m_removers) remove();
    m_removers.clear();
}

void Slingshot::Update() {
    Animate();
    TestOnScreen();
    // Fire starts this countdown, and the pose returns to centre when it runs out. At zero or less
    // no reset is pending.
    if (m_resetTimer > 0.0f) {
        m_resetTimer -= Engine::Time::DeltaTime();
        if (m_resetTimer <= 0.0f) SetPose(0.0f, 0.0f);
    }
    CheckForceFire();
}

void Slingshot::SetPose(float x, float y) {
    if (Engine::Animator* animator = m_animator.Get()) {
        animator->SetFloat(kPoseX, x);
        animator->SetFloat(kPoseY, y);
    }
}

// The band follows an attached shootable even when nobody pulls it; the pose, the pull factor and
// the event need IsActivated.
void Slingshot::Animate() {
    Shootable* shootable = m_attachedShootable.Get();
    if (shootable == nullptr) return;
    Engine::Transform* pullPoint = shootable->m_rubberbandPullPoint.Get();
    Engine::Vector3 grip = pullPoint != nullptr ? pullPoint->Position() : shootable->Transform()->Position();
    if (SlingshotStringAnimator* band = m_stringAnimator.Get()) band->ShootableRubberbandPosition = grip;
    if (!IsActivated) return;
    Engine::Transform* aim = m_aimPoint.Get();
    if (aim != nullptr && m_pullBackDistance > 0.0f) {
        // The pose is the grip's offset in the slingshot's own axes as a fraction of the pull-back
        // distance. With a distance of 4, a grip 2 units along negative local x gives x = -0.5.
        // Unlike the pull factor, it is not clamped.
        Engine::Vector3 local = Transform()->InverseTransformDirection(grip - aim->Position());
        SetPose(local.x / m_pullBackDistance, local.y / m_pullBackDistance);
    }
    float previous = m_pullFactor;
    m_pullFactor = GetPullFactor();
    if (m_eventManager)
        m_eventManager->Send(PullingSlingshotEventArgs{GameObject(), previous, m_pullFactor, shootable});
}

void Slingshot::TestOnScreen() {
    AbstractGameCamera* camera = GameCamera.Get();
    // During a camera transition the state is frozen for a slingshot still in play. After its room
    // is completed it is tested even then, so its leaving the view is reported.
    if (camera != nullptr && camera->IsInTransition() && m_isInCurrentRoom) return;
    // A missing renderer or main camera counts as off screen.
    bool onScreen = false;
    Engine::Camera* main = Engine::Camera::Main();
    if (Engine::Renderer* renderer = m_renderer.Get(); renderer != nullptr && main != nullptr) {
        main->CalculateFrustumPlanes(m_frustumPlanes);
        onScreen = Engine::TestPlanesAABB(m_frustumPlanes, renderer->Bounds());
    }
    if (onScreen == m_isVisibleOnScreen) return;
    m_isVisibleOnScreen = onScreen;
    if (m_eventManager) m_eventManager->Send(SlingshotOnScreenEventArgs{onScreen});
}

// Waits for a shootable, then performs the whole pull in one frame without input. Activate has to
// come first because Fire ignores a slingshot that is not activated.
void Slingshot::CheckForceFire() {
    if (!m_forceFire || m_attachedShootable.Get() == nullptr || IsActivated) return;
    Activate();
    StretchAndFire();
    m_forceFire = false;
}

float Slingshot::GetPullFactor() const {
    Shootable* shootable = m_attachedShootable.Get();
    Engine::Transform* aim = m_aimPoint.Get();
    // The test for a positive pull-back distance also guards the division below. With a pull-back
    // distance of 5, the shootable at 2.5 gives 0.5 and at 10 gives 1.
    if (shootable == nullptr || aim == nullptr || m_pullBackDistance <= 0.0f) return 0.0f;
    float distance = Engine::Vector3::Distance(aim->Position(), shootable->Transform()->Position());
    return std::clamp(distance / m_pullBackDistance, 0.0f, 1.0f);
}

Engine::Vector3 Slingshot::GetForceVector() const {
    Shootable* shootable = m_attachedShootable.Get();
    Engine::Transform* aim = m_aimPoint.Get();
    if (m_pullBackDistance <= 0.0f || aim == nullptr || shootable == nullptr) return Engine::Vector3::Zero();
    Engine::Vector3 towardsAim = aim->Position() - shootable->Transform()->Position();
    float length = towardsAim.Magnitude();
    Engine::Vector3 direction = length > 1e-5f ? towardsAim / length : Engine::Vector3::Zero();
    Engine::Rigidbody2D* body = shootable->Rigidbody2D();
    float mass = body != nullptr ? body->Mass() : 1.0f;
    // Mass is multiplied in here and divided out again in Fire, so it does not change the launch
    // speed. Factor 0.8, mass 2, multiplier 1 and power 10 give a force of 16 and a velocity
    // change of 8.
    return direction * (GetPullFactor() * mass * shootable->m_slingshotPowerMultiplier * m_slingshotPower);
}

bool Slingshot::CanFire(bool includePerfectAim) const {
    Shootable* shootable = m_attachedShootable.Get();
    Engine::Transform* aim = m_aimPoint.Get();
    if (shootable == nullptr || aim == nullptr) return false;
    Engine::Vector3 position = shootable->Transform()->Position();
    Engine::Vector3 aimPosition = aim->Position();
    // The shootable must be level with or left of the aim point, so an accepted shot never pushes
    // to the left.
    if (position.x > aimPosition.x) return false;
    float dx = position.x - aimPosition.x;
    float dy = position.y - aimPosition.y;
    // Compares squares and ignores z. An offset of (-1, -1.5) gives 3.25, below 4, and is refused;
    // (-1.5, -1.5) gives 4.5 and passes.
    if (dx * dx + dy * dy < kMinimumFiringDistance * kMinimumFiringDistance) return false;
    if (includePerfectAim && !PerfectAim()) return false;
    return true;
}

// Without a trajectory line the aim counts as perfect, so CanFire(true) is not blocked by its
// absence.
bool Slingshot::PerfectAim() const {
    Tezra::Run::TrajectoryLine* line = m_trajectoryLine.Get();
    return line == nullptr || line->PerfectAim();
}

bool Slingshot::PerfectAimEnabled() const {
    Tezra::Run::TrajectoryLine* line = m_trajectoryLine.Get();
    return line != nullptr && line->PerfectAimEnabled();
}

void Slingshot::SetPerfectAimEnabled(bool enabled) {
    if (Tezra::Run::TrajectoryLine* line = m_trajectoryLine.Get()) line->SetPerfectAimEnabled(enabled);
}

Engine::Vector3 Slingshot::GetAdjustedShootablePosition(Engine::Vector3 requested) const {
    Engine::Vector3 local = Transform()->InverseTransformPoint(requested);
    // The curve is read in local space and so moves with the slingshot. If it gives 1 at local x =
    // -2, a request at local (-2, 0.5) comes back at (-2, 1), while (-2, 1.5) is returned
    // untouched.
    float lowest = m_stickObstructionCurve.Evaluate(local.x);
    if (local.y > lowest) return requested;
    return Transform()->TransformPoint({local.x, lowest, local.z});
}

// Passing the shootable already held only reloads the band. A different one replaces it, and null
// just empties the slingshot.
void Slingshot::AttachShootable(Shootable* shootable) {
    if (SlingshotStringAnimator* band = m_stringAnimator.Get()) band->Load();
    if (Shootable* attached = m_attachedShootable.Get()) {
        if (attached == shootable) return;
        DetachShootable();
    }
    if (shootable == nullptr) return;
    // Must follow the detach above, which clears this flag.
    if (shootable->GetComponent<ShootableSpell>() != nullptr) AttachedShootableIsASpell = true;
    FireBirdBoosterAttacher::AttachBirdOnFireBoosterIfEligible(shootable, m_birdOnFireExplosion.Get());
    shootable->AttachToSlingshot(this);
    // Stored last: while AttachToSlingshot runs, AttachedShootable() still returns null.
    m_attachedShootable = shootable;
}

void Slingshot::DetachShootable() {
    Shootable* shootable = m_attachedShootable.Get();
    if (shootable == nullptr) return;
    AttachedShootableIsASpell = false;
    FireBirdBoosterAttacher::Detach(shootable);
    shootable->DetachFromSlingshot();
    m_attachedShootable = nullptr;
}

void Slingshot::Activate() {
    Shootable* shootable = m_attachedShootable.Get();
    if (shootable == nullptr) return;
    if (SlingshotStringAnimator* band = m_stringAnimator.Get()) band->Aim();
    // Set before Animate, which would otherwise return before updating the pose and sending the
    // first pulling event.
    IsActivated = true;
    Animate();
    if (m_eventManager) m_eventManager->Send(ActivateSlingshotEventArgs(GameObject(), shootable));
}

// Ends a pull without a shot. The shootable stays attached and can be grabbed again. Its grip
// position is refreshed before Load, since it may have moved after the last Animate.
void Slingshot::Deactivate(bool playerManuallyDeactivated) {
    Shootable* shootable = m_attachedShootable.Get();
    if (shootable == nullptr) return;
    if (SlingshotStringAnimator* band = m_stringAnimator.Get()) {
        Engine::Transform* pullPoint = shootable->m_rubberbandPullPoint.Get();
        band->ShootableRubberbandPosition =
            pullPoint != nullptr ? pullPoint->Position() : shootable->Transform()->Position();
        band->Load();
    }
    SetPose(0.0f, 0.0f);
    IsActivated = false;
    if (m_eventManager) {
        m_eventManager->Send(DeactivateSlingshotEventArgs{GameObject(), shootable, playerManuallyDeactivated});
    }
}

void Slingshot::Fire() {
    Shootable* shootable = m_attachedShootable.Get();
    if (shootable == nullptr || !IsActivated) return;
    // Taken while the shootable is still attached; GetForceVector and GetPullFactor return zero
    // once m_attachedShootable is cleared below.
    Engine::Vector3 force = GetForceVector();
    Engine::Rigidbody2D* body = shootable->Rigidbody2D();
    Engine::Vector2 velocity;
    if (body != nullptr) {
        float mass = body->Mass();
        // The launch is added to the velocity the body already has. A body without mass gets no
        // change.
        velocity =
            body->Velocity() + (mass > 0.0f ? Engine::Vector2(force.x, force.y) / mass : Engine::Vector2::Zero());
        body->SetVelocity(velocity);
    }
    IsActivated = false;
    m_firedShootables.emplace_back(shootable);
    m_currentFiredShootable = shootable;
    // A spell gets no trail and leaves the previous one in place.
    if (m_shootableTracerDotPrefab.Get() != nullptr && !AttachedShootableIsASpell) {
        RemoveTraceDots();
        StartTrace(shootable, true);
    }
    FireSlingshotEventArgs fired;
    fired.Sender = GameObject();
    fired.PullFactor = GetPullFactor();
    fired.Shootable = shootable;
    if (shootable->Card) fired.Card.Identifier = shootable->Card->CardTemplateIdentifier();
    fired.LaunchVelocity = velocity;
    fired.ExemptFromShootablesFiredCount = m_exemptFromShootablesFired;
    IRun* run = SlingshotCurrentRun();
    if (RunProgress* progress = run != nullptr ? run->RunProgress() : nullptr) {
        fired.NumberOfBirdsUsed = progress->NumberOfBirdsUsed;
        fired.NumberOfSpellsUsed = progress->NumberOfSpellsUsed;
    }
    // Handlers run while the shootable is still attached but IsActivated is already false.
    if (m_eventManager) m_eventManager->Send(fired);
    if (!AttachedShootableIsASpell && run != nullptr) run->SetHasFiredNonSpell(true);
    m_attachedShootable = nullptr;
    if (SlingshotStringAnimator* band = m_stringAnimator.Get()) band->Fire();
    Engine::Vector3 direction = force.Magnitude() > 1e-5f ? force.Normalized() : Engine::Vector3::Zero();
    if (Engine::Animator* animator = m_animator.Get()) {
        // Splits the launch direction at 45 degrees above and below positive x: (0.6, 0.8) gives
        // ReleaseLeft, (0.6, -0.8) ReleaseRight and (0.8, 0.6) Release. A zero force also ends in
        // Release.
        if (direction.y > direction.x) animator->SetTrigger("ReleaseLeft");
        else if (direction.y < -direction.x) animator->SetTrigger("ReleaseRight");
        else animator->SetTrigger("Release");
    }
    // Cleared only now because the trace and SetHasFiredNonSpell above depend on it. The exemption
    // below covers a single shot.
    AttachedShootableIsASpell = false;
    m_exemptFromShootablesFired = false;
    m_resetTimer = m_resetTime;
}

void Slingshot::StretchAndFire() {
    Shootable* shootable = m_attachedShootable.Get();
    Engine::Transform* aim = m_aimPoint.Get();
    if (shootable == nullptr || aim == nullptr) return;
    // With the aim point at (3, 1) the shootable goes to (-7, 1). That meets the side and distance
    // checks of CanFire and makes the force point along positive x.
    shootable->Transform()->SetPosition(aim->Position() - Engine::Vector3(AUTO_STRETCH_LENGTH, 0.0f, 0.0f));
    shootable->TryToFire();
}

void Slingshot::RemoveTraceDots() {
    for (const auto& dot : m_currentTraceDots) {
        if (Engine::GameObject* object = dot.Get()) Engine::Object::Destroy(object);
    }
    m_currentTraceDots.clear();
}

size_t Slingshot::TraceDotCount() const {
    // Entries whose object is gone stay in the list until RemoveTraceDots, so they are left out of
    // the count.
    return static_cast<size_t>(std::count_if(m_currentTraceDots.begin(), m_currentTraceDots.end(),
                                             [](const auto& dot) { return dot.Get() != nullptr; }));
}

void Slingshot::StartTrace(Shootable* shootable, bool named) {
    if (shootable == nullptr || m_shootableTracerDotPrefab.Get() == nullptr) return;
    // The routine takes the Ref by value because it outlives this call and looks the shootable up
    // again after each wait.
    Engine::Coroutine routine = StartCoroutine(TraceShootable(Engine::Ref<Shootable>(shootable)));
    if (named) m_namedTraces.push_back(routine);
}

Engine::Routine Slingshot::TraceShootable(Engine::Ref<Shootable> shootable) {
    while (true) {
        // Waiting first puts the first dot one interval into the flight. The checks come after the
        // wait because the shootable may have collided or vanished meanwhile.
        co_yield Engine::WaitForSeconds(m_intervalInSecondsBetweenDots);
        Shootable* traced = shootable.Get();
        Engine::GameObject* dotTemplate = m_shootableTracerDotPrefab.Get();
        if (traced == nullptr || traced->HasCollided || dotTemplate == nullptr) co_return;
        // Dots are children of the slingshot, not of the shootable, so they stay behind as it
        // flies on.
        Engine::GameObject* dot = Engine::Object::Instantiate(
            dotTemplate, traced->Transform()->Position() + Engine::Vector3(0.0f, 0.0f, 1.0f),
            Engine::Quaternion::Identity(), Transform());
        dot->Transform()->SetLocalScale(m_traceDotsScale);
        m_currentTraceDots.emplace_back(dot);
    }
}

}  // namespace Brask::Tezra::Run
