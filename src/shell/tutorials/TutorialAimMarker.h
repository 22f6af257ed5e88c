#pragma once
// A level object that knows the perfect shot at its own position: when a bird is put on the room's
// slingshot it searches the launch angle whose forecast passes closest to the marker (a full pull
// from a start behind the aim point), draws that path through its trajectory marker while the player
// aims, with a progress of how much of it the player's own aim follows, and replaces the first shot
// fired while it is enabled by the perfect one. It is disabled from creation until an aim step of a
// tutorial enables it.
//
// The forced shot is written into the fired bird between physics steps, after the slingshot's own
// launch: its transform and body get the perfect start and rotation, its body the velocity
// force / mass. The flight then follows the forecast as long as the bird flies without linear drag
// and below the solver's largest move per step.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Brask::Tezra::Run {
struct ActivateSlingshotEventArgs;
struct FireSlingshotEventArgs;
class ShootablePrediction;
class Slingshot;
class TrajectoryMarker;
struct TrajectoryPoint;
}  // namespace Brask::Tezra::Run

class TutorialAimMarker final : public KXBehaviour {
public:
    static constexpr int32_t kLayer = 21;
    // Radians to degrees as the bird's rotation is written.
    static constexpr float kDegreesPerRadian = 57.29578f;

    TutorialAimMarker();
    ~TutorialAimMarker() override;

    // Template settings.
    bool m_forcePerfectAim = true;
    int32_t m_predictionCalculationNumSteps = 10;
    int32_t m_predictionNumFrames = 100;
    Engine::Ref<Brask::Tezra::Run::TrajectoryMarker> m_trajectoryMarker;
    float m_progressPointRadiusOffset = 0.1f;
    float m_startOffsetBack = 2.0f;
    float m_startOffsetUp = 1.0f;
    bool m_debugUpdateTrajectoryLine = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_forcePerfectAim", s.m_forcePerfectAim);
        v("m_predictionCalculationNumSteps", s.m_predictionCalculationNumSteps);
        v("m_predictionNumFrames", s.m_predictionNumFrames);
        v("m_trajectoryMarker", s.m_trajectoryMarker);
        v("m_progressPointRadiusOffset", s.m_progressPointRadiusOffset);
        v("m_startOffsetBack", s.m_startOffsetBack);
        v("m_startOffsetUp", s.m_startOffsetUp);
        v("m_debugUpdateTrajectoryLine", s.m_debugUpdateTrajectoryLine);
    }

    // Searches the perfect shot for the bird on the current room's slingshot; nothing is known
    // afterwards without a room, a slingshot, an attached bird with a body, or for a spell.
    void CalculatePerfectForceVector();
    // The closest the forecast of a full pull at `angleInRadians` (from +x) passes the marker in the
    // x-y plane; +infinity when there is nothing to forecast.
    float DistanceToTarget(float angleInRadians);
    // A perfect shot is known, computed for exactly that mass.
    bool IsPerfectAimValid(float massOfCurrentShootable) const;

    bool IsPerfectAimCalculated() const noexcept { return m_isPerfectAimCalculated; }
    Engine::Vector2 PerfectStart() const noexcept { return m_perfectStart; }
    Engine::Vector2 PerfectForce() const noexcept { return m_perfectForce; }
    bool ForcePerfectAim() const noexcept { return m_forcePerfectAim; }
    // The share of the perfect path the player's aim follows, as last given to the trajectory marker.
    float Progress() const noexcept { return m_progress; }
    // Walks the perfect path's points in order along the aimed path (each matched within `radius`,
    // the walk going on from the match): the points matched over the perfect path's collision index,
    // in [0, 0.99]; 0 for a collision index of 0 or less.
    static float PathProgress(const std::vector<Brask::Tezra::Run::TrajectoryPoint>& perfect,
                              const std::vector<Brask::Tezra::Run::TrajectoryPoint>& aimed, float radius,
                              int32_t collisionIndex);

    void HandleOnFireSlingshot(const Brask::Tezra::Run::FireSlingshotEventArgs& e);
    void OnSlingShotActivated(const Brask::Tezra::Run::ActivateSlingshotEventArgs& e);
    void OnShootableDetached();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The start and the force of a full pull at the angle, for a bird of that mass.
    bool ShotFor(float angleInRadians, Engine::Vector2& start, Engine::Vector2& force) const;
    float CalculateProgress() const;
    void HideDots();

    std::unique_ptr<Brask::Tezra::Run::ShootablePrediction> m_prediction;
    bool m_isPerfectAimCalculated = false;
    float m_massWhenPerfectAimWasCalculated = 0.0f;
    Engine::Vector2 m_perfectStart;
    Engine::Vector2 m_perfectForce;
    Engine::Ref<Brask::Tezra::Run::Slingshot> m_slingshot;
    float m_progress = 0.0f;
    Brask::Tezra::Run::BusSubscriptions m_subscriptions;
};
