/*
 * Draws the predicted flight of the shootable on the slingshot as a row of dots. The line follows
 * slingshot and room events and, on every update it is allowed, hands body, start and force to its
 * marker. The marker simulates the flight, cuts it at the first collision and then places, scales,
 * colours and turns the dots. While the simulation runs, the line measures how near the path comes
 * to the aim target; from that it sets the marker's Progress and colour and announces a changed
 * verdict. The marker's Awake must come first, as it creates the prediction and sizes the buffers.
 */
#include "game/orchestration/trajectory/TrajectoryLine.h"

#include <algorithm>
#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/seasonpass/TrajectoryDotsOverrider.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Run {
namespace {

// Restores the physics queries' trigger setting on every exit of a cast.
class QueriesHitTriggersOff {
public:
    QueriesHitTriggersOff() : m_saved(Engine::Physics2D::QueriesHitTriggers()) {
        Engine::Physics2D::SetQueriesHitTriggers(false);
    }
    ~QueriesHitTriggersOff() { Engine::Physics2D::SetQueriesHitTriggers(m_saved); }
    // A copy would write the saved setting back a second time, at the end of its own life.
    QueriesHitTriggersOff(const QueriesHitTriggersOff&) = delete;
    QueriesHitTriggersOff& operator=(const QueriesHitTriggersOff&) = delete;

private:
    bool m_saved;
};

Engine::Vector2 XY(Engine::Vector3 v) { return {v.x, v.y}; }

// Lengths under 0.00001 give the zero vector, which avoids a division by zero when two points
// coincide.
Engine::Vector2 TrajectoryLineNormalizedOrZero(Engine::Vector2 v) {
    const float length = v.Magnitude();
    return length < 0.00001f ? Engine::Vector2{} : v / length;
}

}  // namespace

// --- TrajectoryMarker ---

int32_t TrajectoryMarker::BumperColliderLayerMask() { return Engine::LayerMask::NameToLayer(kBumperLayerName); }

void TrajectoryMarker::Awake() {
    Progress = 1.0f;
    if (m_hitMarkerTemplate) {
        Engine::GameObject* marker = Engine::Object::Instantiate(m_hitMarkerTemplate.Get(), Transform(), false);
        marker->Transform()->SetLocalPosition(Engine::Vector3{});
        marker->SetActive(false);
        m_hitMarker = marker;
    }
    m_prediction = CreateShootablePrediction();
    const auto overrider = ::ServiceLocator<SeasonPass::ITrajectoryMarkerDotsOverrider>::Service();
    // Held at zero or more because the count is cast to size_t below, where a negative number
    // would turn into a huge one.
    m_initializedNumDots = std::max(0, overrider ? overrider->Get(m_numDots) : m_numDots);
    m_dots.reserve(static_cast<size_t>(m_initializedNumDots));
    m_dotInfos.reserve(static_cast<size_t>(m_initializedNumDots));
    // Without a template no dots are made, but the count stays, so the simulation and the aim
    // measurement still cover the full length.
    for (int32_t i = 0; i < m_initializedNumDots && m_dotTemplate; ++i) {
        Engine::GameObject* dot = Engine::Object::Instantiate(m_dotTemplate.Get(), Transform(), false);
        dot->SetActive(false);
        m_dots.emplace_back(dot);
        DotInfo info;
        if (auto* renderer = dot->GetComponent<Engine::Renderer>()) {
            info.renderer = renderer;
            info.m_cachedMaterial = renderer->Material();
        }
        // Added even when the dot has no renderer: m_dots, m_dotInfos and m_dotColors share one
        // index.
        m_dotInfos.push_back(std::move(info));
    }
    m_dotColors.assign(m_dots.size(), m_color);
    // SetColor uses this id, so it has to be looked up before the call below.
    m_shaderColorID = Engine::Shader::PropertyToID("_Color");
    SetColor(m_color);
    m_mainCamera = Engine::Camera::Main();
    m_points.reserve(static_cast<size_t>(m_initializedNumDots));
    // Resized and not just reserved, because the simulation writes its frames by index. With 20
    // dots and a multiplier of 3 the path holds 60 frames.
    m_fullPath.resize(static_cast<size_t>(m_initializedNumDots * std::max(1, m_simulationTimeStepMultiplier)));
    m_raycastResults.resize(1);
    m_subscriptions.Add<GameStates::GameRoomEventArgs>([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomActivated && m_prediction) {
            m_prediction->CollectLevelObjects();
        }
    });
}

