/*
 * Answers where a ray meets a box or a sphere and which world-space box encloses each. The box is
 * tested in its object's local space, the sphere in world space with a radius taken from the
 * object's scale, yet both report a distance along the world ray. That holds only for rays with a
 * direction of unit length. Colliders enter and leave a list in the UI loop state as they are
 * enabled and disabled.
 */
#include "engine/ui/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/detail/UiLoopState.h"

namespace Engine {

Collider::~Collider() = default;

// Both conditions are read at each call, so a change made by SetEnabled counts at once.
bool Collider::IsHitTestable() const { return m_enabled && GameObject()->ActiveInHierarchy(); }

void Collider::OnEnable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) Detail::AddUnique(state->colliders, this);
}

void Collider::OnDisable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Existing()) Detail::Remove(state->colliders, this);
}

Bounds BoxCollider::Bounds() const {
    Matrix4x4 toWorld = Transform()->LocalToWorldMatrix();
    Vector3 half = m_size * 0.5f;
    // Starts as a point at the centre and grows over the corners, so a turned box gets a larger
    // enclosure: a 2 by 2 square turned 45 degrees about z needs about 2.83 by 2.83.
    Engine::Bounds box(toWorld.MultiplyPoint3x4(m_center), Vector3::Zero());
    for (int32_t corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks a side on one axis: corner 5 (binary 101) is +x, -y, +z.
        Vector3 local(m_center.x + ((corner & 1) != 0 ? half.x : -half.x),
                      m_center.y + ((corner & 2) != 0 ? half.y : -half.y),
                      m_center.z + ((corner & 4) != 0 ? half.z : -half.z));
        box.Encapsulate(toWorld.MultiplyPoint3x4(local));
    }
    return box;
}

bool BoxCollider::Raycast(const Ray& ray, float& distance) const {
    // The ray is taken into the collider's local space, where the box is
    // axis-aligned; a flat box (zero depth) is met where the ray crosses its
    // plane.
    Matrix4x4 toLocal = Transform()->WorldToLocalMatrix();
    Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    // A second point is transformed rather than the direction, so the translation cancels out and
    // the scale stays in. Under an object scale of 2 the local step is 0.5 long; normalising it
    // would break the distance below.
    Vector3 through = toLocal.MultiplyPoint3x4(ray.origin + ray.direction);
    Vector3 direction = through - origin;
    Vector3 minimum = m_center - m_size * 0.5f;
    Vector3 maximum = m_center + m_size * 0.5f;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    constexpr float kTolerance = 1e-4f;
    for (int32_t axis = 0; axis < 3; ++axis) {
        float start = origin[axis];
        float step = direction[axis];
        float low = minimum[axis];
        float high = maximum[axis];
        // A ray parallel to this pair of faces never crosses them, so it only has to start between
        // them. This also avoids dividing by almost zero.
        if (std::fabs(step) < 1e-9f) {
            if (start < low - kTolerance || start > high + kTolerance) return false;
            continue;
        }
        float t0 = (low - start) / step;
        float t1 = (high - start) / step;
        // A ray running towards the negative side meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The ray must be inside all three pairs of faces at once. The tolerance matters for a
        // flat box, whose entry and exit coincide and could swap through rounding.
        if (enter > leave + kTolerance) return false;
    }
    if (leave < 0.0f) return false;
    // A ray starting inside has a negative entry and reports 0.
    float local = std::max(enter, 0.0f);
    // `direction` is one world unit of the ray in local units, so the local
    // parameter is already a world distance.
    distance = local;
    return true;
}

float SphereCollider::WorldRadius() const {
    Vector3 scale = Transform()->LossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (1, -3, 2)
    // gives 1.5.
    return m_radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

Engine::Bounds SphereCollider::Bounds() const {
    float diameter = 2.0f * WorldRadius();
    return Engine::Bounds(Transform()->TransformPoint(m_center), Vector3(diameter, diameter, diameter));
}

bool SphereCollider::Raycast(const Ray& ray, float& distance) const {
    // |origin + t d - c|^2 = r^2 with a unit d: t^2 + 2 b t + c' = 0.
    Vector3 offset = ray.origin - Transform()->TransformPoint(m_center);
    float radius = WorldRadius();
    float b = Vector3::Dot(offset, ray.direction);
    float c = Vector3::Dot(offset, offset) - radius * radius;
    // With 2b as the middle term the twos cancel, leaving t = -b ± sqrt(b² - c). A sphere of
    // radius 2 centred 10 units ahead has b = -10 and c = 96, so the root is 2 and the nearer hit
    // is at 8.
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    float root = std::sqrt(discriminant);
    float t = -b - root;
    // Here the answer is the way out, where a box would report 0.
    if (t < 0.0f) t = -b + root;  // the origin is inside
    // Both crossings lie behind the origin.
    if (t < 0.0f) return false;
    distance = t;
    return true;
}

}  // namespace Engine
