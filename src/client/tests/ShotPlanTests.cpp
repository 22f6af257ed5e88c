/*
 * Checks how a shot plan text becomes a list of shots: commas part the shots, colons part angle,
 * pull and an optional tap time. The accepting tests fix the order and the inclusive ends of the
 * ranges; the refusing ones fix both the exception type and the words of its message.
 * ParseShotPlan keeps nothing the tests rely on between calls, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ShotPlan.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Play {
namespace {

TEST(ShotPlanTests, ReadsEveryShotInOrder) {
    EXPECT_EQ(ParseShotPlan("45:1"), (std::vector<Shot>{{45.0, 1.0}}));
    EXPECT_EQ(ParseShotPlan("-90:0,90:1,12.5:0.25,0:1e-1"),
              (std::vector<Shot>{{-90.0, 0.0}, {90.0, 1.0}, {12.5, 0.25}, {0.0, 0.1}}));
}

// The third field is the tap after the launch; a shot without one has none.
TEST(ShotPlanTests, ReadsTheOptionalTapTime) {
    // The tap of 60 is the upper end and is still accepted, while the table of bad plans refuses
    // 60.5 and 0.
    const std::vector<Shot> shots = ParseShotPlan("30:1:1.25,45:0.5,10:1:60");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0], (Shot{30.0, 1.0, 1.25}));
    EXPECT_FALSE(shots[1].TapSeconds.has_value());
    EXPECT_EQ(shots[2].TapSeconds, 60.0);
}

TEST(ShotPlanTests, TheDefaultPlanReads) { EXPECT_FALSE(ParseShotPlan(DefaultShotPlan()).empty()); }

// Each bad plan is refused with a message that names the fault (and the shot, where there is one).
TEST(ShotPlanTests, RefusesAMalformedPlanNamingTheFault) {
    struct Case {
        const char* plan;
        // Only a part of the message, looked up with find, so the rest of the wording may change
        // without breaking the case.
        const char* named;
    };
    const Case cases[] = {
        {"", "the plan is empty"},
        {"45:1,", "shot 2 ('') is empty"},
        {",45:1", "shot 1 ('') is empty"},
        {"45", "shot 1 ('45') has no ':'"},
        {"45:1,30", "shot 2 ('30') has no ':'"},
        {":1", "has no number as its angle"},
        {"45:", "has no number as its pull"},
        {"4 5:1", "has no number as its angle"},
        {"45:1x", "has no number as its pull"},
        {"0x10:1", "has no number as its angle"},
        {"nan:1", "has no number as its angle"},
        {"45:inf", "has no number as its pull"},
        {"1e999:1", "has no number as its angle"},
        {"45:1:", "has no number as its tap"},
        {"45:1:2:3", "has no number as its tap"},
        {"45::2", "has no number as its pull"},
        {"45:1:0", "tap out of range"},
        {"45:1:-1", "tap out of range"},
        {"45:1:60.5", "tap out of range"},
        {"91:1", "angle out of range"},
        {"-90.5:1", "angle out of range"},
        {"45:1.01", "pull out of range"},
        {"45:-0.1", "pull out of range"},
    };
    for (const Case& c : cases) {
        try {
            (void)ParseShotPlan(c.plan);
            // Reached only when no exception came; the loop then goes on, so one run reports each
            // wrongly accepted plan.
            ADD_FAILURE() << "accepted '" << c.plan << "'";
        } catch (const Runtime::ArgumentException& e) {
            EXPECT_NE(e.Message().find(c.named), std::string::npos) << c.plan << ": " << e.Message();
        }
    }
}

TEST(ShotPlanTests, RefusesAPlanTooLongToBeMeant) {
    std::string plan = "45:1";
    // Gives 1001 well-formed shots in 5004 characters, so length alone is the reason for the
    // refusal.
    for (int i = 0; i < 1000; ++i) plan += ",45:1";
    EXPECT_THROW((void)ParseShotPlan(plan), Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::Play