void TrajectoryMarker::OnDestroy() {
    // The room handler captures this and must not outlive the object.
    m_subscriptions.Clear();
    m_dots.clear();
    m_dotInfos.clear();
}

// Tints the materials the renderers hold at this moment. The dot shown as a cross is passed over,
// since its renderer holds the cross material, which keeps a colour of its own.
void TrajectoryMarker::SetColor(Engine::Color color) {
    m_color = color;
    for (const DotInfo& info : m_dotInfos) {
        if (info.isTutorialCross) continue;
        if (Engine::Renderer* renderer = info.renderer.Get()) {
            if (auto material = renderer->SharedMaterial()) material->SetColor(m_shaderColorID, color);
        }
    }
}

// Copies m_dotMaterial on first use, so that tinting changes the copy and not the configured
// material. All dots share that copy. The result is null when no m_dotMaterial is set, and the
// dots then use their cached materials.
std::shared_ptr<Engine::Material> TrajectoryMarker::DotMaterial() {
    if (m_dotMaterial && !m_dotMaterialClone) m_dotMaterialClone = std::make_shared<Engine::Material>(*m_dotMaterial);
    return m_dotMaterialClone;
}

// Enlarges the dots as the camera shows more of the world. The measure is the share of the
// viewport that one world unit covers at the marker: 0.009 or more gives 1, 0.004 or less gives 2,
// and 0.0065, halfway between, gives 1.5.
float TrajectoryMarker::CameraFactor() const {
    const Engine::Camera* camera = m_mainCamera.Get();
    if (!m_scaleDotsWithCamera || camera == nullptr) return 1.0f;
    const Engine::Vector3 at = Transform()->Position();
    const float unit =
        camera->WorldToViewportPoint(at + Engine::Vector3{1.0f, 0.0f, 0.0f}).x - camera->WorldToViewportPoint(at).x;
    return 1.0f + std::clamp((unit - 0.009f) / (0.004f - 0.009f), 0.0f, 1.0f);
}

void TrajectoryMarker::ToggleVisualDots(bool visible) {
    for (const auto& dot : m_dots) {
        if (dot) dot->SetActive(visible);
    }
    // The hit marker is hidden here but never shown, because only UpdatePoints knows whether there
    // is a hit.
    if (!visible && m_hitMarker) m_hitMarker->SetActive(false);
}

