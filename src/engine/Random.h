#pragma once
// The engine's shared random source: one xorshift128 generator for the whole
// game. After InitState(seed) it draws the same sequence on every run and
// every device; before any InitState it starts from an unpredictable seed.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

class Random {
public:
    // Seeds the generator: the first state word is the seed, and each next
    // word is the previous one times 1812433253 plus 1 (32-bit, wrapping).
    static void InitState(int32_t seed);

    // A whole number in [minInclusive, maxExclusive). When the bounds are
    // reversed the draw is in (maxExclusive, minInclusive]; equal bounds give
    // that bound without drawing.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A number between the bounds, both included, in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both ends included.
    static float Value();
    // A point inside the circle of radius 1, evenly spread over its area.
    static Vector2 InsideUnitCircle();
    // A point on the sphere of radius 1, evenly spread over its surface.
    static Vector3 OnUnitSphere();
};

}  // namespace Engine
