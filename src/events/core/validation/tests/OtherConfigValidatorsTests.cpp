/*
 * Checks event-config validators by comparing the findings they report with the exact text and
 * order expected. Nearly every test builds a configuration, passes it to a Harness together with
 * an event type, and reads back a list of messages, where an empty list means the event passed.
 * Collaborators a validator needs are added to the harness before the first Validate call, and two
 * of them are small fakes defined here. Where a rule concerns the event and not its configuration,
 * the test builds the event with MakeEvent and edits its dates or its raw JSON. Because whole
 * lists are compared, a reworded message, a reordered check or an additional finding fails a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/core/validation/OtherConfigValidators.h"
#include "events/core/validation/tests/ValidationTestSupport.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using namespace Brask::Tezra::GameServer::Events::Commons;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each source in the loop passes as spelled, while "seasonpass" fails although it differs from
// "SeasonPass" only in letter case.
TEST(EvolutionCostumeMultiplierEventConfigValidatorTest, SourcesAreMatchedExactly) {
    Harness harness;
    // Only released ids count as valid costumes. Without this line "hat" would be reported too,
    // just as 'other' is below.
    harness.Released->Add("hat");
    Ev::EvolutionCostumeMultiplierEventConfiguration configuration;
    configuration.HatSetIds = {"hat"};
    // 1.0 is the lowest multiplier that passes; 0.5 below is reported as < 1.
    configuration.BasicTemporaryMultiplier = configuration.UpgradedTemporaryMultiplier = 1.0f;
    configuration.FinalTemporaryMultiplier = 1.0f;
    for (const char* source : {"SeasonPass", "", "CostumeChestEvent"}) {
        configuration.CostumeEvolutionSource = source;
        EXPECT_THAT(harness.Validate(Ev::EventType::EvolutionCostumeMultiplierEvent, configuration), IsEmpty())
            << source;
    }
    // Three faults are set at once to show that one failing check does not hide the next. "hat"
    // and the two multipliers still at 1.0 add nothing, so exactly three findings remain, in the
    // order costume id, multiplier, source.
    configuration.CostumeEvolutionSource = "seasonpass";
    configuration.HatSetIds = {"hat", "other"};
    configuration.UpgradedTemporaryMultiplier = 0.5f;
    EXPECT_THAT(harness.Validate(Ev::EventType::EvolutionCostumeMultiplierEvent, configuration),
                ElementsAre("EventConfigCostumeIdValidator : Invalid costume ID 'other'",
                            "UpgradedTemporaryMultiplier : UpgradedTemporaryMultiplier can not be < 1",
                            "CostumeEvolutionSource : CostumeEvolutionSource is not a valid costume evolution source"));
}

// Fake food check that accepts the name "daily" alone and records each name it is asked about, so
// a test can prove that the lookup took place.
class OtherConfigValidatorsTestsHatchlingCheck final : public ValidationHelpers::IEventHatchlingConfigValidator {
public:
    Runtime::Task<bool> IsValidFoodConfigAsync(std::string foodConfigName) override {
        Asked.push_back(foodConfigName);
        return Runtime::FromResult(foodConfigName == "daily");
    }
    std::vector<std::string> Asked;
};

// The start must fall on midnight, judged to the whole second, and the food lookup runs even when
// the name has already been found blank.
TEST(HatchlingFeverEventConfigValidatorTest, MidnightIgnoresFractionsAndTheFoodCheckIsAlwaysAsked) {
    Harness harness;
    auto hatchlings = std::make_shared<OtherConfigValidatorsTestsHatchlingCheck>();
    // The conversion hands Add a pointer of the interface type, while the local variable keeps the
    // concrete type so that Asked can be read at the end.
    harness.Add(std::shared_ptr<ValidationHelpers::IEventHatchlingConfigValidator>(hatchlings));
    Ev::HatchlingFeverEventConfiguration configuration;
    configuration.DailyFoodConfigName = "daily";
    Ev::Event event = MakeEvent(Ev::EventType::HatchlingFever, configuration);
    // Half a second after the start that MakeEvent gives still counts as midnight; 0:00:01 below
    // does not.
    event.StartDate = event.StartDate.AddMilliseconds(500);
    EXPECT_THAT(harness.Validate(event), IsEmpty());
    event.StartDate = DateTime(2025, 3, 1, 0, 0, 1);
    EXPECT_THAT(harness.Validate(event), ElementsAre("StartDate : StartDate must be at 0:00:00."));

    // A single space gives two findings: one from the blank check and one because the fake rejects
    // every name but "daily". An early return after the first would lose the second.
    configuration.DailyFoodConfigName = " ";
    EXPECT_THAT(harness.Validate(Ev::EventType::HatchlingFever, configuration),
                ElementsAre("DailyFoodConfigName : DailyFoodConfigName cannot be null or empty.",
                            "DailyFoodConfigName : DailyFoodConfigName is invalid."));
    // Confirms that the name reached the lookup unchanged, not trimmed.
    EXPECT_EQ(hatchlings->Asked.back(), " ");
}

TEST(JetpackRunEventConfigValidatorTest, RunConfigurationMustBeAJsonObject) {
    using ConfigValidators::JetpackRunEventConfigValidator;
    EXPECT_EQ(JetpackRunEventConfigValidator::ObjectJsonError("{}"), "");
    // Whitespace around the object and nested arrays, objects and nulls inside it are all
    // accepted.
    EXPECT_EQ(JetpackRunEventConfigValidator::ObjectJsonError(" {\"a\": [1, {\"b\": null}]} "), "");
    // The three rejected shapes are a top-level array, an object that is never closed, and a
    // second value after a complete object.
    EXPECT_NE(JetpackRunEventConfigValidator::ObjectJsonError("[]"), "");
    EXPECT_NE(JetpackRunEventConfigValidator::ObjectJsonError("{\"a\": 1"), "");
    EXPECT_NE(JetpackRunEventConfigValidator::ObjectJsonError("{} {}"), "");
    // Deep nesting is reported, never a crash.
    EXPECT_NE(JetpackRunEventConfigValidator::ObjectJsonError(std::string(200000, '[')), "");

    Harness harness;
    // This test supplies the ticket validator itself. The null given to the quantity validator
    // does no harm here, as the configuration leaves its ticket settings at their defaults.
    harness.Add(std::make_shared<ConfigValidators::TicketableEventConfigValidator>(
        std::make_shared<Brask::Tezra::RunValidation::Common::RewardQuantityValidator>(nullptr)));
    Ev::JetpackRunEventConfiguration configuration;
    // Well-formed JSON, but an array, so it gets the same finding as text that cannot be parsed.
    configuration.RunConfiguration = "[1]";
    const auto messages = harness.Validate(Ev::EventType::JetpackRun, configuration);
    // ASSERT and not EXPECT, since the lines below index messages[0] and must not run on an empty
    // list.
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix. Only the start and end of the message are pinned;
    // the text between them is left open.
    EXPECT_EQ(messages[0].rfind("RunConfiguration : Exception : ", 0), 0u) << messages[0];
    EXPECT_THAT(messages[0], ::testing::EndsWith(".RunConfiguration is not valid JSON."));
    configuration.RunConfiguration = "{}";
    EXPECT_THAT(harness.Validate(Ev::EventType::JetpackRun, configuration), IsEmpty());
    configuration.RunConfiguration = "";
    EXPECT_THAT(harness.Validate(Ev::EventType::JetpackRun, configuration),
                ElementsAre("RunConfiguration can not be null."));
}

TEST(GruntharPanicMultiplierEventConfigValidatorTest, KeysAndValuesOfTheMultipliers) {
    Harness harness;
    // The configuration type passed here is only a way to get an event. Data is replaced by
    // hand-written JSON before each validation, which allows keys and values to be set freely.
    Ev::Event event = MakeEvent(Ev::EventType::GruntharPanicMultiplierEvent, Ev::BigDayEventConfiguration{});
    // HeartsCount 3 asks for three multipliers with keys 1 to 3. Three are present, so the count
    // passes, but key 4 is out of range and its value 0 is not positive, which gives one finding
    // for the key and one for the value.
    event.Data = R"({"HeartGemCost":1,"HeartsCount":3,"RewardMultipliers":{"1":1.5,"2":2,"4":0}})";
    EXPECT_THAT(harness.Validate(event), ElementsAre("RewardMultipliers : 4 key must be between 1 and 3",
                                                     "RewardMultipliers[4] : 0 is not larger than 0"));
    // With a cost and count of 0, the multipliers are not examined: neither key 7 nor value -1 is
    // reported.
    event.Data = R"({"HeartGemCost":0,"HeartsCount":0,"RewardMultipliers":{"7":-1}})";
    EXPECT_THAT(harness.Validate(event),
                ElementsAre("HeartGemCost : Needs to be larger than 0", "HeartsCount : Needs to be larger than 0"));
    // One multiplier against a HeartsCount of 2 fails on the count, although key 1 and value 1 are
    // both fine.
    event.Data = R"({"HeartGemCost":1,"HeartsCount":2,"RewardMultipliers":{"1":1}})";
    EXPECT_THAT(harness.Validate(event), ElementsAre("RewardMultipliers : Must have 2 multipliers"));
}

// Covers validators with few rules, mostly by taking a default configuration and breaking one
// field.
TEST(SmallConfigValidatorsTest, OneFindingEach) {
    Harness harness;
    Ev::FeatherFrenzyEventConfiguration frenzy;
    frenzy.TemporaryMultiplier = 0.5f;
    EXPECT_THAT(harness.Validate(Ev::EventType::FeatherFrenzyEvent, frenzy),
                ElementsAre("FeatherFrenzyEventConfigValidator : TemporaryMultiplier can not be < 1"));

    Ev::FeatherSwapEventConfiguration swap;
    swap.BirdIdentifier = "nobody";
    EXPECT_THAT(harness.Validate(Ev::EventType::FeatherSwapEvent, swap),
                ElementsAre("FeatherSwapEventConfigValidator : BirdIdentifier must be a valid bird identifier"));
    // The bird is still "nobody": a rainbow feather lifts the need for a valid bird identifier.
    swap.IsRainbowFeather = true;
    EXPECT_THAT(harness.Validate(Ev::EventType::FeatherSwapEvent, swap), IsEmpty());

    Ev::GruntharEventConfiguration grunthar;
    EXPECT_THAT(harness.Validate(Ev::EventType::GruntharEvent, grunthar), IsEmpty());
    // The override flag alone is enough to fail, because it requires level ids that this
    // configuration does not have.
    grunthar.IsThirdLevelOverriden = true;
    EXPECT_THAT(harness.Validate(Ev::EventType::GruntharEvent, grunthar),
                ElementsAre("IsThirdLevelOverriden : OverridingBossLevelIdList cannot be empty"));

    Ev::RuleBreakingEventConfiguration rules;
    EXPECT_THAT(harness.Validate(Ev::EventType::RuleBreakingEvent, rules),
                ElementsAre("RuleBreakingData : RuleBreakingData is required."));
    Ev::RuleBreakingExtraCardEventConfiguration extraCard;
    EXPECT_THAT(harness.Validate(Ev::EventType::RuleBreakingExtraCardEvent, extraCard), IsEmpty());
    extraCard.MinimumSagaLevel = -1;
    EXPECT_THAT(harness.Validate(Ev::EventType::RuleBreakingExtraCardEvent, extraCard),
                ElementsAre("MinimumSagaLevel : MinimumSagaLevel should be greater than or equal to zero."));

    Ev::ExtraBirdChallengeEventConfiguration extraBird;
    EXPECT_THAT(harness.Validate(Ev::EventType::ExtraBirdChallenge, extraBird),
                ElementsAre("EventConfigRequiredRunTypesValidator : List of runTypes cannot be empty."));
    EXPECT_THAT(harness.Validate(Ev::EventType::BossSwapEvent, Ev::BossSwapEventConfiguration{}), IsEmpty());
}

TEST(PickYourFlockEventConfigValidatorTest, BirdCountAgainstKnownBirdsAndArena) {
    Harness harness;  // five known birds
    Ev::PickYourFlockEventConfiguration configuration;
    configuration.EventRunTypesWhereActive = {"streak"};
    // The limit is the number of known birds and is inclusive: with five known, 5 passes and 6
    // fails.
    configuration.BirdCount = 5;
    EXPECT_THAT(harness.Validate(Ev::EventType::PickYourFlockEvent, configuration), IsEmpty());
    configuration.BirdCount = 6;
    EXPECT_THAT(harness.Validate(Ev::EventType::PickYourFlockEvent, configuration),
                ElementsAre("BirdCount : BirdCount must be less than 5."));
    // Now eight birds are known, so a count of 4 is well within that limit and the finding below
    // can only come from the arena rule, which wants exactly 5.
    harness.Birds->Birds.push_back({"BrumbleBird", {}});
    harness.Birds->Birds.push_back({"GreenBird", {}});
    harness.Birds->Birds.push_back({"OrangeBird", {}});
    configuration.BirdCount = 4;
    configuration.EventRunTypesWhereActive = {"newarena"};
    EXPECT_THAT(harness.Validate(Ev::EventType::PickYourFlockEvent, configuration),
                ElementsAre("BirdCount : BirdCount must be 5 on Arena."));
}

// Fake tournament calendar that accepts one start and one end date. Each answer also carries the
// closest date, which the validator quotes when it rejects one. The closest start and the closest
// end are different days, so a message shows which answer it used.
class OtherConfigValidatorsTestsAqbDates final : public ValidationHelpers::IAqbCoinRushEventDateValidator {
public:
    Answer IsValidStartTime(DateTime date) override { return {date == DateTime(2025, 3, 1), DateTime(2025, 3, 2)}; }
    Answer IsValidEndTime(DateTime date) override { return {date == DateTime(2025, 3, 11), DateTime(2025, 3, 9)}; }
};

TEST(AqbCoinRushEventConfigValidatorTest, MultiplierAndTournamentDates) {
    Harness harness;
    harness.Add(std::shared_ptr<ValidationHelpers::IAqbCoinRushEventDateValidator>(
        std::make_shared<OtherConfigValidatorsTestsAqbDates>()));
    Ev::AqbCoinRushEventConfiguration configuration;
    // Only 2 and 3 are accepted; 1 and 4 are the nearest values on either side.
    for (int32_t multiplier : {1, 2, 3, 4}) {
        configuration.CoinMultiplier = multiplier;
        EXPECT_EQ(harness.Validate(Ev::EventType::AQBCoinRushEvent, configuration).empty(),
                  multiplier == 2 || multiplier == 3);
    }
    configuration.CoinMultiplier = 2;
    Ev::Event event = MakeEvent(Ev::EventType::AQBCoinRushEvent, configuration);
    // March 10 is not the accepted end of March 11, so the finding quotes the fake's closest end,
    // March 9.
    event.EndDate = DateTime(2025, 3, 10);
    EXPECT_THAT(harness.Validate(event),
                ElementsAre("AqbCoinRushEventConfigValidator : EndDate must be when a AQB Score Tournament ends. "
                            "Closest end time is : 03/09/2025 00:00:00."));
}

// No reward services are added to this harness. The missing dependency turns up as a finding next
// to the ordinary ones and does not escape as an exception.
TEST(SuperStreakEventConfigValidatorTest, WithoutTheRewardServicesTheCheckFailsAsOneError) {
    Harness harness;
    Ev::SuperStreakEventConfiguration configuration;
    // Nine rewards, one short of the required ten. This finding comes first, so the count is
    // checked before the services are needed.
    configuration.SuperStreakRewards.resize(9);
    const auto messages = harness.Validate(Ev::EventType::SuperStreakEvent, configuration);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "SuperStreakRewards : SuperStreakRewards must contain 10 rewards");
    EXPECT_THAT(messages[1], ::testing::HasSubstr("SuperStreakEventConfigValidator : Could not resolve type "));
}

}  // namespace