void TrajectoryMarker::UpdatePoints(Engine::Rigidbody2D* body, Engine::Vector2 startPosition, Engine::Vector3 force,
                                    const IShootablePrediction::FrameCallback& onPredictionUpdate) {
    if (!m_prediction) return;
    const int32_t multiplier = std::max(1, m_simulationTimeStepMultiplier);
    const double fixedStep = Engine::Time::FixedDeltaTime();
    const double step = fixedStep * multiplier;
    // A line that is not animated keeps its timer, so its dots stop where they are and do not jump
    // back.
    if (m_isAnimated) m_timer += Engine::Time::DeltaTime();
    // The phase is how far the dots have moved towards the next dot's place, in simulated time.
    // With a fixed step of 0.02 and a multiplier of 3, step is 0.06; a phase of 0.05 gives skip 2,
    // and the dots take frames 2, 5, 8 and so on. The remaining 0.01 is made up when the dots are
    // placed.
    const double phase = std::fmod(m_timer * step * static_cast<double>(m_traceVelocity), step);
    const int32_t skip = std::clamp(static_cast<int32_t>(phase / fixedStep), 0, multiplier - 1);

    // The index check in the callback protects m_fullPath only while the multiplier is the one
    // Awake sized it with.
    const int32_t frames = m_initializedNumDots * multiplier;
    m_points.clear();
    int32_t written = 0;
    m_prediction->Simulate(
        body, startPosition, force, frames, m_skipExtraStepsAtStart,
        [&](int32_t index, Engine::Vector2 position, Engine::Vector2 previous, Engine::Vector2 velocity) {
            if (index < 0 || index >= frames) return;
            const TrajectoryPoint point{{position.x, position.y, 0.0f}, velocity};
            if (index >= skip && (index - skip) % multiplier == 0 &&
                m_points.size() < static_cast<size_t>(m_initializedNumDots)) {
                m_points.push_back(point);
            }
            m_fullPath[static_cast<size_t>(index)] = point;
            // One past the highest frame reported, so entries left from a longer earlier path stay
            // out of the collision cast.
            written = std::max(written, index + 1);
            // Runs for each frame in range, including those beyond a collision, since the cut is
            // made after the simulation.
            if (onPredictionUpdate) onPredictionUpdate(index, position, previous, velocity);
        });
    m_levelCollisionIndex = static_cast<int32_t>(m_points.size());
    m_fullPathLevelCollisionIndex = written;

    if (m_stopAtCollision && body != nullptr) {
        float radius = 0.0f;
        if (auto* circle = body->GetComponent<Engine::CircleCollider2D>()) {
            // The collider's radius is in the body's local units, so it is scaled before it is
            // compared with world positions.
            radius = circle->Radius() * body->Transform()->LocalScale().x;
        }
        std::optional<Engine::Vector2> hit;
        m_fullPathLevelCollisionIndex =
            CollisionCast(m_fullPath, m_raycastSkipStepsAtStart, written, radius, m_raycastFramesPerStep, hit);
        if (m_hitMarker) {
            if (hit) m_hitMarker->Transform()->SetPosition({hit->x, hit->y, m_hitMarker->Transform()->Position().z});
            m_hitMarker->SetActive(hit.has_value());
        }
        if (hit) {
            // Turns the frame of the hit into a number of dots. A hit at frame 10 with skip 2 and
            // multiplier 3 gives 8 / 3 + 1 = 3, the dots at frames 2, 5 and 8. A hit before the
            // first dot's frame still leaves one dot.
            m_levelCollisionIndex = std::min(static_cast<int32_t>(m_points.size()),
                                             std::max(0, m_fullPathLevelCollisionIndex - skip) / multiplier + 1);
        }
    }

    // The part of the phase smaller than a fixed step. StepAimBody moves each point on by it, so
    // the dots glide and do not hop from frame to frame.
    const float rest = static_cast<float>(phase - skip * fixedStep);
    const int32_t n = m_levelCollisionIndex;
    const float cameraFactor = CameraFactor();
    const Engine::Color crossColor(1.0f, 0.0f, 0.0f, 1.0f);
    const int32_t dotCount = static_cast<int32_t>(m_dots.size());
    for (int32_t j = 0; j < dotCount; ++j) {
        Engine::GameObject* dot = m_dots[static_cast<size_t>(j)].Get();
        if (dot == nullptr) continue;
        // With n at zero no dot passes this test, so the divisions by n below are not reached.
        const bool shown = j < n && j < static_cast<int32_t>(m_points.size());
        dot->SetActive(shown);
        if (!shown) continue;
        const Engine::Vector2 position = m_prediction->StepAimBody(m_points[static_cast<size_t>(j)], rest);
        dot->Transform()->SetPosition({position.x, position.y, m_dotZOffset});
        // With n = 10 and Progress 0.35, dots 0 to 2 count as progressed, because 0.3 is reached
        // and 0.4 is not. Dot 2 is then the graded end and becomes the cross if there is a cross
        // material. A Progress of exactly 1 has no cross.
        const bool progressed = Progress >= static_cast<float>(j + 1) / static_cast<float>(n);
        const bool gradedEnd =
            progressed && Progress != 1.0f && Progress < static_cast<float>(j + 2) / static_cast<float>(n);
        const bool cross = gradedEnd && m_crossMaterial != nullptr;
        // The phase adds up to one dot's share of the curve, so when it wraps round, each dot has
        // grown to the size at which the next one starts.
        const float size = cross ? m_crossScale
                                 : m_dotSize.Evaluate(static_cast<float>(j) / static_cast<float>(m_initializedNumDots) +
                                                      static_cast<float>(phase / (step * m_initializedNumDots)));
        const Engine::Vector3 baseScale =
            m_dotTemplate ? m_dotTemplate->Transform()->LocalScale() : Engine::Vector3::One();
        dot->Transform()->SetLocalScale(baseScale * (size * cameraFactor * (progressed ? 1.0f : m_notProgressedScale)));
        DotInfo& info = m_dotInfos[static_cast<size_t>(j)];
        // Set on every update, so SetColor knows which dot to pass over.
        info.isTutorialCross = cross;
        Engine::Renderer* renderer = info.renderer.Get();
        if (cross) {
            m_dotColors[static_cast<size_t>(j)] = crossColor;
            if (renderer != nullptr) {
                renderer->SetSharedMaterial(m_crossMaterial);
                m_crossMaterial->SetColor(m_shaderColorID, crossColor);
            }
            continue;
        }
        std::shared_ptr<Engine::Material> material = DotMaterial();
        if (!material) material = info.m_cachedMaterial;
        // Assigned anew each time, which also takes the cross material off a dot that was the end
        // of the line before.
        if (renderer != nullptr && material) renderer->SetSharedMaterial(material);
        if (m_useColors) {
            const Engine::Color color = progressed ? m_color : m_notProgressedColor;
            m_dotColors[static_cast<size_t>(j)] = color;
            // The shared copy keeps the line's colour (SetColor); a dot's own material takes its own.
            if (renderer != nullptr && material && material == info.m_cachedMaterial) {
                material->SetColor(m_shaderColorID, color);
            }
        }
    }
    // Each shown dot turns along the line through its neighbours.
    for (int32_t j = 0; j < std::min(n, dotCount); ++j) {
        Engine::GameObject* dot = m_dots[static_cast<size_t>(j)].Get();
        if (dot == nullptr) continue;
        // Clamped to the shown dots. At either end the neighbour is the dot itself, its segment is
        // zero, and the direction comes from the other side alone.
        auto at = [&](int32_t k) {
            Engine::GameObject* other = m_dots[static_cast<size_t>(std::clamp(k, 0, std::min(n, dotCount) - 1))].Get();
            return other != nullptr ? XY(other->Transform()->Position()) : XY(dot->Transform()->Position());
        };
        // Needs the neighbours' new positions, which is why the turning has a loop of its own
        // after all dots are placed.
        const Engine::Vector2 self = XY(dot->Transform()->Position());
        const Engine::Vector2 direction =
            TrajectoryLineNormalizedOrZero(self - at(j - 1)) + TrajectoryLineNormalizedOrZero(at(j + 1) - self);
        const float angle = std::atan2(direction.y, direction.x) * 57.29578f;
        dot->Transform()->SetEulerAngles({0.0f, 0.0f, angle});
    }
}

