/*
 * Checks the noise function by walking along a long slanted line and by probing special points.
 * The walk gathers the lowest and highest values and the largest jump between neighbours, and the
 * limits are judged at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/PerlinNoise.h"

namespace Engine {
namespace {

TEST(PerlinNoiseTests, IsDeterministicSmoothAndBetweenZeroAndOne) {
    // Both start at the opposite end of the range, so that the first samples replace them.
    float low = 1.0f;
    float high = 0.0f;
    float largestStep = 0.0f;
    float previous = PerlinNoise::Sample(-37.0f, 11.3f);
    for (int i = 1; i <= 20000; ++i) {
        // Worked out from the index and not by adding up steps, so rounding errors do not build
        // up.
        const float x = -37.0f + static_cast<float>(i) * 0.01f;
        const float y = 11.3f + static_cast<float>(i) * 0.003f;
        const float value = PerlinNoise::Sample(x, y);
        EXPECT_EQ(value, PerlinNoise::Sample(x, y));
        low = std::fmin(low, value);
        high = std::fmax(high, value);
        largestStep = std::fmax(largestStep, std::fabs(value - previous));
        previous = value;
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // It varies over its range, and in small steps for small moves.
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    EXPECT_LT(largestStep, 0.05f);
}

TEST(PerlinNoiseTests, IsOneHalfOnTheLatticeAndFiniteForAnyInput) {
    // Gradient noise is zero at whole coordinates, which lands in the middle of the range.
    EXPECT_FLOAT_EQ(PerlinNoise::Sample(0.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise::Sample(3.0f, -7.0f), 0.5f);
    // Swapping x and y must matter, or the pattern would be mirrored along the diagonal.
    EXPECT_NE(PerlinNoise::Sample(0.5f, 0.25f), PerlinNoise::Sample(0.25f, 0.5f));
    for (float x : {1e30f, -1e30f, NAN, INFINITY}) {
        const float value = PerlinNoise::Sample(x, 0.37f);
        // A NaN result fails both comparisons, so these two lines also prove that the value is a
        // number.
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

}  // namespace
}  // namespace Engine
