/*
 * Pins how the whirl's controller counts spins, builds its ten slots and applies the daily reset,
 * and how the analytics sum up a visit. The controller tests edit a WhirlWorld's clock, saved
 * counts or configuration and then read a controller made over that shared state. Such a read is
 * not neutral: asking for the spins left can itself clear the counts and notify listeners, so the
 * order of the expectations matters. The analytics test needs no world and checks one logged
 * event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/currency/wheels/BlackPearlWhirlAnalytics.h"
#include "events/currency/wheels/BlackPearlWhirlController.h"
#include "events/currency/wheels/tests/BlackPearlWhirlTestSupport.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "rewards/core/IReward.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::Currency::Wheels {
namespace {

using WhirlTesting::At;
using WhirlTesting::WhirlWorld;
using WhirlRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using WhirlRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

std::vector<int32_t> BlackPearlWhirlControllerTestsAmounts(const std::vector<RewardWithTier>& slots) {
    std::vector<int32_t> amounts;
    for (const RewardWithTier& slot : slots) amounts.push_back(slot.Reward->Amount());
    return amounts;
}

// Both values are raw JSON rather than a typed reward and number, so a test can also write a row
// that cannot be read.
BlackPearlWhirlConfiguration::RewardRow BlackPearlWhirlControllerTestsRow(nlohmann::ordered_json type,
                                                                          nlohmann::ordered_json amount) {
    BlackPearlWhirlConfiguration::RewardRow row;
    row.insert_or_assign("RewardType", Runtime::Json::JsonValue(std::move(type)));
    row.insert_or_assign("Amount", Runtime::Json::JsonValue(std::move(amount)));
    return row;
}

// The same ten rows feed both wheels: the free spin pays them as configured, the paid wheel
// doubles them (10 becomes 20, 400 becomes 800). The controller decides by itself which count a
// spin goes to: the first is free, the next five are paid.
TEST(BlackPearlWhirlControllerTest, AFreshPlayerHasOneFreeThenFivePaidSpinsAndThePaidWheelPaysDouble) {
    WhirlWorld world;
    auto controller = world.MakeController();
    EXPECT_EQ(controller->FreeSpinsLeft(), 1);
    EXPECT_EQ(controller->PaidSpinsLeft(), 5);
    EXPECT_TRUE(controller->CanSpinWheel());
    EXPECT_EQ(BlackPearlWhirlControllerTestsAmounts(controller->GenerateRewards()),
              (std::vector<int32_t>{10, 10, 20, 20, 50, 50, 100, 100, 200, 400}));

    controller->IncreaseSpinCount();
    EXPECT_EQ(world.data->value->FreeSpinCount, 1);
    EXPECT_EQ(world.data->value->LastSpinTime, world.clock->now);
    EXPECT_EQ(controller->FreeSpinsLeft(), 0);
    // Drops the free wheel's factory calls, so the source check below sees the paid wheel's alone.
    world.rewards->factory->calls.clear();
    const std::vector<RewardWithTier> paid = controller->GenerateRewards();
    EXPECT_EQ(BlackPearlWhirlControllerTestsAmounts(paid),
              (std::vector<int32_t>{20, 20, 40, 40, 100, 100, 200, 200, 400, 800}));
    for (const RewardWithTier& slot : paid) {
        EXPECT_EQ(slot.Reward->RewardType(), WhirlRewardType::BlackPearl);
        EXPECT_EQ(slot.Tier, 1);
        EXPECT_FALSE(slot.IsJackpot);
        // The slot's data carries the doubled amount too. RecreateReward works from that data, so
        // the last slot gives 800 again and is not doubled to 1600.
        EXPECT_EQ(Rewards::Unbox<int32_t>(slot.RewardData.at("Amount")), slot.Reward->Amount());
    }
    for (const auto& call : world.rewards->factory->calls) EXPECT_EQ(call.source, WhirlRewardSource::BlackBox);
    // The configuration's rows are left as they were.
    EXPECT_EQ((*world.configuration->value.Rewards)[9].at("Amount").Get(), 400);

    // A recreated slot keeps its multiplied data, tier and flag, and comes from the wheel's source.
    world.rewards->factory->calls.clear();
    const RewardWithTier again = controller->RecreateReward(paid[9]);
    EXPECT_EQ(again.Reward->Amount(), 800);
    EXPECT_NE(again.Reward, paid[9].Reward);
    EXPECT_EQ(again.Tier, 1);
    ASSERT_EQ(world.rewards->factory->calls.size(), 1u);
    EXPECT_EQ(world.rewards->factory->calls[0].source, WhirlRewardSource::WheelOfFortune);

    for (int spin = 0; spin < 5; ++spin) controller->IncreaseSpinCount();
    EXPECT_EQ(world.data->value->FreeSpinCount, 1);
    EXPECT_EQ(world.data->value->PaidSpinCount, 5);
    EXPECT_FALSE(controller->CanSpinWheel());
}

// The reset is the first start hour strictly after the last spin. With 05:00, a spin at 04:30 on
// day 10 returns at 05:00 that day, while one at 05:00 sharp waits until day 11.
TEST(BlackPearlWhirlControllerTest, TheUsedSpinsReturnAtTheFirstStartHourAfterTheLastSpin) {
    struct Case {
        const char* startTime;
        Runtime::DateTime lastSpin;
        Runtime::DateTime reset;
    };
    // Only the hour of the start time counts: with 05:45, a spin at 05:30 waits for 05:00 the next
    // day. Text that is not a time falls back to 05:00, and 00:00 is a valid start hour, not a
    // missing one.
    const Case cases[] = {
        {"05:00", At(10, 4, 30), At(10, 5)}, {"05:00", At(10, 5), At(11, 5)},     {"05:00", At(10, 23, 59), At(11, 5)},
        {"05:45", At(10, 5, 30), At(11, 5)}, {"05:45", At(10, 4, 50), At(10, 5)}, {"not a time", At(10, 4), At(10, 5)},
        {"00:00", At(10, 0), At(11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startTime) + " " + c.lastSpin.ToString());
        WhirlWorld world;
        world.dailyChallenge->value.DailyChallengeStartTime = c.startTime;
        world.data->value->LastSpinTime = c.lastSpin;
        EXPECT_EQ(world.MakeController()->GetNextResetTime(), c.reset);
    }
}

// At the far end the next start hour would fall in the year 10000, which a DateTime cannot hold,
// so the reset stops at MaxValue and the used spin stays used. At the first instant the reset is
// 05:00 on the first day, long past, so the spin is back.
TEST(BlackPearlWhirlControllerTest, ASavedSpinTimeAtEitherEndOfTheCalendarIsReadWithoutFailing) {
    struct Case {
        const char* name;
        Runtime::DateTime lastSpin;
        Runtime::DateTime reset;
        int32_t freeSpinsLeft;
    };
    const Case cases[] = {
        {"first instant", Runtime::DateTime::MinValue(), Runtime::DateTime(1, 1, 1, 5, 0, 0), 1},
        {"last instant", Runtime::DateTime::MaxValue(), Runtime::DateTime::MaxValue(), 0},
        {"last day's start hour", Runtime::DateTime(9999, 12, 31, 5, 0, 0), Runtime::DateTime::MaxValue(), 0},
        {"last day before its start hour", Runtime::DateTime(9999, 12, 31, 4, 0, 0),
         Runtime::DateTime(9999, 12, 31, 5, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhirlWorld world;
        // One used free spin makes the reset visible: 1 left means the counts were cleared, 0
        // means they still stand.
        world.data->value->FreeSpinCount = 1;
        world.data->value->LastSpinTime = c.lastSpin;
        auto controller = world.MakeController();
        EXPECT_EQ(controller->GetNextResetTime(), c.reset);
        EXPECT_EQ(controller->FreeSpinsLeft(), c.freeSpinsLeft);
        EXPECT_NO_THROW(controller->GetTimeUntilNextFreeSpin());
    }
}

// The two spins at 04:30 are one free and one paid, and each raises the event. The reset is lazy:
// the first read of the spins left from 05:00 on clears the counts and raises the event a third
// time.
TEST(BlackPearlWhirlControllerTest, ReadingTheSpinsLeftAfterTheTurnOfTheDayResetsOnceAndKeepsTheLastSpinTime) {
    WhirlWorld world;
    auto controller = world.MakeController();
    int changes = 0;
    Runtime::Connection connection = controller->OnSpinCountChanged().Subscribe([&] { ++changes; });
    world.clock->now = At(10, 4, 30);
    controller->IncreaseSpinCount();
    controller->IncreaseSpinCount();
    EXPECT_EQ(changes, 2);

    world.clock->now = At(10, 4, 59);
    EXPECT_EQ(controller->PaidSpinsLeft(), 4);
    EXPECT_EQ(controller->GetTimeUntilNextFreeSpin(), Runtime::TimeSpan::FromMinutes(1));
    EXPECT_EQ(changes, 2);

    world.clock->now = At(10, 5);
    // Still 2 after the turn of the day, as this reads the counts as stored. It has to come before
    // FreeSpinsLeft, which clears them.
    EXPECT_EQ(controller->TotalSpinsUsed(), 2);
    EXPECT_EQ(controller->FreeSpinsLeft(), 1);
    EXPECT_EQ(changes, 3);
    // The counts are already cleared, so a second read raises nothing, although the last spin time
    // is still the old one.
    EXPECT_EQ(controller->PaidSpinsLeft(), 5);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(world.data->value->LastSpinTime, At(10, 4, 30));

    // A player who never spun has nothing to reset, however old the time is.
    WhirlWorld fresh;
    auto idle = fresh.MakeController();
    int idleChanges = 0;
    Runtime::Connection idleConnection = idle->OnSpinCountChanged().Subscribe([&] { ++idleChanges; });
    EXPECT_EQ(idle->FreeSpinsLeft(), 1);
    EXPECT_EQ(idleChanges, 0);
}

// Both controllers work on the same saved data, but the event belongs to the instance. Whatever
// must follow the counts live has to listen to the very controller that spins; a fresh read
// through the other one does show the spin.
TEST(BlackPearlWhirlControllerTest, EachInstanceTellsOnlyItsOwnListenersWhileSharingTheCounts) {
    WhirlWorld world;
    auto first = world.MakeController();
    auto second = world.MakeController();
    int firstChanges = 0;
    int secondChanges = 0;
    Runtime::Connection a = first->OnSpinCountChanged().Subscribe([&] { ++firstChanges; });
    Runtime::Connection b = second->OnSpinCountChanged().Subscribe([&] { ++secondChanges; });
    first->IncreaseSpinCount();
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 0);
    EXPECT_EQ(second->FreeSpinsLeft(), 0);
}

TEST(BlackPearlWhirlControllerTest, PaidAmountsAreTheSinglePrecisionProductRoundedHalfToEven) {
    struct Case {
        float multiplier;
        int32_t amount;
        int32_t expected;
    };
    const Case cases[] = {{1.5f, 5, 8}, {1.5f, 7, 10}, {2.5f, 1, 2}, {2.5f, 3, 8}, {1.1f, 10, 11}, {0.5f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.amount));
        WhirlWorld world;
        world.configuration->value.PaidSpinRewardMultiplier = c.multiplier;
        world.configuration->value.Rewards = std::vector<BlackPearlWhirlConfiguration::RewardRow>(
            10, BlackPearlWhirlControllerTestsRow("BlackPearl", c.amount));
        // A used free spin, dated now so that no reset is due, selects the paid wheel; on the free
        // wheel the multiplier would not apply.
        world.data->value->FreeSpinCount = 1;
        world.data->value->LastSpinTime = world.clock->now;
        EXPECT_EQ(world.MakeController()->GenerateRewards()[0].Reward->Amount(), c.expected);
    }
}

// The count must be exactly ten: nine rows, eleven rows and a missing list are refused with the
// same message, and a single unreadable row among ten fails the whole wheel.
TEST(BlackPearlWhirlControllerTest, AWheelWithoutTenReadableRowsIsNotBuilt) {
    auto rows = [](size_t count) {
        return std::vector<BlackPearlWhirlConfiguration::RewardRow>(
            count, BlackPearlWhirlControllerTestsRow("BlackPearl", 10));
    };
    for (auto [label, value] :
         {std::pair{"nine", std::optional(rows(9))}, std::pair{"eleven", std::optional(rows(11))},
          std::pair{"none", std::optional<std::vector<BlackPearlWhirlConfiguration::RewardRow>>()}}) {
        SCOPED_TRACE(label);
        WhirlWorld world;
        world.configuration->value.Rewards = value;
        try {
            world.MakeController()->GenerateRewards();
            ADD_FAILURE() << "built a wheel";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), BlackPearlWhirlController::InvalidRewardsMessage);
        }
    }
    // An unknown reward type, an amount given as text, and 2 to the power of 32, which does not
    // fit an int32_t and would turn into 0 if it were cut to 32 bits.
    const std::pair<nlohmann::ordered_json, nlohmann::ordered_json> badRows[] = {
        {"NoSuchReward", 10}, {"BlackPearl", "10"}, {"BlackPearl", 4294967296LL}};
    for (const auto& [type, amount] : badRows) {
        SCOPED_TRACE(type.dump() + " " + amount.dump());
        WhirlWorld world;
        (*world.configuration->value.Rewards)[3] = BlackPearlWhirlControllerTestsRow(type, amount);
        EXPECT_THROW(world.MakeController()->GenerateRewards(), Runtime::Exception);
    }
}

class BlackPearlWhirlControllerTestsLogger final : public Analytics::IAnalyticsLogger {
public:
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
};

// Stamps a fixed value, so the test can tell that the session data was added to the event.
class BlackPearlWhirlControllerTestsSession final : public Analytics::ISessionAnalytics {
public:
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Set("session", "7"); }
    int SessionCount() const override { return 7; }
};

// Opening again without a close starts the sums afresh and logs nothing, so the 999 pearls of the
// first visit appear nowhere. The second visit has 3 spins, 2 of them paid (flag false), and 20 +
// 40 + 100 = 160 pearls, hence 3;2;160.
TEST(BlackPearlWhirlAnalyticsTest, AVisitIsOneEventWithItsOwnSpinsAndThePearlsWon) {
    auto logger = std::make_shared<BlackPearlWhirlControllerTestsLogger>();
    BlackPearlWhirlAnalytics analytics(logger, std::make_shared<BlackPearlWhirlControllerTestsSession>(), nullptr);
    auto pearls = [](int32_t amount) {
        return std::make_shared<Rewards::BaseReward>(WhirlRewardType::BlackPearl, amount, "n", "d", "a");
    };
    analytics.PopupOpened(BlackPearlWhirlEntryPoint::GetPearls);
    analytics.SpinCompleted(false, pearls(999));
    analytics.SpinCompleted(false,
                            std::make_shared<Rewards::BaseReward>(WhirlRewardType::HardCurrency, 50, "n", "d", "a"));
    analytics.PopupOpened(BlackPearlWhirlEntryPoint::HatShop);
    analytics.SpinCompleted(true, pearls(20));
    analytics.SpinCompleted(false, pearls(40));
    analytics.SpinCompleted(false, pearls(100));
    analytics.PopupClosed();

    ASSERT_EQ(logger->events.size(), 1u);
    EXPECT_EQ(logger->events[0].first, "wheel_spins");
    const Analytics::AnalyticsFields& fields = logger->events[0].second;
    EXPECT_EQ(fields.at("context"), "BlackPearlWhirl");
    EXPECT_EQ(fields.at("entry_point"), "HatShop");
    EXPECT_EQ(fields.at("details"), "3;2;160");
    EXPECT_EQ(fields.at("session"), "7");
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Wheels
