#pragma once
// Smooth 2D gradient noise: the same point always gives the same value, neighbouring points give
// neighbouring values, and values lie about 0 to 1 (0.5 on every whole-numbered point). The
// permutation table is fixed, so results do not depend on the run, the machine or a seed.
//
// Pure; any thread.

namespace Engine {

struct PerlinNoise {
    // The noise at (x, y), in [0, 1].
    static float Sample(float x, float y);
};

}  // namespace Engine
