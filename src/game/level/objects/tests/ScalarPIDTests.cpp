#include <gtest/gtest.h>

#include <vector>

#include "game/level/objects/ScalarPID.h"

namespace Brask::Tezra::Run {
namespace {

TEST(ScalarPIDTest, SumsTheProportionalAndTheUndividedDerivative) {
    ScalarPID pid;
    pid.SetP(2.0f);
    pid.SetD(1.0f);
    EXPECT_FLOAT_EQ(pid.Step(1.0f, 0.0f, 0.02f), 3.0f);
    EXPECT_FLOAT_EQ(pid.Step(3.0f, 0.0f, 0.02f), 8.0f);
    EXPECT_FLOAT_EQ(pid.ValueD(), 2.0f);
    // The target's change adds to the derivative.
    EXPECT_FLOAT_EQ(pid.Step(3.0f, 0.5f, 0.02f), 6.5f);
}

TEST(ScalarPIDTest, TheIntegralIsClampedAndDamped) {
    ScalarPID clamped;
    clamped.SetI(1.0f);
    std::vector<float> integrals;
    for (int i = 0; i < 3; ++i) {
        clamped.Step(60.0f, 0.0f, 1.0f);
        integrals.push_back(clamped.ValueI());
    }
    EXPECT_EQ(integrals, (std::vector<float>{60.0f, 100.0f, 100.0f}));
    clamped.Step(-300.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(clamped.ValueI(), -100.0f);

    ScalarPID damped;
    damped.SetI(1.0f);
    damped.SetDampingI(0.5f);
    damped.Step(10.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(damped.ValueI(), 5.0f);
    damped.SetDampingI(1.0f);
    damped.Step(10.0f, 0.0f, 1.0f);
    damped.Step(-40.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(damped.ValueI(), 5.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Run
