/*
 * Moves a transform back and forth along a smooth curve at a speed governed by the ease instead of
 * by the spacing of the waypoints. The path measures itself once, at construction, into a table of
 * cumulative lengths, and later turns a travelled fraction into a point by searching that table.
 * The loop runs one tween per pass from 0 to 1, feeds its value to the path, and starts the
 * opposite pass when the tween completes. The tween's callbacks refer to the loop weakly or by raw
 * pointer, so whoever holds the shared pointer keeps the motion going.
 */
#include "engine/tween/PathTweens.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "runtime/Exception.h"

namespace Engine::Tweening {

// Builds the table with one entry for the start and m_resolution entries per segment: 3 points at
// resolution 10 give 21. Evaluate depends on this layout to get from an index back to a segment. A
// resolution below 1 is raised to 1, which also keeps the divisions by it valid.
CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int32_t resolution)
    : m_points(std::move(points)), m_resolution(std::max<int32_t>(1, resolution)) {
    m_sampleLengths.push_back(0.0f);
    if (m_points.size() < 2) return;
    Vector3 previous = m_points.front();
    for (size_t segment = 0; segment + 1 < m_points.size(); ++segment) {
        for (int32_t step = 1; step <= m_resolution; ++step) {
            Vector3 sample = OnSegment(segment, static_cast<float>(step) / static_cast<float>(m_resolution));
            m_length += Vector3::Distance(previous, sample);
            m_sampleLengths.push_back(m_length);
            previous = sample;
        }
    }
}

// The uniform Catmull-Rom polynomial: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 shape the
// tangents. The first and last segments lack an outer neighbour and use their own end point
// instead. The caller must ensure that segment + 1 is a valid index.
Vector3 CatmullRomPath::OnSegment(size_t segment, float t) const {
    const Vector3& p1 = m_points[segment];
    const Vector3& p2 = m_points[segment + 1];
    const Vector3& p0 = segment == 0 ? p1 : m_points[segment - 1];
    const Vector3& p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2;
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 CatmullRomPath::Evaluate(float travelled) const {
    if (m_points.empty()) return Vector3::Zero();
    // With one point or no length there is nothing to interpolate along.
    if (m_points.size() == 1 || m_length <= 0.0f) return m_points.front();
    float target = std::clamp(travelled, 0.0f, 1.0f) * m_length;
    // Finds the first sample at or beyond the target length. The index is then kept at 1 or more,
    // because the code below reads the entry before it; a target of 0 would otherwise give index
    // 0.
    auto upper = std::lower_bound(m_sampleLengths.begin(), m_sampleLengths.end(), target);
    size_t sample = static_cast<size_t>(std::max<std::ptrdiff_t>(1, upper - m_sampleLengths.begin()));
    sample = std::min(sample, m_sampleLengths.size() - 1);
    float from = m_sampleLengths[sample - 1];
    float span = m_sampleLengths[sample] - from;
    // Repeated waypoints can give samples of equal length, hence the guard against dividing by
    // zero.
    float within = span > 0.0f ? (target - from) / span : 0.0f;
    // Undoes the table layout. At resolution 10, sample 14 with within = 0.5 gives segment 1, step
    // 3 and t = 0.35.
    size_t segment = (sample - 1) / static_cast<size_t>(m_resolution);
    size_t step = (sample - 1) % static_cast<size_t>(m_resolution);
    float t = (static_cast<float>(step) + within) / static_cast<float>(m_resolution);
    return OnSegment(segment, t);
}

std::shared_ptr<PathLoop> PathLoop::LocalYoyo(Engine::Transform* transform, std::vector<Vector3> waypoints,
                                              float duration, Ease ease, int32_t resolution) {
    if (transform == nullptr) throw Runtime::ArgumentNullException("transform");
    // The current position becomes the first point, so the motion begins without a jump.
    waypoints.insert(waypoints.begin(), transform->LocalPosition());
    // Side view: the curve lies in the x-y plane.
    for (Vector3& point : waypoints) point.z = 0.0f;
    std::shared_ptr<PathLoop> loop(
        new PathLoop(transform, CatmullRomPath(std::move(waypoints), resolution), duration, ease));
    // Has to follow the creation of the shared pointer: weak_from_this would give an empty pointer
    // inside the constructor, and no second pass would start.
    loop->StartPass(true);
    return loop;
}

PathLoop::PathLoop(Engine::Transform* transform, CatmullRomPath path, float duration, Ease ease)
    : m_transform(transform), m_path(std::move(path)), m_duration(duration), m_ease(ease) {}

PathLoop::~PathLoop() { Kill(); }

void PathLoop::Kill() {
    m_killed = true;
    m_tween.Kill();
}

void PathLoop::StartPass(bool forward) {
    // Keeps a killed loop from beginning another pass.
    if (m_killed) return;
    ++m_passes;
    std::weak_ptr<PathLoop> weak = weak_from_this();
    Engine::Transform* transform = m_transform;
    const CatmullRomPath* path = &m_path;
    // The setter runs only while this loop lives: its tween is killed with it.
    m_tween = Tweens::To([] { return 0.0f; },
                         [transform, path, forward](float travelled) {
                             // The return pass mirrors the eased value, so the ease is applied
                             // afresh from the far end: an eased 0.75 reads the path at 0.25.
                             Vector3 point = path->Evaluate(forward ? travelled : 1.0f - travelled);
                             // Reads the current z at every step, so other code may change the
                             // depth while the loop runs.
                             Vector3 local = transform->LocalPosition();
                             transform->SetLocalPosition(Vector3(point.x, point.y, local.z));
                         },
                         1.0f, m_duration)
                  .SetEase(m_ease)
                  .SetLink(transform->GameObject())
                  .OnComplete([weak, forward] {
                      // A weak pointer, so that the tween doesn't keep its own loop alive; once
                      // the last owner lets go, the destructor kills the tween.
                      if (std::shared_ptr<PathLoop> self = weak.lock()) self->StartPass(!forward);
                  });
}

}  // namespace Engine::Tweening
