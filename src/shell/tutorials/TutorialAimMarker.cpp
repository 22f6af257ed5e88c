/*
 * Finds the launch angle whose forecast path comes closest to this object and keeps its start
 * point and force for drawing, scoring and replacing shots. A slingshot activation fills that
 * stored shot, Update reads it to redraw the path and score the player's aim, and a detach or a
 * forced shot discards it. The shot holds for one body mass, so the mass is stored with it and
 * compared before reuse. Awake must run first, because it creates the forecast object and the
 * subscriptions. Those subscriptions last until OnDestroy, so events are handled while the
 * component is disabled too.
 */
#include "shell/tutorials/TutorialAimMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/ShootablePrediction.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/widgets/Helpers.h"

namespace {

// Any one of the three flags is enough. Card may be null and is tested before it is asked.
bool TutorialAimMarkerIsSpell(const ::Brask::Tezra::Run::Slingshot& slingshot,
                              const ::Brask::Tezra::Run::Shootable& shootable) {
    return slingshot.AttachedShootableIsASpell || shootable.IsSpell || (shootable.Card && shootable.Card->IsSpell());
}

::Brask::Tezra::Run::Slingshot* CurrentRoomSlingshot() {
    auto runInfo = ::ServiceLocator<::Brask::Tezra::Run::RunInfo>::Service();
    ::Brask::Tezra::Run::IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    return room != nullptr ? room->Slingshot() : nullptr;
}

}  // namespace

TutorialAimMarker::TutorialAimMarker() = default;
TutorialAimMarker::~TutorialAimMarker() = default;

void TutorialAimMarker::Awake() {
    GameObject()->SetLayer(kLayer);
    m_subscriptions.Add<::Brask::Tezra::Run::FireSlingshotEventArgs>(
        [this](const ::Brask::Tezra::Run::FireSlingshotEventArgs& e) { HandleOnFireSlingshot(e); });
    m_subscriptions.Add<::Brask::Tezra::Run::ShootableDetachedEventArgs>(
        [this](const ::Brask::Tezra::Run::ShootableDetachedEventArgs&) { OnShootableDetached(); });
    m_subscriptions.Add<::Brask::Tezra::Run::ActivateSlingshotEventArgs>(
        [this](const ::Brask::Tezra::Run::ActivateSlingshotEventArgs& e) { OnSlingShotActivated(e); });
    // CalculatePerfectForceVector uses this object without a null check, so it must exist before
    // the first event arrives.
    m_prediction = std::make_unique<::Brask::Tezra::Run::ShootablePrediction>();
    if (::Brask::Tezra::Run::TrajectoryMarker* marker = m_trajectoryMarker.Get()) {
        marker->ToggleVisualDots(false);
        marker->Progress = 0.0f;
    }
    // Disabling stops Update but not the subscriptions above, so a shot can already be computed
    // while the marker is disabled.
    SetEnabled(false);
}

void TutorialAimMarker::OnDestroy() { m_subscriptions.Clear(); }

void TutorialAimMarker::OnEnable() { HideDots(); }
void TutorialAimMarker::OnDisable() { HideDots(); }

void TutorialAimMarker::HideDots() {
    if (::Brask::Tezra::Run::TrajectoryMarker* marker = m_trajectoryMarker.Get()) marker->ToggleVisualDots(false);
}

// Exact float comparison works here because the stored mass is an unmodified copy of body->Mass().
// Another bird of equal mass passes as well.
bool TutorialAimMarker::IsPerfectAimValid(float massOfCurrentShootable) const {
    return m_isPerfectAimCalculated && m_massWhenPerfectAimWasCalculated == massOfCurrentShootable;
}

// Reads m_massWhenPerfectAimWasCalculated, so the caller has to set the mass first. On false,
// start and force are left untouched.
bool TutorialAimMarker::ShotFor(float angleInRadians, Engine::Vector2& start, Engine::Vector2& force) const {
    ::Brask::Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    ::Brask::Tezra::Run::Shootable* bird = slingshot != nullptr ? slingshot->AttachedShootable() : nullptr;
    Engine::Transform* aim = slingshot != nullptr ? slingshot->AimPoint() : nullptr;
    if (bird == nullptr || aim == nullptr) return false;
    const Engine::Vector3 direction(std::cos(angleInRadians), std::sin(angleInRadians), 0.0f);
    // The start lies opposite to the shot direction. With angle 0, a pull-back distance of 3 and
    // the default back offset of 2, the requested point is 5 units left of the aim point.
    const Engine::Vector3 requested = aim->Position() - direction * (slingshot->PullBackDistance() + m_startOffsetBack);
    const Engine::Vector3 adjusted = slingshot->GetAdjustedShootablePosition(requested);
    // The upward offset is added after the slingshot's adjustment, so the adjustment does not take
    // it into account.
    start = Engine::Vector2(adjusted.x, adjusted.y + m_startOffsetUp);
    const float strength =
        m_massWhenPerfectAimWasCalculated * bird->m_slingshotPowerMultiplier * slingshot->SlingshotPower();
    // direction has length 1, so the force's length equals strength at any angle.
    force = Engine::Vector2(direction.x, direction.y) * strength;
    return true;
}

