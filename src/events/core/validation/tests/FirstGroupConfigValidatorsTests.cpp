/*
 * Runs event configurations through the validators behind Harness and compares the messages that
 * come back, mostly by exact text and in order; an empty list means the event passed. Each test
 * builds its own Harness, and those whose validator reads a repository add a test double for it
 * before the first Validate call. Within a test the configuration is changed step by step, so an
 * earlier change stays in force until it is overwritten. The doubles expose their data as public
 * members, which lets a test alter what a validator sees between two calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "competitive/arena/IArenaSeasonRepository.h"
#include "events/core/validation/FirstGroupConfigValidators.h"
#include "events/core/validation/tests/ValidationTestSupport.h"
#include "flock/feathers/IReadOnlyFeatherRewardRepository.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
namespace FirstGroupConfigValidatorsTestsRw = Brask::Tezra::GameServer::Common::Models::Rewards;
namespace FirstGroupConfigValidatorsTestsCompetitive = Brask::Tezra::Competitive;
namespace FirstGroupConfigValidatorsTestsFlock = Brask::Tezra::Flock;

// Hands out whatever Season holds at the moment of the call, so one instance can serve several
// seasons within a test.
class FirstGroupConfigValidatorsTestsArenaSeasons final
    : public FirstGroupConfigValidatorsTestsCompetitive::IArenaSeasonRepository {
public:
    Runtime::Task<std::optional<FirstGroupConfigValidatorsTestsCompetitive::ArenaSeasonWindow>> GetCurrentAsync()
        override {
        return Runtime::FromResult(Season);
    }
    // Starts empty, which means no current season; a test that needs a running one has to set it
    // before calling Validate.
    std::optional<FirstGroupConfigValidatorsTestsCompetitive::ArenaSeasonWindow> Season;
};

// The event that Harness builds here runs from 1 to 11 March 2025, the same dates that the
// GoalDate message in the BringTheAnger test spells out. The first season has exactly those ends,
// so the passing multipliers also prove that touching both season bounds is allowed.
TEST(ArenaCoinRushConfigValidatorTest, MultiplierAndSeasonWindow) {
    Harness harness;
    auto seasons = std::make_shared<FirstGroupConfigValidatorsTestsArenaSeasons>();
    seasons->Season =
        FirstGroupConfigValidatorsTestsCompetitive::ArenaSeasonWindow{DateTime(2025, 3, 1), DateTime(2025, 3, 11)};
    // The converted pointer shares ownership with seasons, so the test keeps the concrete type and
    // the later writes to Season reach the validator without a second Add.
    harness.Add(std::shared_ptr<FirstGroupConfigValidatorsTestsCompetitive::IArenaSeasonRepository>(seasons));
    // Covers both sides of each bound: 1 and 4 must give findings, 2 and 3 must give none. The
    // streamed multiplier tells which pass of the loop failed.
    for (int32_t multiplier : {1, 2, 3, 4}) {
        Ev::ArenaCoinRushConfiguration configuration;
        configuration.CoinMultiplier = multiplier;
        const bool passes = multiplier == 2 || multiplier == 3;
        EXPECT_EQ(harness.Validate(Ev::EventType::ArenaCoinRush, configuration).empty(), passes) << multiplier;
    }
    Ev::ArenaCoinRushConfiguration configuration;
    configuration.CoinMultiplier = 2;
    // The season now loses a day at each end. The event starts on 1 March, before the 2nd, and
    // ends on 11 March, after the 10th, so each date gives its own finding, start before end.
    seasons->Season =
        FirstGroupConfigValidatorsTestsCompetitive::ArenaSeasonWindow{DateTime(2025, 3, 2), DateTime(2025, 3, 10)};
    EXPECT_THAT(harness.Validate(Ev::EventType::ArenaCoinRush, configuration),
                ElementsAre("ArenaCoinRushConfigValidator : StartDate Invalid and is outside current Arena Season.",
                            "ArenaCoinRushConfigValidator : EndDate Invalid and is outside current Arena Season."));
    // Without a season there are no bounds to compare, and the two date findings give way to a
    // single message. Only the part with the validator's name is compared, so the rest of its text
    // may change freely.
    seasons->Season.reset();
    const auto messages = harness.Validate(Ev::EventType::ArenaCoinRush, configuration);
    // ASSERT rather than EXPECT, because the next line indexes messages[0] and must not run on an
    // empty list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr(".ArenaCoinRushConfigValidator : "));
}

// The duplicate check and the identifier check are independent, so one bad list can give both
// findings, duplicates first.
TEST(BirdFeverEventConfigValidatorTest, DuplicatesAndUnknownIdsInListOrder) {
    Harness harness;
    Ev::BirdFeverEventConfiguration configuration;
    configuration.BirdPowerMultiplier = 2;
    // The repeated "x" is both a duplicate and unknown. The second message names it twice, once
    // for each place in the list, so unknown identifiers are reported as they stand and not
    // reduced to distinct ones.
    configuration.BirdIdentifiers = {"x", "DarEzid", "x"};
    EXPECT_THAT(harness.Validate(Ev::EventType::BirdFever, configuration),
                ElementsAre("BirdIdentifiers : BirdIdentifiers cannot contain duplicates",
                            "BirdIdentifiers : BirdIdentifiers contains invalid identifiers: x, x"));
    // The list is made valid again so that only the multiplier can fail. The 2 used above drew no
    // finding, so the lower bound in the message belongs to the range, while 5 lies past the upper
    // one.
    configuration.BirdIdentifiers = {"DarEzid"};
    configuration.BirdPowerMultiplier = 5;
    EXPECT_THAT(harness.Validate(Ev::EventType::BirdFever, configuration),
                ElementsAre("BirdPowerMultiplier has invalid range (2, 4) was 5"));
}

// The bound itself is allowed: 1.0f passes and 0.99f, just under it, fails.
TEST(BlackPearlPartyEventConfigValidatorTest, MultiplierBelowOneFails) {
    Harness harness;
    Ev::BlackPearlPartyEventConfiguration configuration;
    configuration.TemporaryMultiplier = 1.0f;
    EXPECT_THAT(harness.Validate(Ev::EventType::BlackPearlParty, configuration), IsEmpty());
    configuration.TemporaryMultiplier = 0.99f;
    EXPECT_THAT(harness.Validate(Ev::EventType::BlackPearlParty, configuration),
                ElementsAre("BlackPearlPartyEventConfigValidator : TemporaryMultiplier can not be < 1"));
}

// Builds the passing tournament that the bracket tests start from and then break one part at a
// time. Its periods must keep adding up to the length that
// FirstGroupConfigValidatorsTestsBracketEvent gives the event, so the two functions have to be
// changed together.
Ev::BracketTournamentEventConfiguration FirstGroupConfigValidatorsTestsValidBracket() {
    Ev::BracketTournamentEventConfiguration configuration;
    // 4 days 12 hours: 6480 minutes, one day of it grace.
    configuration.SignUpPeriodMinutes = 1200;
    // The sign-up and the four rounds make 1200 + 3 * 1000 + 840 = 5040 minutes, and the 1440 of
    // grace bring the total to 6480.
    configuration.Round1PeriodMinutes = 1000;
    configuration.Round2PeriodMinutes = 1000;
    configuration.Round3PeriodMinutes = 1000;
    configuration.Round4PeriodMinutes = 840;
    configuration.GracePeriodMinutes = 1440;
    // Four entries, the count that the RunSeeds check asks for.
    configuration.RunSeeds = std::vector<int32_t>{1, 2, 3, 4};
    // All five places share this one-entry list, which meets three rules at once: a list per
    // place, exactly one reward in it, and the same allowed type throughout.
    const std::vector<FirstGroupConfigValidatorsTestsRw::Reward> one = {
        FirstGroupConfigValidatorsTestsRw::Reward{FirstGroupConfigValidatorsTestsRw::RewardType::HardCurrency, 10, {}}};
    configuration.Reward1stPlace = configuration.Reward2ndPlace = configuration.RewardRound3 = one;
    configuration.RewardRound2 = configuration.RewardRound1 = one;
    return configuration;
}

// Wraps a configuration in an event whose length and grace period fit the valid bracket. The dates
// are fixed and not computed from the configuration, so a changed period shows up as a length
// mismatch.
Ev::Event FirstGroupConfigValidatorsTestsBracketEvent(const Ev::BracketTournamentEventConfiguration& configuration) {
    Ev::Event event = MakeEvent(Ev::EventType::BracketTournament, configuration);
    // Off the hour, with sub-second parts that the length check cuts away.
    event.StartDate = DateTime(2025, 3, 1, 7, 13, 20).AddMilliseconds(900);
    // The start is 07:13:20.900 on 1 March and the end 19:13:20.500 on 5 March. The raw span is
    // 400 ms short of 6480 minutes and would fall to 6479 whole minutes; with both times cut to
    // the second it is exactly 6480.
    event.EndDate = event.StartDate + TimeSpan::FromMinutes(6480) - TimeSpan::FromMilliseconds(400);
    // One day equals the 1440 of GracePeriodMinutes; the validator compares the two.
    event.GracePeriod = TimeSpan::FromDays(1);
    return event;
}

// The tags show the order in which the places are checked: first, second, then round 3 down to
// round 1. Findings for several places follow the same order, as the last step shows.
TEST(BracketTournamentEventConfigValidatorTest, LengthsAddUpAndRewardsAgree) {
    Harness harness;
    Ev::BracketTournamentEventConfiguration configuration = FirstGroupConfigValidatorsTestsValidBracket();
    EXPECT_THAT(harness.Validate(FirstGroupConfigValidatorsTestsBracketEvent(configuration)), IsEmpty());
    EXPECT_THAT(harness.Rewards->Tags,
                ElementsAre("Reward1stPlace", "Reward2ndPlace", "RewardRound3", "RewardRound2", "RewardRound1"));

    // Feathers is an allowed type, so the only finding is that round 1 no longer agrees with the
    // HardCurrency of the other places.
    configuration.RewardRound1 = std::vector<FirstGroupConfigValidatorsTestsRw::Reward>{
        FirstGroupConfigValidatorsTestsRw::Reward{FirstGroupConfigValidatorsTestsRw::RewardType::Feathers, 10, {}}};
    EXPECT_THAT(harness.Validate(FirstGroupConfigValidatorsTestsBracketEvent(configuration)),
                ElementsAre("BracketTournamentEventConfigValidator.RewardValidator : All rewards must be of the same "
                            "type."));
    // The list is present but empty, which has its own text, apart from that of a missing list.
    configuration.RewardRound1 = std::vector<FirstGroupConfigValidatorsTestsRw::Reward>{};
    EXPECT_THAT(harness.Validate(FirstGroupConfigValidatorsTestsBracketEvent(configuration)),
                ElementsAre("BracketTournamentEventConfigValidator.RewardValidator : RewardRound1 can not be empty."));
    // Two Energy entries break two rules in the same place, the count and the allowed types, and
    // both are reported. The finding about differing types is not expected here, although Energy
    // is not what the other places hold.
    configuration.RewardRound1 = std::vector<FirstGroupConfigValidatorsTestsRw::Reward>{
        FirstGroupConfigValidatorsTestsRw::Reward{FirstGroupConfigValidatorsTestsRw::RewardType::Energy, 1, {}},
        FirstGroupConfigValidatorsTestsRw::Reward{FirstGroupConfigValidatorsTestsRw::RewardType::Energy, 1, {}}};
    // A missing list for the first place does not stop the check; the findings for round 1 still
    // follow it.
    configuration.Reward1stPlace.reset();
    EXPECT_THAT(harness.Validate(FirstGroupConfigValidatorsTestsBracketEvent(configuration)),
                ElementsAre("BracketTournamentEventConfigValidator.RewardValidator : Reward1stPlace Reward is null.",
                            "BracketTournamentEventConfigValidator.RewardValidator : Only one reward can be defined "
                            "for RewardRound1.",
                            "BracketTournamentEventConfigValidator.RewardValidator : Invalid reward type defined for "
                            "RewardRound1. Valid types are HardCurrency, BlackPearl, Feathers, RainbowFeathers"));
}

// Covers the members other than the rewards. The findings come in a fixed order, and the missing
// separators in two of the texts are part of what is compared.
TEST(BracketTournamentEventConfigValidatorTest, RecordFindings) {
    Harness harness;
    Ev::BracketTournamentEventConfiguration configuration = FirstGroupConfigValidatorsTestsValidBracket();
    // A missing list gives two findings, one for being null and one for not having 4 entries.
    configuration.RunSeeds.reset();
    configuration.RetryRunCost = -1;
    Ev::Event event = FirstGroupConfigValidatorsTestsBracketEvent(configuration);
    // Two days are 2880 minutes against the configured 1440. The event's dates stay as they were,
    // so the length check still passes and adds nothing.
    event.GracePeriod = TimeSpan::FromDays(2);
    EXPECT_THAT(harness.Validate(event),
                ElementsAre("BracketTournamentEventConfigValidator : GracePeriodMinutesdoes not match grace period "
                            "defined in event.",
                            "BracketTournamentEventConfigValidator : RetryRunCost can not be negative.",
                            "BracketTournamentEventConfigValidatorRunSeeds can not be null.",
                            "BracketTournamentEventConfigValidator : RunSeeds should contain 4 entries."));

    // The configured minutes wrap in 32 bits, so a sum past the range never
    // matches a real length.
    configuration = FirstGroupConfigValidatorsTestsValidBracket();
    // 2147483647 plus the other 5280 minutes wraps to -2147478369, which cannot equal 6480.
    // Contains leaves room for further findings beside the length mismatch.
    configuration.SignUpPeriodMinutes = std::numeric_limits<int32_t>::max();
    EXPECT_THAT(harness.Validate(FirstGroupConfigValidatorsTestsBracketEvent(configuration)),
                Contains("BracketTournamentEventConfigValidator : Event length does not match total length defined in "
                         "the event configuration."));
}

// GoalDate on 11 March, the event's last day, passes, so the end bound is inclusive; 12 March
// fails. A target of 1 is the smallest that counts as positive.
TEST(BringTheAngerEventConfigValidatorTest, GoalDateWithinTheEventAndAnAbsoluteInfoUrl) {
    Harness harness;
    Ev::BringTheAngerEventConfiguration configuration;
    configuration.GlobalPigPopTarget = 1;
    configuration.GoalDate = DateTime(2025, 3, 11);
    configuration.InfoUrl = "https://example.org/info?a=%20b";
    EXPECT_THAT(harness.Validate(Ev::EventType::BringTheAngerEvent, configuration), IsEmpty());

    configuration.GlobalPigPopTarget = 0;
    configuration.GoalDate = DateTime(2025, 3, 12);
    configuration.InfoUrl = "example.org";
    EXPECT_THAT(harness.Validate(Ev::EventType::BringTheAngerEvent, configuration),
                ElementsAre("BringTheAngerEventConfigValidator : GlobalPigPopTarget must be positive.",
                            "BringTheAngerEventConfigValidator : GoalDate must be between 03/01/2025 00:00:00 and "
                            "03/11/2025 00:00:00.",
                            "BringTheAngerEventConfigValidator : InfoUrl must be a correctly formatted url."));
    using V = Brask::Tezra::GameServer::Events::Commons::ConfigValidators::BringTheAngerEventConfigValidator;
    // In turn: an empty string, a space in the host, a scheme that starts with a digit, a percent
    // sign followed by non-hex characters, one followed by a single digit, and a scheme with
    // nothing after it.
    for (const char* bad : {"", "https://exa mple.org", "1http://x", "https://x/%zz", "https://x/%4", "mailto:"}) {
        EXPECT_FALSE(V::IsWellFormedAbsoluteUri(bad)) << bad;
    }
    // An absolute URI needs a scheme but no "//", so this form has to pass.
    EXPECT_TRUE(V::IsWellFormedAbsoluteUri("mailto:someone@example.org"));
}

// Knows only the identifiers in Known. A lookup either throws or returns a null pointer, so the
// tests tell known from unknown by the exception alone and no reward object is ever built.
class FirstGroupConfigValidatorsTestsCompositeRewards final
    : public Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository {
public:
    using RewardPointer = std::shared_ptr<FirstGroupConfigValidatorsTestsRw::RewardBase>;
    RewardPointer Get(FirstGroupConfigValidatorsTestsRw::RewardId id) override {
        if (std::find(Known.begin(), Known.end(), id) == Known.end()) throw Runtime::KeyNotFoundException();
        return nullptr;
    }
    ::Runtime::Generator<RewardPointer> GetRange(std::vector<FirstGroupConfigValidatorsTestsRw::RewardId>) override {
        // The co_return makes the body a coroutine that ends without yielding, so a caller gets an
        // empty range.
        co_return;
    }
    ::Runtime::Generator<RewardPointer> GetAll() override { co_return; }
    std::vector<FirstGroupConfigValidatorsTestsRw::RewardId> Known;
};

// Supplies the identifiers that count as bird feathers, the rewards that need a replacement.
class FirstGroupConfigValidatorsTestsFeatherRewards final
    : public FirstGroupConfigValidatorsTestsFlock::IReadOnlyFeatherRewardRepository {
public:
    std::vector<FirstGroupConfigValidatorsTestsRw::RewardId> GetAllIds() override { return Ids; }
    std::vector<FirstGroupConfigValidatorsTestsRw::RewardId> Ids;
};

// Here "feather" is both a known reward and a feather, "gems" is only known, and "unknown" is in
// neither list, so each rule can be broken separately.
TEST(ClanClimbEventConfigValidatorTest, EmptyMilestonesAndFeathersWithoutReplacement) {
    Harness harness;
    auto rewards = std::make_shared<FirstGroupConfigValidatorsTestsCompositeRewards>();
    auto feathers = std::make_shared<FirstGroupConfigValidatorsTestsFeatherRewards>();
    const FirstGroupConfigValidatorsTestsRw::RewardId gems("gems"), feather("feather"), unknown("unknown");
    rewards->Known = {gems, feather};
    feathers->Ids = {feather};
    harness.Add(
        std::shared_ptr<Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>(rewards));
    harness.Add(std::shared_ptr<FirstGroupConfigValidatorsTestsFlock::IReadOnlyFeatherRewardRepository>(feathers));

    // Puts the entries behind a shared pointer because Rewards is nullable, a state the later
    // steps use.
    auto entries = [](std::vector<FirstGroupConfigValidatorsTestsRw::RewardQuantityWithReplacement> list) {
        return std::make_shared<std::vector<FirstGroupConfigValidatorsTestsRw::RewardQuantityWithReplacement>>(
            std::move(list));
    };
    Ev::ClanClimbEventConfiguration configuration;
    // The list exists but has no entries, which is a finding of its own; the placement list beside
    // it is valid and adds nothing.
    configuration.MilestoneRewards = std::make_shared<std::vector<Ev::ClanClimb::MilestoneReward>>();
    configuration.PlacementRewards =
        std::make_shared<std::vector<Ev::ClanClimb::PlacementReward>>(std::vector<Ev::ClanClimb::PlacementReward>{
            {entries({{FirstGroupConfigValidatorsTestsRw::RewardQuantity(gems, 1), std::nullopt}})}});
    EXPECT_THAT(harness.Validate(Ev::EventType::ClanClimbEvent, configuration),
                ElementsAre("MilestoneRewards : MilestoneRewards cannot be empty."));

    // The first entry passes because its feather has a replacement, the second lacks one, and the
    // third is unknown. The third entry's finding is nevertheless expected first, so messages do
    // not follow the order of entries within a milestone.
    configuration.MilestoneRewards =
        std::make_shared<std::vector<Ev::ClanClimb::MilestoneReward>>(std::vector<Ev::ClanClimb::MilestoneReward>{
            {10, entries({{FirstGroupConfigValidatorsTestsRw::RewardQuantity(feather, 1),
                           FirstGroupConfigValidatorsTestsRw::RewardQuantity(gems, 5)},
                          {FirstGroupConfigValidatorsTestsRw::RewardQuantity(feather, 1), std::nullopt},
                          {FirstGroupConfigValidatorsTestsRw::RewardQuantity(unknown, 1), std::nullopt}})}});
    EXPECT_THAT(harness.Validate(Ev::EventType::ClanClimbEvent, configuration),
                ElementsAre("MilestoneRewards : Contains invalid reward.",
                            "MilestoneRewards : Bird feathers as reward but is missing replacement reward."));

    (*configuration.MilestoneRewards)[0].Rewards = nullptr;
    // With Rewards null the checks end in one message that carries the validator's full type name,
    // and the earlier findings vanish with the list that caused them.
    const auto failed = harness.Validate(Ev::EventType::ClanClimbEvent, configuration);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_THAT(failed[0], HasSubstr(".Brask.Tezra.GameServer.Events.Commons.ConfigValidators."
                                     "ClanClimbEventConfigValidator : "));
}

// A missing Rewards list ends the checks where the walk reaches it: the
// findings of the entries before it stay.
TEST(ClanClimbEventConfigValidatorTest, AMissingRewardsListKeepsTheFindingsBeforeIt) {
    Harness harness;
    auto rewards = std::make_shared<FirstGroupConfigValidatorsTestsCompositeRewards>();
    auto feathers = std::make_shared<FirstGroupConfigValidatorsTestsFeatherRewards>();
    const FirstGroupConfigValidatorsTestsRw::RewardId gems("gems"), unknown("unknown");
    rewards->Known = {gems};
    harness.Add(
        std::shared_ptr<Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>(rewards));
    harness.Add(std::shared_ptr<FirstGroupConfigValidatorsTestsFlock::IReadOnlyFeatherRewardRepository>(feathers));
    auto entries = [](std::vector<FirstGroupConfigValidatorsTestsRw::RewardQuantityWithReplacement> list) {
        return std::make_shared<std::vector<FirstGroupConfigValidatorsTestsRw::RewardQuantityWithReplacement>>(
            std::move(list));
    };
    const std::string failure =
        ".Brask.Tezra.GameServer.Events.Commons.ConfigValidators.ClanClimbEventConfigValidator : ";

    Ev::ClanClimbEventConfiguration configuration;
    // The first milestone gives a finding and the second has no list. The placement reward is
    // unknown too, but the walk ends before reaching it, so two messages are expected and not
    // three.
    configuration.MilestoneRewards =
        std::make_shared<std::vector<Ev::ClanClimb::MilestoneReward>>(std::vector<Ev::ClanClimb::MilestoneReward>{
            {10, entries({{FirstGroupConfigValidatorsTestsRw::RewardQuantity(unknown, 1), std::nullopt}})},
            {20, nullptr}});
    configuration.PlacementRewards =
        std::make_shared<std::vector<Ev::ClanClimb::PlacementReward>>(std::vector<Ev::ClanClimb::PlacementReward>{
            {entries({{FirstGroupConfigValidatorsTestsRw::RewardQuantity(unknown, 1), std::nullopt}})}});
    auto messages = harness.Validate(Ev::EventType::ClanClimbEvent, configuration);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "MilestoneRewards : Contains invalid reward.");
    EXPECT_THAT(messages[1], HasSubstr(failure));

    (*configuration.MilestoneRewards)[1].Rewards =
        entries({{FirstGroupConfigValidatorsTestsRw::RewardQuantity(gems, 1), std::nullopt}});
    // With the milestones repaired, the break moves to the second placement entry. Both unknown
    // rewards now lie before it, so their two findings come first and the failure text last.
    configuration.PlacementRewards->push_back({nullptr});
    messages = harness.Validate(Ev::EventType::ClanClimbEvent, configuration);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "MilestoneRewards : Contains invalid reward.");
    EXPECT_EQ(messages[1], "PlacementRewards : Contains invalid reward.");
    EXPECT_THAT(messages[2], HasSubstr(failure));
}

}  // namespace
