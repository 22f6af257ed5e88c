// The calculations that client and server must agree on.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "server/model/calculators/Calculators.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Calculators;
using Brask::Tezra::GameServer::Common::Models::Clans::ClanBattleOutcome;
using Brask::Tezra::GameServer::Common::Models::Clans::ClanLeague;

// Feeds the calculators small literal inputs and compares the results with amounts that can be
// worked out by hand, so a change in rounding, clamping or error handling shows up as a different
// number. The flockpower calculator is given its slingshot calculator at construction, and the
// tests check both a ready slingshot level and one derived from sets and upgrades. The rating and
// chest calculators are called without an object. The tests share no state and can run in any
// order.
TEST(FlockpowerCalculator, KeepsTheEightHighestLevels) {
    const FlockpowerCalculator calculator(std::make_shared<SlingshotLevelCalculator>());
    const std::vector<int32_t> none;
    const std::vector<int32_t> nine{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The level 1 is dropped, 2 to 9 add up to 44, and slingshot level 2 counts once per kept
    // level: 44 + 8 * 2 = 60.
    EXPECT_EQ(calculator.CalculateBaseFlockpower(&nine, &none, 2), 60);
    const std::vector<int32_t> normal{5, 5, 5};
    const std::vector<int32_t> guests{7, 7};
    // Normal and guest levels go into one sum: 15 + 14 = 29.
    EXPECT_EQ(calculator.CalculateBaseFlockpower(&normal, &guests, 0), 29);
    const std::vector<std::string> sets{"a", "b"};
    const std::vector<int32_t> upgrades{1, 3};
    EXPECT_EQ(SlingshotLevelCalculator().Calculate(&sets, &upgrades), 6);
    // Five levels are in the sum, so the slingshot level 6 is added five times, giving 59.
    EXPECT_EQ(calculator.CalculateBaseFlockpower(&normal, &guests, &sets, &upgrades), 29 + 5 * 6);
    EXPECT_THROW(calculator.CalculateBaseFlockpower(nullptr, &guests, 0), Runtime::ArgumentNullException);
    EXPECT_THROW(calculator.CalculateBaseFlockpower(&normal, nullptr, 0), Runtime::ArgumentNullException);
    EXPECT_THROW(SlingshotLevelCalculator().Calculate(nullptr, &upgrades), Runtime::ArgumentNullException);
}

TEST(ClanRatingCalculator, EloUpdateScaledByTheLeague) {
    ClanLeague league;
    league.Constant = 400;
    league.KFactor = 32;
    league.WinMultiplier = 1.5f;
    struct Case {
        int32_t Rating;
        int32_t Opponent;
        ClanBattleOutcome Outcome;
        int32_t Expected;
    };
    // Equal ratings expect 0.5. A win gives 32 * 0.5 * 1.5 = 24 points, while a loss costs a plain
    // 16, so the multiplier applies to wins alone. The last case would reach 10 - 16 = -6 and
    // stops at 0.
    for (const Case& c : std::vector<Case>{{1000, 1000, ClanBattleOutcome::Win, 1024},
                                           {1000, 1000, ClanBattleOutcome::Loss, 984},
                                           {1000, 1000, ClanBattleOutcome::Draw, 1000},
                                           {10, 10, ClanBattleOutcome::Loss, 0}}) {
        EXPECT_EQ(ClanRatingCalculator::Calculate(c.Rating, c.Opponent, c.Outcome, league), c.Expected)
            << c.Rating << " " << static_cast<int>(c.Outcome);
    }
    EXPECT_DOUBLE_EQ(ClanRatingCalculator::CalculateExpectedOutcome(1000, 1000, 400), 0.5);
    // Halves round away from zero (1000.5 to 1001, not to the even 1000).
    league.WinMultiplier = 1.0f;
    league.KFactor = 1;
    EXPECT_EQ(ClanRatingCalculator::Calculate(1000, 1000, ClanBattleOutcome::Win, league), 1001);
    EXPECT_EQ(ClanRatingCalculator::Calculate(1000, 1000, ClanBattleOutcome::Loss, league), 1000);  // 999.5
    EXPECT_THROW(ClanRatingCalculator::Calculate(1000, 1000, static_cast<ClanBattleOutcome>(7), league),
                 Runtime::ArgumentOutOfRangeException);
}

TEST(SeasonEndChestRewardCalculator, TruncatesThenScalesAndChecksOverflow) {
    EXPECT_EQ(SeasonEndChestRewardCalculator::CalculateRewardAmount(250, 100, 1.5), 3);
    EXPECT_EQ(SeasonEndChestRewardCalculator::CalculateRewardAmount(250, 0, 1.5), 0);
    EXPECT_EQ(SeasonEndChestRewardCalculator::CalculateRewardAmount(-250, 100, 1.5), 0);
    // Shows the order of steps: 199 / 100 is cut to 1, then 1 * 2.9 is cut to 2. Scaling the uncut
    // 1.99 would give 5.
    EXPECT_EQ(SeasonEndChestRewardCalculator::CalculateRewardAmount(199, 100, 2.9), 2);
    // The product 4,000,000,000 does not fit in int32_t, and the calculator throws instead of
    // wrapping.
    EXPECT_THROW(SeasonEndChestRewardCalculator::CalculateRewardAmount(2'000'000'000, 1, 2.0),
                 Runtime::OverflowException);
    // The quotient of the smallest delta by -1 is 2^31, not a wrapped negative.
    constexpr int32_t smallest = std::numeric_limits<int32_t>::min();
    // 2^31 * 0.25 fits again, so the range is checked on the scaled result and not on the
    // quotient. With factor 1.0 the result is one above the int32_t maximum.
    EXPECT_EQ(SeasonEndChestRewardCalculator::CalculateRewardAmount(smallest, -1, 0.25), 536'870'912);
    EXPECT_THROW(SeasonEndChestRewardCalculator::CalculateRewardAmount(smallest, -1, 1.0), Runtime::OverflowException);
}

}  // namespace
