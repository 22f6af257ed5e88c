/*
 * Pins the random generator to known sequences and checks the limits of its ranges. Fixed seeds
 * make each expected number exact, so a change in how many draws a method takes, or in their
 * order, shows up as a wrong value.
 */
#include "bootstrap/commons/system/MersenneTwister.h"
#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Commons::System {
namespace {

TEST(MersenneTwisterTest, DrawsMatchTheReferenceGeneratorBitForBit) {
    MersenneTwister reference(5489);
    EXPECT_EQ(reference.NextUInt32(), 3499211612u);
    // The 10000th draw crosses sixteen regenerations of the state.
    for (int i = 1; i < 9999; ++i) reference.NextUInt32();
    // One draw above and 9998 in the loop make 9999, so this is the 10000th.
    EXPECT_EQ(reference.NextUInt32(), 4123659995u);

    // A negative seed is its 32-bit pattern.
    MersenneTwister minusOne(-1);
    MersenneTwister pattern(static_cast<int32_t>(4294967295u));
    EXPECT_EQ(minusOne.NextUInt32(), 419326371u);
    EXPECT_EQ(pattern.NextUInt32(), 419326371u);
}

TEST(MersenneTwisterTest, IntegersScaleTheFiftyThreeBitDouble) {
    // Next(max) = truncate(r53 * 2^-53 * max), r53 taking two draws in order.
    MersenneTwister a(42);
    EXPECT_EQ(a.Next(), 804318780);
    EXPECT_EQ(a.Next(), 2041643425);
    EXPECT_EQ(a.Next(), 1571945019);
    MersenneTwister b(42);
    std::vector<int32_t> tens;
    // The first fraction for seed 42 is about 0.3745, as 804318780 / 2147483647 shows. Times 10 it
    // is 3.745, which truncates to 3.
    for (int i = 0; i < 5; ++i) tens.push_back(b.Next(10));
    EXPECT_EQ(tens, (std::vector<int32_t>{3, 9, 7, 5, 1}));
    MersenneTwister c(42);
    // The same fraction scales the width of 10 and is added to the lower bound: 20 + 3.745
    // truncates to 23.
    EXPECT_EQ(c.Next(20, 30), 23);

    std::vector<uint8_t> bytes(4);
    MersenneTwister d(7);
    d.NextBytes(bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{19, 199, 112, 185}));

    // The wide range does not wrap.
    MersenneTwister e(3);
    for (int i = 0; i < 100; ++i) {
        // The width here is 4294967295, which does not fit a signed 32-bit integer.
        const int32_t v = e.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(MersenneTwisterTest, EdgesOfTheRangesAndEqualSeeds) {
    MersenneTwister g(1);
    MersenneTwister twin(1);
    EXPECT_EQ(g.Next(0), 0);
    EXPECT_EQ(g.Next(1), 0);
    // Neither drew: the sequences still agree.
    EXPECT_EQ(g.NextDouble(), twin.NextDouble());
    EXPECT_THROW(g.Next(-1), Runtime::ArgumentOutOfRangeException);
    // The upper bound is exclusive, so equal bounds leave nothing to return and are rejected.
    EXPECT_THROW(g.Next(5, 5), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(g.Next(6, 5), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(g.NextUInt32(5u, 5u), Runtime::ArgumentOutOfRangeException);
    for (int i = 0; i < 1000; ++i) {
        const double d = g.NextDouble(true);
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 1.0);
        const double p = g.NextDoublePositive();
        EXPECT_GT(p, 0.0);
        EXPECT_LT(p, 1.0);
        // The unsigned draws may return their upper bound, unlike the signed ones.
        EXPECT_LE(g.NextUInt32(10u), 10u);
        const uint32_t ranged = g.NextUInt32(3u, 9u);
        EXPECT_GE(ranged, 3u);
        EXPECT_LE(ranged, 9u);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Commons::System
