#pragma once
// The aim trajectory on the slingshot: TrajectoryLine decides when the line shows and grades the
// aim against a perfect-aim target (tutorials); TrajectoryMarker simulates the shot through the
// slingshot's prediction, places the dots and finds the first obstacle.
//
// Grading: the closest predicted frame to the target gives the distance; progress is
// 1 - clamp((distance - radius) / 10, 0, 1), at least m_minProgress. The aim is perfect when the
// path passes within the radius and the launch speed (|force| / mass) reaches the required
// velocity. The first update of each aim sends PerfectAimChangedEventArgs, later ones only on
// change. After RoomCompleted or RoomReloadRequested the line destroys itself.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/ShootablePrediction.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Engine {
class Camera;
class Material;
class Renderer;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

struct PerfectAimChangedEventArgs {
    bool IsPerfectAim = false;
};

class TrajectoryMarker : public KXBehaviour {
public:
    static constexpr const char* kBumperLayerName = "BumperCollider";

    Engine::Ref<Engine::GameObject> m_dotTemplate;
    // When set, every dot shows one copy of it, made on first use.
    std::shared_ptr<Engine::Material> m_dotMaterial;
    // The graded end of the line shows as a cross of this material (it stays a dot without one).
    std::shared_ptr<Engine::Material> m_crossMaterial;
    float m_crossScale = 1.0f;
    Engine::Ref<Engine::GameObject> m_hitMarkerTemplate;
    int32_t m_numDots = 20;
    int32_t m_simulationTimeStepMultiplier = 7;
    float m_traceVelocity = 1.0f;
    Engine::AnimationCurve m_dotSize = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_dotZOffset = 0.3f;
    // Dots grow up to double size as the camera zooms out.
    bool m_scaleDotsWithCamera = false;
    Engine::Color m_color = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    int32_t m_skipExtraStepsAtStart = 0;
    bool m_stopAtCollision = true;
    int32_t m_raycastFramesPerStep = 7;
    float m_raycastRadiusMargin = 0.35f;
    int32_t m_raycastSkipStepsAtStart = 10;
    float m_curveExtraRadiusFactor = 1.0f;
    float m_notProgressedScale = 0.5f;
    Engine::Color m_notProgressedColor = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool m_useColors = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_dotTemplate", s.m_dotTemplate);
        v("m_crossScale", s.m_crossScale);
        v("m_hitMarkerTemplate", s.m_hitMarkerTemplate);
        v("m_numDots", s.m_numDots);
        v("m_simulationTimeStepMultiplier", s.m_simulationTimeStepMultiplier);
        v("m_traceVelocity", s.m_traceVelocity);
        v("m_dotSize", s.m_dotSize);
        v("m_dotZOffset", s.m_dotZOffset);
        v("m_scaleDotsWithCamera", s.m_scaleDotsWithCamera);
        v("m_color", s.m_color);
        v("m_skipExtraStepsAtStart", s.m_skipExtraStepsAtStart);
        v("m_stopAtCollision", s.m_stopAtCollision);
        v("m_raycastFramesPerStep", s.m_raycastFramesPerStep);
        v("m_raycastRadiusMargin", s.m_raycastRadiusMargin);
        v("m_raycastSkipStepsAtStart", s.m_raycastSkipStepsAtStart);
        v("m_curveExtraRadiusFactor", s.m_curveExtraRadiusFactor);
        v("m_notProgressedScale", s.m_notProgressedScale);
        v("m_notProgressedColor", s.m_notProgressedColor);
        v("m_useColors", s.m_useColors);
    }

    float Progress = 1.0f;
    bool m_isAnimated = true;

    int32_t DefaultStepsToSimulate() const noexcept { return m_numDots * m_simulationTimeStepMultiplier; }
    const std::vector<TrajectoryPoint>& FullPath() const noexcept { return m_fullPath; }
    int32_t FullPathLevelCollisionIndex() const noexcept { return m_fullPathLevelCollisionIndex; }
    const std::vector<TrajectoryPoint>& PointPath() const noexcept { return m_points; }
    int32_t PointLevelCollisionIndex() const noexcept { return m_levelCollisionIndex; }
    Engine::Color Color() const noexcept { return m_color; }
    // Also writes the colour to the "_Color" of every dot material that is not a cross.
    void SetColor(Engine::Color color);
    // The dots' shared copy of m_dotMaterial (made on first use); null without m_dotMaterial.
    std::shared_ptr<Engine::Material> DotMaterial();
    // Whether dot `index` shows as the cross at the graded end.
    bool IsTutorialCross(size_t index) const { return index < m_dotInfos.size() && m_dotInfos[index].isTutorialCross; }
    bool IsAnimated() const noexcept { return m_isAnimated; }
    static int32_t BumperColliderLayerMask();
    const std::vector<Engine::Ref<Engine::GameObject>>& Dots() const noexcept { return m_dots; }
    Engine::GameObject* HitMarker() const { return m_hitMarker.Get(); }
    // The colour asked of each dot (the progressed or the not-progressed colour, red for the
    // cross); dots on the shared m_dotMaterial copy all show the line's colour.
    const std::vector<Engine::Color>& DotColors() const noexcept { return m_dotColors; }
    // For tests and the slingshot subsystem: replaces the prediction made at creation.
    void SetPrediction(std::unique_ptr<IShootablePrediction> prediction) { m_prediction = std::move(prediction); }

    void UpdatePoints(Engine::Rigidbody2D* body, Engine::Vector2 startPosition, Engine::Vector3 force,
                      const IShootablePrediction::FrameCallback& onPredictionUpdate = {});
    void ToggleVisualDots(bool visible);
    // The frame index of the first hit along `path` (N without one) and its position.
    int32_t CollisionCast(const std::vector<TrajectoryPoint>& path, int32_t start, int32_t frames, float radius,
                          int32_t framesPerStep, std::optional<Engine::Vector2>& hitPosition);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct DotInfo {
        Engine::Ref<Engine::Renderer> renderer;
        // The dot's own material instance.
        std::shared_ptr<Engine::Material> m_cachedMaterial;
        bool isTutorialCross = false;
    };
    // 1, or up to 2 with m_scaleDotsWithCamera as one world unit shrinks from 0.009 to 0.004 of
    // the viewport's width.
    float CameraFactor() const;

    std::unique_ptr<IShootablePrediction> m_prediction;
    std::vector<Engine::Ref<Engine::GameObject>> m_dots;
    std::vector<DotInfo> m_dotInfos;
    std::shared_ptr<Engine::Material> m_dotMaterialClone;
    Engine::Ref<Engine::Camera> m_mainCamera;
    int32_t m_shaderColorID = 0;
    std::vector<Engine::Color> m_dotColors;
    std::vector<TrajectoryPoint> m_points;
    std::vector<TrajectoryPoint> m_fullPath;
    Engine::Ref<Engine::GameObject> m_hitMarker;
    std::vector<Engine::RaycastHit2D> m_raycastResults;
    int32_t m_levelCollisionIndex = 0;
    int32_t m_fullPathLevelCollisionIndex = 0;
    double m_timer = 0.0;
    int32_t m_initializedNumDots = 0;
    BusSubscriptions m_subscriptions;
};

