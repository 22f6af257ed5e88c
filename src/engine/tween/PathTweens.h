#pragma once
// Path tweens: a transform's local position moved along a Catmull-Rom curve through waypoints, in
// the side view (x and y follow the curve, z stays the transform's), and looped back and forth.
//
// The curve starts at the position the transform has when the loop starts and passes through each
// waypoint in turn; every segment is sampled `resolution` times so that the motion keeps an even
// speed along the curve. One pass takes `duration` seconds shaped by the ease, then the next pass
// runs the curve backwards, for ever, until the loop is killed or the transform's object is
// destroyed (the tweens are linked to it).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Engine::Tweening {

// A Catmull-Rom curve through its points (the end points repeated as their own neighbours), read
// by the fraction of its length travelled.
class CatmullRomPath {
public:
    // Two points or more; fewer give a path that stays on its only point (or at zero).
    CatmullRomPath(std::vector<Vector3> points, int32_t resolution);
    // 0 gives the first point and 1 the last; outside 0..1 clamped.
    Vector3 Evaluate(float travelled) const;
    float Length() const noexcept { return m_length; }

private:
    Vector3 OnSegment(size_t segment, float t) const;

    std::vector<Vector3> m_points;
    int32_t m_resolution;
    // The length travelled at every sample, from 0 at the first point.
    std::vector<float> m_sampleLengths;
    float m_length = 0.0f;
};

class PathLoop : public std::enable_shared_from_this<PathLoop> {
public:
    // The transform's local position along the path through its position and `waypoints`, yo-yo.
    static std::shared_ptr<PathLoop> LocalYoyo(Engine::Transform* transform, std::vector<Vector3> waypoints,
                                               float duration, Ease ease, int32_t resolution = 10);
    ~PathLoop();

    // Stops the motion where it is.
    void Kill();
    bool IsActive() const { return m_tween.IsActive(); }
    // Passes begun so far, the first included.
    int32_t Passes() const noexcept { return m_passes; }

private:
    PathLoop(Engine::Transform* transform, CatmullRomPath path, float duration, Ease ease);
    void StartPass(bool forward);

    Engine::Transform* m_transform;
    CatmullRomPath m_path;
    float m_duration;
    Ease m_ease;
    Tween m_tween;
    int32_t m_passes = 0;
    bool m_killed = false;
};

}  // namespace Engine::Tweening
