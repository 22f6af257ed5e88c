// Where the stand-in map lays its level pods: every pod of a chapter-sized saga on screen and
// clear of the others, so a tap on one reaches that one.
#include <gtest/gtest.h>

#include <cmath>

#include "saga/SagaMapStandIns.h"

namespace Brask::Tezra::Saga {
namespace {

TEST(StandInMapLayoutTests, ThePodsOfTheFirst45LevelsLieOnScreenAndApart) {
    // The pods are 160 x 80; the reference screen spans 1920 x 1080 around its centre.
    constexpr int kLevels = 45;
    for (int level = 1; level <= kLevels; ++level) {
        const Engine::Vector3 at = StandInPodPosition(level);
        EXPECT_LE(std::abs(at.x) + 80.0f, 960.0f) << level;
        EXPECT_LE(std::abs(at.y) + 40.0f, 540.0f) << level;
        for (int other = 1; other < level; ++other) {
            const Engine::Vector3 there = StandInPodPosition(other);
            EXPECT_TRUE(std::abs(at.x - there.x) >= 160.0f || std::abs(at.y - there.y) >= 80.0f)
                << level << " overlaps " << other;
        }
    }
    // The first five keep the middle column, level 1 at the bottom.
    EXPECT_EQ(StandInPodPosition(1).x, 0.0f);
    EXPECT_LT(StandInPodPosition(1).y, StandInPodPosition(5).y);
    EXPECT_EQ(StandInPodPosition(5).x, 0.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
