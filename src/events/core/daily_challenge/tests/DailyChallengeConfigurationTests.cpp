/*
 * Pins down the daily challenge settings, the merging of saved streak data and the challenge-day
 * arithmetic. Reward lookups turn a stage number into a list of reward records, and many of the
 * expected amounts are built-in defaults, so a change to those defaults has to be made here too.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/core/daily_challenge/DailyUtil.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

TEST(DailyChallengeConfiguration, StartTimeParsesOnceAndFallsBackToFiveHours) {
    DailyChallengeConfiguration config;
    config.DailyChallengeStartTime = "06:30";
    // 06:30 is 6 * 60 + 30 = 390 minutes. This call fixes the result for the object, so the string
    // has to be set before it.
    EXPECT_EQ(config.ParsedDailyChallengeStartTime(), TimeSpan::FromMinutes(390));
    config.DailyChallengeStartTime = "02:00";
    EXPECT_EQ(config.ParsedDailyChallengeStartTime(), TimeSpan::FromMinutes(390)) << "the first parse sticks";

    DailyChallengeConfiguration unparsable;
    unparsable.DailyChallengeStartTime = "half past six";
    EXPECT_EQ(unparsable.ParsedDailyChallengeStartTime(), TimeSpan::FromHours(5));
}

TEST(DailyChallengeConfiguration, StageRewardsFallBackToTheHighestDefinedStage) {
    DailyChallengeConfiguration config;
    // Stage 0 gives an empty list, whereas a positive stage below the lowest defined one throws,
    // as the end of this test shows.
    EXPECT_TRUE(config.Configs.Daily.GetRewardsForStage(0).empty());

    auto stage3 = config.Configs.Daily.GetRewardsForStage(3);
    ASSERT_EQ(stage3.size(), 5u);
    EXPECT_EQ(stage3[0].at("RewardType").Get(), "Feathers");
    EXPECT_EQ(stage3[0].at("Amount").Get(), 800);
    EXPECT_EQ(stage3[0].at("FeatherProviderMode").Get(), "BirdOfTheDay");
    EXPECT_EQ(stage3[2].at("Identifier").Get(), "MagicDuck");
    EXPECT_EQ(stage3[4].at("RewardType").Get(), "BlackPearl");
    EXPECT_EQ(config.Configs.Daily.GetRewardsForStage(1).size(), 4u) << "stage 1 has no extra card";

    auto stage12 = config.Configs.Daily.GetRewardsForStage(12);
    ASSERT_EQ(stage12.size(), 5u);
    EXPECT_EQ(stage12[0].at("Amount").Get(), 2500);

    for (int32_t stage : {1, 2, 9}) {
        auto pro = config.Configs.DailyPro.GetRewardsForStage(stage);
        ASSERT_EQ(pro.size(), 5u) << stage;
        EXPECT_EQ(pro[0].at("RewardType").Get(), "RainbowFeathers");
        EXPECT_EQ(pro[2].at("Source").Get(), "GruntharPanic");
    }
    EXPECT_EQ(config.Configs.DailyPro.InitialStage, 1);

    // With Stage_4 as the sole entry, stage 6 falls back down to it, while stage 3 has nothing at
    // or below it and throws.
    DailyChallengeConfig gaps;
    gaps.Rewards.clear();
    gaps.Rewards.insert_or_assign("Stage_4", config.Configs.Daily.GetRewardsForStage(4));
    EXPECT_EQ(gaps.GetRewardsForStage(6).size(), 5u);
    EXPECT_THROW(gaps.GetRewardsForStage(3), Runtime::Exception);
}

TEST(DailyChallengeConfiguration, TutorialStagesAreLookedUpExactly) {
    // Binding the reference to a member of the temporary keeps the whole configuration alive to
    // the end of the test.
    const DailyChallengeConfig& tutorial = DailyChallengeConfiguration{}.Configs.Tutorial;
    auto stage4 = tutorial.GetRewardsForStage(4);
    ASSERT_EQ(stage4.size(), 1u);
    EXPECT_EQ(stage4[0].at("RewardType").Get(), "BlackPearl");
    EXPECT_EQ(stage4[0].at("Amount").Get(), 22222);
    try {
        tutorial.GetRewardsForStage(2);
        FAIL() << "stage 2 has no tutorial rewards";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Rewards not defined for stage 2"), std::string::npos);
    }
}

TEST(DailyChallengeConfiguration, ServerDocumentOverridesDefaults) {
    auto config = Runtime::Json::Deserialize<DailyChallengeConfiguration>(
        R"({"DailyChallengeStartTime":"04:00","MaxDailyChallengeEnergy":7,
            "Configs":{"DailyPro":{"InitialStage":3,"Rewards":{"Stage_2":[{"RewardType":"Feathers","Amount":9}]}}}})");
    EXPECT_EQ(config.ParsedDailyChallengeStartTime(), TimeSpan::FromHours(4));
    EXPECT_EQ(config.MaxDailyChallengeEnergy, 7);
    EXPECT_EQ(config.Configs.DailyPro.InitialStage, 3);
    // Stage_2 is the one pro stage in the JSON, so stage 5 resolves to it and gives 9.
    EXPECT_EQ(config.Configs.DailyPro.GetRewardsForStage(5)[0].at("Amount").Get(), 9);
    EXPECT_EQ(config.DCLevel02ContinueCost, (std::vector<int32_t>{60, 180, 360, 720, 1440}));
}

// Resolve compares CurrentStreakIndex for each streak. In the daily streak the remote 5 beats the
// local 2, so the current and last known indices become 5 and 4, while the highest index and the
// total stay at the local 6 and 3, although the remote holds 9 for both. In the other streak 5
// meets 5, and the local last known index 1 stays.
TEST(DailyChallengeData, ResolveTakesTheHigherCurrentStreakAndKeepsUnknownKeys) {
    auto local = std::make_shared<DailyChallengeData>(Runtime::Json::Deserialize<DailyChallengeData>(
        R"({"DailyChallengeStreakData":{"CurrentStreakIndex":2,"HighestStreakIndex":6,"TotalStreaksCompleted":3},
            "GruntharPanicStreakData":{"CurrentStreakIndex":5,"LastKnownStreakIndex":1},"FromNewerClient":7})"));
    auto remote = std::make_shared<DailyChallengeData>();
    remote->DailyChallengeStreakData = {5, 4, 9, 9};
    remote->GruntharPanicStreakData = {5, 4, 9, 9};
    remote->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(R"({"RemoteOnly":1})"));

    auto resolved = std::dynamic_pointer_cast<DailyChallengeData>(local->Resolve(remote));
    // The merge happens in place and returns the local object itself. A failed cast would give
    // null and stop here, before the dereferences.
    ASSERT_EQ(resolved, local);
    EXPECT_EQ(resolved->DailyChallengeStreakData.CurrentStreakIndex, 5);
    EXPECT_EQ(resolved->DailyChallengeStreakData.LastKnownStreakIndex, 4);
    EXPECT_EQ(resolved->DailyChallengeStreakData.HighestStreakIndex, 6);
    EXPECT_EQ(resolved->DailyChallengeStreakData.TotalStreaksCompleted, 3);
    EXPECT_EQ(resolved->GruntharPanicStreakData.LastKnownStreakIndex, 1) << "an equal current index changes nothing";

    const std::string written = Runtime::Json::Serialize(*resolved);
    EXPECT_NE(written.find("\"FromNewerClient\":7"), std::string::npos);
    EXPECT_NE(written.find("\"RemoteOnly\":1"), std::string::npos);
}

TEST(DailyUtil, ChallengeDayTurnsOverAtTheStartTime) {
    const TimeSpan five = TimeSpan::FromHours(5);
    EXPECT_EQ(DailyUtil::GetNextDailyChallengeStartDate(DateTime(2024, 3, 10, 17, 45, 0, DateTimeKind::Utc), five),
              DateTime(2024, 3, 11, 5, 0, 0, DateTimeKind::Utc));
    // 26 hours are 1 day and 2 hours, and just the 2 hours count. The result is on the 11th even
    // though 02:00 on the 10th still lies ahead of midnight, because the start time is put on the
    // following calendar date.
    EXPECT_EQ(DailyUtil::GetNextDailyChallengeStartDate(DateTime(2024, 3, 10, 0, 0, 0, DateTimeKind::Utc),
                                                        TimeSpan::FromHours(26)),
              DateTime(2024, 3, 11, 2, 0, 0, DateTimeKind::Utc))
        << "the whole-day component is not used";

    // 03:00 on Monday 11 March minus 5 hours is 22:00 on Sunday 10 March, so the early hours
    // belong to the previous challenge day. Sunday is day 0, hence the first bird.
    DateTime adjusted =
        DailyUtil::AdjustDateUsingDailyChallengeStartTime(DateTime(2024, 3, 11, 3, 0, 0, DateTimeKind::Utc), five);
    EXPECT_EQ(adjusted, DateTime(2024, 3, 10, 22, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DailyUtil::GetDailyBirdIdentifier(static_cast<int32_t>(adjusted.DayOfWeek())), "BrumbleBird");
}

TEST(DailyUtil, WeekdayBirds) {
    const char* birds[] = {"BrumbleBird", "DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev", "PurpleBird", "RadirEvar"};
    for (int32_t day = 0; day < 7; ++day) EXPECT_EQ(DailyUtil::GetDailyBirdIdentifier(day), birds[day]) << day;
    // Days out of range do not wrap: 7 and -1 both give the bird of day 1, where modulo 7 would
    // pick days 0 and 6.
    EXPECT_EQ(DailyUtil::GetDailyBirdIdentifier(7), "DarEzid");
    EXPECT_EQ(DailyUtil::GetDailyBirdIdentifier(-1), "DarEzid");
}

}  // namespace
}  // namespace Brask::Tezra::Events
