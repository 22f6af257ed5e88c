#pragma once
// Geometry of a 2D capsule collider: the segment between the centres of its two round ends, and the
// way from it to a target. The capsule is described by what its collider reports.

#include "engine/math/Vector.h"

namespace Brask::Tezra::Commons {

struct CapsuleGeometry {
    // The collider's size: width across, height along the object's up direction.
    Engine::Vector2 Size;
    // The centre of the collider's bounds, in world space.
    Engine::Vector2 BoundsCenter;
    // The object's up direction, of length 1.
    Engine::Vector2 Up = Engine::Vector2::Up();
};

class CapsuleColliderExtensions {
public:
    CapsuleColliderExtensions() = delete;
    // The ends of the midline: the bounds centre ± half of (height − width, at least 0) along up.
    static void GetMidline(const CapsuleGeometry& capsule, Engine::Vector2& top, Engine::Vector2& bottom);
    // From the nearest point of the midline to the target.
    static Engine::Vector2 ToTarget(const CapsuleGeometry& capsule, Engine::Vector2 target);
    // ToTarget of length 1; zero when it is 0.00001 long or less.
    static Engine::Vector2 ToTargetNormal(const CapsuleGeometry& capsule, Engine::Vector2 target);
};

}  // namespace Brask::Tezra::Commons
