#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Reference draws for seed 42, computed apart from this code with the
// xorshift128 rule and the seeding recurrence.
TEST(RandomTests, SeededDrawsFollowTheReferenceSequence) {
    Random::InitState(42);
    std::vector<int32_t> whole;
    for (int i = 0; i < 6; ++i) whole.push_back(Random::Range(0, 100));
    EXPECT_EQ(whole, (std::vector<int32_t>{83, 62, 95, 47, 94, 32}));

    Random::InitState(42);
    const float expected[] = {0.000857710941f, 0.417754461f, 0.676343402f, 0.424701145f};
    for (float value : expected) EXPECT_FLOAT_EQ(Random::Value(), value);

    // A negative seed uses its two's-complement bits; the widest range keeps
    // every bit of the draw (110471304 is the first raw draw of seed -1).
    Random::InitState(-1);
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX), static_cast<int32_t>(110471304u - 2147483648u));
}

TEST(RandomTests, IntegerRangeBounds) {
    // Reversed bounds draw from (max, min]: seed 42 gives 10 - draw % 10.
    Random::InitState(42);
    std::vector<int32_t> reversed;
    for (int i = 0; i < 6; ++i) reversed.push_back(Random::Range(10, 0));
    EXPECT_EQ(reversed, (std::vector<int32_t>{7, 8, 5, 3, 6, 8}));

    // Equal bounds give the bound and leave the sequence where it was.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, 100), 83);

    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int32_t value = Random::Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        sawMin = sawMin || value == -3;
    }
    EXPECT_TRUE(sawMin);
}

TEST(RandomTests, FloatRangeStaysWithinEitherOrderOfBounds) {
    Random::InitState(1234);
    for (int i = 0; i < 2000; ++i) {
        const float forward = Random::Range(2.0f, 5.0f);
        ASSERT_GE(forward, 2.0f);
        ASSERT_LE(forward, 5.0f);
        const float backward = Random::Range(5.0f, 2.0f);
        ASSERT_GE(backward, 2.0f);
        ASSERT_LE(backward, 5.0f);
        ASSERT_TRUE(std::isfinite(Random::Range(-FLT_MAX, FLT_MAX)));
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

TEST(RandomTests, PointsInTheCircleAndOnTheSphere) {
    Random::InitState(99);
    int inInnerHalf = 0;
    int upperHemisphere = 0;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const Vector2 point = Random::InsideUnitCircle();
        ASSERT_LE(point.SqrMagnitude(), 1.0f + 1e-5f);
        if (point.SqrMagnitude() < 0.25f) ++inInnerHalf;
        const Vector3 surface = Random::OnUnitSphere();
        ASSERT_NEAR(surface.SqrMagnitude(), 1.0f, 1e-4f);
        if (surface.z > 0.0f) ++upperHemisphere;
    }
    // Spread by area: the disc of radius 0.5 holds a quarter of the points,
    // not half as an even radius would give.
    EXPECT_NEAR(inInnerHalf / double(draws), 0.25, 0.04);
    EXPECT_NEAR(upperHemisphere / double(draws), 0.5, 0.04);
}

}  // namespace
}  // namespace Engine