// Walks the path in pieces of framesPerStep frames and casts parallel rays along each one. Returns
// the estimated frame of the first hit and sets hitPosition, or returns the number of usable
// frames and leaves hitPosition empty.
int32_t TrajectoryMarker::CollisionCast(const std::vector<TrajectoryPoint>& path, int32_t start, int32_t frames,
                                        float radius, int32_t framesPerStep,
                                        std::optional<Engine::Vector2>& hitPosition) {
    QueriesHitTriggersOff triggersOff;
    hitPosition.reset();
    const int32_t n = std::min(frames, static_cast<int32_t>(path.size()));
    // At least 1, or the loop would never advance.
    const int32_t step = std::max(1, framesPerStep);
    const float r = radius + m_raycastRadiusMargin;
    // Used as a layer index, hence the shift below. A negative value means there is no such layer
    // and must not be shifted.
    const int32_t bumper = BumperColliderLayerMask();
    const int32_t mask = bumper >= 0 ? (Engine::Physics2D::kDefaultRaycastLayers & ~(1 << bumper))
                                     : Engine::Physics2D::kDefaultRaycastLayers;
    const float f = static_cast<float>(step);
    std::optional<int32_t> gapEnd;
    auto pos = [&](int32_t i) { return XY(path[static_cast<size_t>(i)].Position); };
    for (int32_t s = start; s < n - 1; s += step) {
        int32_t e = std::clamp(s + step, 0, n - 1);
        Engine::Vector2 from = pos(s);
        const Engine::Vector2 to = pos(e);
        const float d = (to - from).Magnitude();
        Engine::Vector2 direction = d > 0.0f ? (to - from) / d : (to - from);
        float length = 0.0f;
        // A piece that averages more than about 4.9 units per frame is treated as containing a
        // jump: with a step of 2, that is a distance above 9.8. No ray may be cast straight across
        // such a gap, as it would hit things the path never touches.
        if (0.1f * f + d > 5.0f * f) {
            // Moves k on while single frames cover at most 5 units, 25 when squared, and stops
            // before e. The rays then follow just the part ahead of the jump, lengthened by 4 r.
            int32_t k = s;
            while (k + 1 < e && (pos(k + 1) - pos(k)).SqrMagnitude() <= 25.0f) ++k;
            if (k > s) {
                direction = TrajectoryLineNormalizedOrZero(pos(k) - from);
                length = (pos(k) - from).Magnitude() + 4.0f * r;
                e = k;
            } else {
                // No frame lies between the start and the jump, so the velocity at s has to supply
                // the direction.
                direction = TrajectoryLineNormalizedOrZero(path[static_cast<size_t>(s)].Velocity);
                length = 4.0f * r;
                e = s;
            }
            gapEnd = k;
        } else if (gapEnd) {
            // The piece after a jump starts at the first frame beyond it, moved back by r. With a
            // step of 3 and a jump between frames 7 and 8, gapEnd is 7 and the next s is 9, so the
            // cast begins at frame 8 and not at 9.
            if (*gapEnd + 1 == s) {
                from = from - direction * r;
                length = r + 0.1f * f + d;
            } else {
                from = pos(std::min(*gapEnd + 1, n - 1));
                direction = TrajectoryLineNormalizedOrZero(to - from);
                length = r + (to - from).Magnitude();
                from = from - direction * r;
            }
            gapEnd.reset();
        } else {
            length = 0.1f * f + d;
        }
        const Engine::Vector2 perpendicular{-direction.y, direction.x};
        // The largest sideways distance of the frames in between from the straight ray. It widens
        // the rays, so that a curved piece is covered although the rays are straight.
        float bend = 0.0f;
        for (int32_t i = s + 1; i < e; ++i) {
            bend = std::max(bend, std::fabs(Engine::Vector2::Dot(perpendicular, pos(i) - pos(s))));
        }
        const float w = r + m_curveExtraRadiusFactor * bend;
        Engine::Vector2 hitSum{};
        float fractionSum = 0.0f;
        int32_t count = 0;
        for (int32_t a = -1; a <= 1; ++a) {
            // The middle ray is cast only for a radius above 2; otherwise the two outer rays do.
            if (a == 0 && r <= 2.0f) continue;
            const Engine::Vector2 offset = perpendicular * (w * static_cast<float>(a));
            m_raycastResults[0] = Engine::Physics2D::Raycast(from + offset, direction, length, mask);
            const Engine::RaycastHit2D& hit = m_raycastResults[0];
            if (!hit) continue;
            // The ray's offset is taken off again, so the averaged point lies near the path and
            // not at its edge.
            hitSum = hitSum + (hit.point - offset);
            fractionSum += hit.fraction;
            ++count;
        }
        if (count > 0) {
            hitPosition = hitSum / static_cast<float>(count);
            // The mean hit fraction is spread over the piece's frames: s = 10, a step of 5 and a
            // fraction of 0.5 give frame 12.
            return s + static_cast<int32_t>(fractionSum / static_cast<float>(count) * f);
        }
    }
    return n;
}