// The cost function of the angle search. Infinity marks an angle that cannot be forecast, so that
// any finite distance beats it.
float TutorialAimMarker::DistanceToTarget(float angleInRadians) {
    Engine::Vector2 start;
    Engine::Vector2 force;
    ::Brask::Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    ::Brask::Tezra::Run::Shootable* bird = slingshot != nullptr ? slingshot->AttachedShootable() : nullptr;
    Engine::Rigidbody2D* body = bird != nullptr ? bird->Rigidbody2D() : nullptr;
    if (body == nullptr || !m_prediction || !ShotFor(angleInRadians, start, force)) {
        return std::numeric_limits<float>::infinity();
    }
    const Engine::Vector3 target = Transform()->Position();
    // Squared distances are compared and the root is taken once at the end: a frame 3 across and 4
    // up from the target gives 25, then 5. An empty forecast leaves infinity.
    float closest = std::numeric_limits<float>::infinity();
    for (const auto& frame : m_prediction->Calculate(body, start, force, m_predictionNumFrames, 0)) {
        const float dx = frame.position.x - target.x;
        const float dy = frame.position.y - target.y;
        closest = std::min(closest, dx * dx + dy * dy);
    }
    return std::sqrt(closest);
}

void TutorialAimMarker::CalculatePerfectForceVector() {
    // Cleared first, so that every early return below leaves no shot marked as known.
    m_isPerfectAimCalculated = false;
    ::Brask::Tezra::Run::Slingshot* slingshot = CurrentRoomSlingshot();
    m_slingshot = slingshot;
    if (slingshot == nullptr) return;
    ::Brask::Tezra::Run::Shootable* bird = slingshot->AttachedShootable();
    if (bird == nullptr || TutorialAimMarkerIsSpell(*slingshot, *bird)) return;
    Engine::Rigidbody2D* body = bird->Rigidbody2D();
    if (body == nullptr) return;

    // Must be set before the search, since each trial angle goes through ShotFor, which scales the
    // force by this mass.
    m_massWhenPerfectAimWasCalculated = body->Mass();
    // Done once ahead of the search rather than for each trial angle.
    m_prediction->UpdateLevelObjectsThatModifyPrediction();
    constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;
    // Searches from -45 to +45 degrees. The angle found is accepted without checking how near its
    // path really comes to the target.
    const float angle = ::Brask::Tezra::UI::Widgets::Minimize::SimpleMinimize(
        -kQuarter, kQuarter, [this](float theta) { return DistanceToTarget(theta); }, m_predictionCalculationNumSteps);
    if (!ShotFor(angle, m_perfectStart, m_perfectForce)) return;
    m_isPerfectAimCalculated = true;

    if (::Brask::Tezra::Run::TrajectoryMarker* marker = m_trajectoryMarker.Get()) {
        marker->UpdatePoints(body, m_perfectStart, Engine::Vector3(m_perfectForce.x, m_perfectForce.y, 0.0f));
        // An activation event can lead here while the component is disabled, in which case the
        // dots must stay hidden.
        marker->ToggleVisualDots(IsActiveAndEnabled());
    }
}

// Uses the slingshot and m_trajectoryMarker without null checks. Update tests both before calling.
float TutorialAimMarker::CalculateProgress() const {
    ::Brask::Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    ::Brask::Tezra::Run::TrajectoryLine* line = slingshot->TrajectoryLine();
    if (!slingshot->IsActivated || line == nullptr || !slingshot->AllowTrajectoryUpdate()) return 0.0f;
    // The one source of a full 1.0, because PathProgress stops at 0.99.
    if (slingshot->PerfectAim()) return 1.0f;
    ::Brask::Tezra::Run::TrajectoryMarker* predicted = line->Marker();
    if (predicted == nullptr) return 0.0f;
    return PathProgress(m_trajectoryMarker->PointPath(), predicted->FullPath(),
                        line->PerfectAimRadius() + m_progressPointRadiusOffset,
                        m_trajectoryMarker->PointLevelCollisionIndex());
}

