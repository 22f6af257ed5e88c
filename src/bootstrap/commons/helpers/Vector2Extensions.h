#pragma once

#include "engine/math/Vector.h"

namespace Brask::Tezra::Commons {

class Vector2Extensions {
public:
    Vector2Extensions() = delete;
    // The point of the segment nearest to `point`; a segment shorter than 0.00001 is the point
    // lineStart.
    static Engine::Vector2 NearestPointOnLine(Engine::Vector2 point, Engine::Vector2 lineStart,
                                              Engine::Vector2 lineEnd);
};

}  // namespace Brask::Tezra::Commons