// --- TrajectoryLine ---

void TrajectoryLine::Awake() {
    if (auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        if (auto tweak = provider->TweakData(); tweak && tweak->UseCustomTutorialAimRadius) {
            m_perfectAimRadius = tweak->TutorialAimRadius;
        }
    }
    m_subscriptions.Add<ActivateSlingshotEventArgs>([this](const ActivateSlingshotEventArgs& e) {
        // Forgets the last verdict, so the first one for the new shootable is announced even if it
        // is the same.
        m_perfectAim.reset();
        // Spells get no line; activating one switches the line off.
        const bool enable = e.Shootable != nullptr && !e.Shootable->IsSpell;
        m_currentShootable = enable ? e.Shootable : nullptr;
        SetEnabled(enable);
    });
    auto stop = [this] {
        SetEnabled(false);
        m_currentShootable = nullptr;
    };
    m_subscriptions.Add<DeactivateSlingshotEventArgs>([stop](const DeactivateSlingshotEventArgs&) { stop(); });
    m_subscriptions.Add<FireSlingshotEventArgs>([stop](const FireSlingshotEventArgs&) { stop(); });
    m_subscriptions.Add<GameStates::GameRoomEventArgs>([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomCompleted ||
            e.EventType == GameStates::GameRoomEventType::RoomReloadRequested) {
            // Replaced before Destroy, so that an update still running before the object is gone
            // hides the dots and draws nothing.
            AllowedToUpdate = [] { return false; };
            Engine::Object::Destroy(this);
        }
    });
    SetEnabled(false);
}

