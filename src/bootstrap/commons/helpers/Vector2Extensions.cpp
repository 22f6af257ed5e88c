/*
 * Projects a point onto a segment and clamps the result to the segment's ends.
 */
#include "bootstrap/commons/helpers/Vector2Extensions.h"

#include <algorithm>

namespace Brask::Tezra::Commons {

Engine::Vector2 Vector2Extensions::NearestPointOnLine(Engine::Vector2 point, Engine::Vector2 lineStart,
                                                      Engine::Vector2 lineEnd) {
    const Engine::Vector2 segment = lineEnd - lineStart;
    const float length = segment.Magnitude();
    if (length < 0.00001f) return lineStart;
    const Engine::Vector2 direction = segment / length;
    // Distance from lineStart along the segment: from (0, 0) to (10, 0), the point (14, 3) gives
    // 14, clamped to 10.
    const float along = std::clamp(Engine::Vector2::Dot(point - lineStart, direction), 0.0f, length);
    return lineStart + direction * along;
}

}  // namespace Brask::Tezra::Commons
