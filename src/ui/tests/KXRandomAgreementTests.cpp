#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/level/RunSeeds.h"
#include "runtime/Exception.h"
#include "ui/widgets/PlayerNames.h"

namespace {

using Brask::Tezra::UI::Widgets::KXRandom;
using LevelRandom = Brask::Tezra::Level::KXRandom;

enum class Draw { Next, NextBound, NextRange, NextFloat, NextDouble };
struct Step {
    Draw draw;
    int32_t a = 0;
    int32_t b = 0;
};

// Every draw the game's callers make, with bounds that draw nothing (0, 1) between drawing ones,
// so a generator that consumes output where it should not falls out of step.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {Draw::Next},
        {Draw::NextBound, 0},
        {Draw::NextBound, 1},
        {Draw::NextBound, 2},
        {Draw::NextBound, 7},
        {Draw::NextBound, 1000},
        {Draw::NextRange, -5, 5},
        {Draw::NextRange, 3, 4},
        {Draw::NextRange, 0, std::numeric_limits<int32_t>::max()},
        {Draw::NextRange, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
        {Draw::NextRange, -1000, 0},
        {Draw::NextFloat},
        {Draw::NextDouble},
        {Draw::Next},
        {Draw::NextBound, std::numeric_limits<int32_t>::max()},
    };
    return steps;
}

template <class R>
std::vector<double> Sequence(int32_t seed, int rounds) {
    R random(seed);
    std::vector<double> out;
    for (int i = 0; i < rounds; ++i) {
        for (const Step& s : Steps()) {
            switch (s.draw) {
                case Draw::Next: out.push_back(random.Next()); break;
                case Draw::NextBound: out.push_back(random.Next(s.a)); break;
                case Draw::NextRange: out.push_back(random.Next(s.a, s.b)); break;
                case Draw::NextFloat: out.push_back(random.NextFloat()); break;
                case Draw::NextDouble: out.push_back(random.NextDouble()); break;
            }
        }
    }
    return out;
}

TEST(KXRandomAgreementTest, BothGeneratorsGiveTheSameDraws) {
    // Enough rounds to pass several regenerations of the 624-word state.
    constexpr int kRounds = 200;
    for (int32_t seed : {0, 1, 42, 5489, -1, 123456789, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max()}) {
        const std::vector<double> ui = Sequence<KXRandom>(seed, kRounds);
        const std::vector<double> level = Sequence<LevelRandom>(seed, kRounds);
        ASSERT_EQ(ui.size(), level.size());
        for (size_t i = 0; i < ui.size(); ++i) {
            ASSERT_EQ(ui[i], level[i]) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(KXRandomAgreementTest, BothRefuseTheSameBounds) {
    KXRandom ui(7);
    LevelRandom level(7);
    EXPECT_THROW(ui.Next(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(level.Next(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(ui.Next(4, 4), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(level.Next(4, 4), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(ui.Next(5, -5), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(level.Next(5, -5), Runtime::ArgumentOutOfRangeException);
    // The refusals drew nothing: both are still at their first sample.
    EXPECT_EQ(ui.NextDouble(), level.NextDouble());
}

}  // namespace