float TutorialAimMarker::PathProgress(const std::vector<::Brask::Tezra::Run::TrajectoryPoint>& perfect,
                                      const std::vector<::Brask::Tezra::Run::TrajectoryPoint>& aimed, float radius,
                                      int32_t collisionIndex) {
    // position never moves back and is not advanced after a match, so one aimed point can match
    // several neighbouring perfect points.
    size_t position = 0;
    int32_t matched = 0;
    for (const ::Brask::Tezra::Run::TrajectoryPoint& point : perfect) {
        while (position < aimed.size() && Engine::Vector3::Distance(aimed[position].Position, point.Position) > radius)
            ++position;
        // The first perfect point without a match ends the count. With perfect x = 0, 1, 2, 3,
        // aimed x = 0, 1, 5, radius 0.1 and collision index 4, points 0 and 1 match and the result
        // is 2 / 4 = 0.5.
        if (position == aimed.size()) break;
        ++matched;
    }
    // A path whose first point is already its end has nothing to count against: no progress.
    if (collisionIndex <= 0) return 0.0f;
    // Perfect points beyond the collision index are counted too, so the ratio can pass 1: 12
    // matches over an index of 10 give 1.2, cut to 0.99.
    return std::clamp(static_cast<float>(matched) / static_cast<float>(collisionIndex), 0.0f, 0.99f);
}

void TutorialAimMarker::Update() {
    // Runs before the locals are read, because recalculating can replace m_slingshot.
    if (m_debugUpdateTrajectoryLine && Engine::Time::FrameCount() % 10 == 0) CalculatePerfectForceVector();
    ::Brask::Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    ::Brask::Tezra::Run::TrajectoryMarker* marker = m_trajectoryMarker.Get();
    ::Brask::Tezra::Run::Shootable* bird = slingshot != nullptr ? slingshot->AttachedShootable() : nullptr;
    if (!m_isPerfectAimCalculated || marker == nullptr || bird == nullptr) return;
    // The attached bird can become a spell after the shot was computed. Nothing in this class
    // enables the marker again afterwards.
    if (TutorialAimMarkerIsSpell(*slingshot, *bird)) {
        SetEnabled(false);
        return;
    }
    m_progress = CalculateProgress();
    marker->Progress = m_progress;
    marker->UpdatePoints(bird->Rigidbody2D(), m_perfectStart,
                         Engine::Vector3(m_perfectForce.x, m_perfectForce.y, 0.0f));
}

void TutorialAimMarker::OnSlingShotActivated(const ::Brask::Tezra::Run::ActivateSlingshotEventArgs& e) {
    Engine::Rigidbody2D* body = e.Shootable != nullptr ? e.Shootable->Rigidbody2D() : nullptr;
    // Activating again with an equal mass keeps the stored shot and skips the search. A
    // recalculation takes its bird from the room's slingshot, not from the event.
    if (body != nullptr && IsPerfectAimValid(body->Mass())) return;
    CalculatePerfectForceVector();
}

void TutorialAimMarker::OnShootableDetached() {
    m_isPerfectAimCalculated = false;
    HideDots();
}

void TutorialAimMarker::HandleOnFireSlingshot(const ::Brask::Tezra::Run::FireSlingshotEventArgs& e) {
    // A disabled marker leaves the shot as fired and keeps m_forcePerfectAim for a later one.
    if (!m_forcePerfectAim || !IsActiveAndEnabled()) return;
    ::Brask::Tezra::Run::Shootable* bird = e.Shootable;
    Engine::Rigidbody2D* body = bird != nullptr ? bird->Rigidbody2D() : nullptr;
    if (body != nullptr) {
        const float mass = body->Mass();
        if (!IsPerfectAimValid(mass)) CalculatePerfectForceVector();
        // Checked again because the recalculation can fail, for instance when no bird is attached
        // any more. The mass test also guards the division below.
        if (IsPerfectAimValid(mass) && mass > 0.0f) {
            const float degrees = std::atan2(m_perfectForce.y, m_perfectForce.x) * kDegreesPerRadian;
            // The transform as well: the physics takes a moved transform's pose at its next step.
            Engine::Transform* transform = bird->Transform();
            transform->SetPosition(Engine::Vector3(m_perfectStart.x, m_perfectStart.y, transform->Position().z));
            bird->SetRotation(degrees);
            body->SetPosition(m_perfectStart);
            body->SetRotation(degrees);
            // ShotFor multiplied by the mass, so dividing cancels it: mass 2, multiplier 1 and
            // power 10 give a force of 20 and a speed of 10.
            body->SetVelocity(m_perfectForce / mass);
            bird->DisablePointInFlyingDirection();
        }
    }
    m_isPerfectAimCalculated = false;
    // Cleared even when the event carried no body, so an enabled marker uses up its forced shot on
    // the first fire event.
    m_forcePerfectAim = false;
    HideDots();
}