void TrajectoryLine::OnDestroy() { m_subscriptions.Clear(); }

void TrajectoryLine::OnEnable() { ToggleVisualDots(AllowedToUpdate && AllowedToUpdate()); }

void TrajectoryLine::OnDisable() { ToggleVisualDots(false); }

void TrajectoryLine::ToggleVisualDots(bool visible) {
    if (TrajectoryMarker* marker = m_marker.Get()) marker->ToggleVisualDots(visible);
}

void TrajectoryLine::Update() {
    const bool allowed = AllowedToUpdate && AllowedToUpdate();
    // Comes before UpdateLine because it switches every dot on; the update then hides those beyond
    // the end of the path.
    if (allowed != m_allowedUpdatePreviousFrame) ToggleVisualDots(allowed);
    if (allowed) UpdateLine();
    m_allowedUpdatePreviousFrame = allowed;
}

// Without a target, or with the aim check off, any aim counts as perfect. A verdict not yet given
// is no refusal, so the answer then depends on AllowedToUpdate.
bool TrajectoryLine::PerfectAim() const {
    if (!m_perfectAimObject || !m_perfectAimEnabled) return true;
    if (m_perfectAim.has_value() && !*m_perfectAim) return false;
    return AllowedToUpdate ? AllowedToUpdate() : false;
}