class TrajectoryLine : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> m_perfectAimObject;
    Engine::Ref<TrajectoryMarker> m_marker;
    Engine::Color m_defaultColor = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color m_perfectAimColor = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Engine::Color m_incorrectAimColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    float m_perfectAimRequiredVelocity = 42.0f;
    float m_perfectAimRadius = 1.0f;
    float m_minProgress = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_perfectAimObject", s.m_perfectAimObject);
        v("m_marker", s.m_marker);
        v("m_defaultColor", s.m_defaultColor);
        v("m_perfectAimColor", s.m_perfectAimColor);
        v("m_incorrectAimColor", s.m_incorrectAimColor);
        v("m_perfectAimRequiredVelocity", s.m_perfectAimRequiredVelocity);
        v("m_perfectAimRadius", s.m_perfectAimRadius);
        v("m_minProgress", s.m_minProgress);
    }

    // The force of the current pull (zero until the slingshot installs its own).
    std::function<Engine::Vector3()> ForceVectorCallback = [] { return Engine::Vector3{}; };
    // Whether the line may update (true until the slingshot installs its own).
    std::function<bool()> AllowedToUpdate = [] { return true; };

    bool PerfectAim() const;
    void SetPerfectAim(bool perfect);
    bool PerfectAimEnabled() const noexcept { return m_perfectAimEnabled; }
    void SetPerfectAimEnabled(bool enabled);
    void SetPerfectAimTarget(Engine::GameObject* target) { m_perfectAimObject = target; }
    float PerfectAimRadius() const noexcept { return m_perfectAimRadius; }
    float DistanceFromPerfectAim() const noexcept { return m_distanceFromPerfectAim; }
    TrajectoryMarker* Marker() const { return m_marker.Get(); }
    Shootable* CurrentShootable() const { return m_currentShootable.Get(); }
    void ToggleVisualDots(bool visible);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLine();

    bool m_allowedUpdatePreviousFrame = true;
    std::optional<bool> m_perfectAim;
    bool m_perfectAimEnabled = false;
    Engine::Ref<Shootable> m_currentShootable;
    float m_distanceFromPerfectAim = std::numeric_limits<float>::max();
    BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::Run
