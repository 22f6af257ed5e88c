/*
 * Reduces a capsule to the segment between the centres of its round ends and measures from there
 * to a point. ToTargetNormal builds on ToTarget, which builds on GetMidline.
 */
#include "bootstrap/commons/helpers/CapsuleColliderExtensions.h"

#include <algorithm>

#include "bootstrap/commons/helpers/Vector2Extensions.h"

namespace Brask::Tezra::Commons {

void CapsuleColliderExtensions::GetMidline(const CapsuleGeometry& capsule, Engine::Vector2& top,
                                           Engine::Vector2& bottom) {
    // A 2 x 6 capsule gives half = 2, so the ends lie 2 from the centre; one wider than tall gives
    // 0 and both ends fall on the centre.
    const float half = std::max(capsule.Size.y - capsule.Size.x, 0.0f) / 2.0f;
    top = capsule.BoundsCenter + capsule.Up * half;
    bottom = capsule.BoundsCenter - capsule.Up * half;
}

Engine::Vector2 CapsuleColliderExtensions::ToTarget(const CapsuleGeometry& capsule, Engine::Vector2 target) {
    Engine::Vector2 top;
    Engine::Vector2 bottom;
    GetMidline(capsule, top, bottom);
    return target - Vector2Extensions::NearestPointOnLine(target, bottom, top);
}

Engine::Vector2 CapsuleColliderExtensions::ToTargetNormal(const CapsuleGeometry& capsule, Engine::Vector2 target) {
    const Engine::Vector2 toTarget = ToTarget(capsule, target);
    const float length = toTarget.Magnitude();
    // A target on the midline has no direction, and dividing by a length near zero would blow up.
    if (length <= 0.00001f) return Engine::Vector2::Zero();
    return toTarget / length;
}

}  // namespace Brask::Tezra::Commons