void TrajectoryLine::SetPerfectAimEnabled(bool enabled) {
    // Stored first, since PerfectAim() below reads it.
    m_perfectAimEnabled = enabled;
    if (TrajectoryMarker* marker = m_marker.Get()) {
        marker->m_isAnimated = enabled ? PerfectAim() : true;
        marker->Progress = 0.0f;
    }
}

void TrajectoryLine::SetPerfectAim(bool perfect) {
    // Lets the event through only when the verdict changes, or when it is the first since the
    // slingshot was activated.
    if (m_perfectAim.has_value() && *m_perfectAim == perfect) return;
    m_perfectAim = perfect;
    if (TrajectoryMarker* marker = m_marker.Get()) {
        if (perfect && m_perfectAimEnabled) {
            marker->SetColor(m_perfectAimColor);
            marker->m_isAnimated = true;
        } else if (!perfect && m_perfectAimObject && m_perfectAimEnabled) {
            marker->SetColor(m_incorrectAimColor);
            marker->m_isAnimated = false;
        } else {
            // Reached with the aim check off, or when there is no target to miss. The animation
            // flag stays as it was.
            marker->SetColor(m_defaultColor);
        }
    }
    BusSubscriptions::Send(PerfectAimChangedEventArgs{perfect});
}

void TrajectoryLine::UpdateLine() {
    Shootable* bird = m_currentShootable.Get();
    TrajectoryMarker* marker = m_marker.Get();
    if (bird == nullptr || marker == nullptr) return;
    Engine::Rigidbody2D* body = bird->GetComponent<Engine::Rigidbody2D>();
    const Engine::Vector3 force = ForceVectorCallback ? ForceVectorCallback() : Engine::Vector3{};
    const Engine::Vector2 start = XY(bird->Transform()->Position());
    bool inRange = false;
    if (Engine::GameObject* target = m_perfectAimObject.Get()) {
        const Engine::Vector2 targetPosition = XY(target->Transform()->Position());
        // Counted from the configured m_numDots, so an overrider that lengthens the drawn line
        // does not enlarge the stretch in which the target can be met.
        const int32_t limit = marker->m_numDots * marker->m_simulationTimeStepMultiplier;
        // Stays at the maximum if no frame is reported, which ends as zero progress and out of
        // range.
        float smallest = std::numeric_limits<float>::max();
        marker->UpdatePoints(body, start, force,
                             [&](int32_t index, Engine::Vector2 position, Engine::Vector2, Engine::Vector2) {
                                 if (index < limit)
                                     smallest = std::min(smallest, (position - targetPosition).SqrMagnitude());
                             });
        const float distance = std::sqrt(smallest);
        m_distanceFromPerfectAim = std::max(distance - m_perfectAimRadius, 0.0f);
        // Full within the radius, then falling evenly to zero over 10 units: with a radius of 2, a
        // distance of 7 gives 0.5 and 12 gives 0.
        const float progress = 1.0f - std::clamp((distance - m_perfectAimRadius) / 10.0f, 0.0f, 1.0f);
        // Written after UpdatePoints has laid out the dots, so they show it at the next update.
        marker->Progress = std::max(progress, m_minProgress);
        inRange = distance <= m_perfectAimRadius;
    } else {
        marker->UpdatePoints(body, start, force);
    }
    if (!m_perfectAimEnabled) marker->Progress = 1.0f;
    const float mass = body != nullptr && body->Mass() > 0.0f ? body->Mass() : 1.0f;
    // Force over mass is taken as the launch speed. A path through the target is still not perfect
    // when too weak: a force of 30 on a mass of 2 gives 15, short of a required 20. A missing body
    // or a mass of zero counts as 1.
    const bool perfect = inRange && force.Magnitude() / mass >= m_perfectAimRequiredVelocity;
    if (!m_perfectAim.has_value() || *m_perfectAim != perfect) SetPerfectAim(perfect);
}

}  // namespace Brask::Tezra::Run
