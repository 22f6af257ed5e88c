/*
 * Tests the smaller validators that check one part of an event configuration, such as run types,
 * hat drops, costume ids, repick settings, tickets and reward replacements. They are constructed
 * directly, with fakes or null where a collaborator is needed, and write their findings into a
 * ValidationResult that the test owns. Messages turns that result into a list of texts to compare.
 * Findings accumulate across calls on the same result, which some tests use to check several
 * inputs at once, while others take a fresh result for each case. Much of the attention goes to
 * the difference between a value that is absent, one that is present but empty, and one that is
 * wrong.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/core/validation/tests/ValidationTestSupport.h"
#include "runtime/Exception.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace SharedConfigValidatorsTestsRw = Brask::Tezra::GameServer::Common::Models::Rewards;

// Names are compared with their letter case, so "Streak" fails where "streak" passes. With {"foo",
// "bar"} only foo is named: the check ends at the first unknown entry.
TEST(RequiredRunTypesValidatorTest, KnownTypesPassAndOnlyTheFirstUnknownOneIsNamed) {
    EventConfigRequiredRunTypesValidator validator;
    struct Case {
        std::vector<std::string> RunTypes;
        std::vector<std::string> Expected;
    };
    const std::string property = "EventConfigRequiredRunTypesValidator : ";
    const Case cases[] = {
        {{"streak", "newarena"}, {}},
        {{"Streak"}, {property + "Streak does not match known runTypes"}},
        {{"foo", "bar"}, {property + "foo does not match known runTypes"}},
        {{}, {property + "List of runTypes cannot be empty."}},
    };
    for (const Case& c : cases) {
        // A fresh result per case, because findings from an earlier case would otherwise still be
        // in the list.
        ValidationResult result;
        validator.Validate(&c.RunTypes, result);
        EXPECT_EQ(Messages(result), c.Expected) << ::testing::PrintToString(c.RunTypes);
    }
    ValidationResult result;
    // A null list throws, whereas an empty one is an ordinary finding. The hat-drop validator
    // below treats null differently and reports it as a finding.
    EXPECT_THROW(validator.Validate(nullptr, result), Runtime::ArgumentNullException);
}

TEST(HatDropsValidatorTest, FloorDropsCheckChanceFloorAndLocalisation) {
    EventConfigHatDropsValidator validator(std::make_shared<FakeBirds>(std::vector<std::string>{"DarEzid"}));
    // Fields are bird id, floor, drop chance and localisation text. A floor of 0 is present but
    // too low, which is not the same as the nullopt used in the next drop.
    Ev::HatDropInfo atFloorZero{"DarEzid", 0, 0, ""};
    Ev::HatDropInfo withText{"DarEzid", std::nullopt, 0, "key"};
    Ev::HatDropInfo bothSet{"DarEzid", 5, 100, "key"};
    Ev::HatDropInfo unknownWithoutText{"nobody", std::nullopt, 0, ""};
    ValidationResult result;
    // Entry 0 fails on both chance and floor. Entry 1 passes with a chance of 0, because it has no
    // floor and the chance range applies to floor drops. Entry 2 has a valid chance of 100 but
    // sets both floor and text. Entry 3 gives two findings, so an unknown bird does not end the
    // checks of its entry.
    std::vector<std::optional<Ev::HatDropInfo>> drops = {atFloorZero, withText, bothSet, unknownWithoutText};
    validator.Validate(&drops, result);
    EXPECT_THAT(Messages(result),
                ElementsAre("EventConfigHatDropsValidator[0].DropChance has invalid range (1, 100)",
                            "EventConfigHatDropsValidator.[0].Floor : Floor can not be < 1",
                            "EventConfigHatDropsValidator.[2].InfoLocalizationString : InfoLocalizationString and "
                            "Floor can not both be set",
                            "EventConfigHatDropsValidator : Invalid BirdId 'nobody'",
                            "EventConfigHatDropsValidator.[3].InfoLocalizationString : InfoLocalizationString can not "
                            "be empty if Floor is not set"));

    // Both calls write to one result, so the null finding stands before the empty-list finding. A
    // missing list is reported here, not thrown.
    ValidationResult missing;
    validator.Validate(nullptr, missing);
    std::vector<std::optional<Ev::HatDropInfo>> none;
    validator.Validate(&none, missing);
    EXPECT_THAT(Messages(missing), ElementsAre("EventConfigHatDropsValidator.hatDropInfos can not be null.",
                                               "EventConfigHatDropsValidator : Hat Drops cannot be empty."));
}

// A null entry is one finding and the next entries are still checked.
TEST(HatDropsValidatorTest, ANullEntryIsNamedAndTheNextIsStillChecked) {
    EventConfigHatDropsValidator validator(std::make_shared<FakeBirds>(std::vector<std::string>{"DarEzid"}));
    // Entry 0, with floor 3 and chance 50, is valid, so the two findings come from the null at
    // index 1 and the unknown bird after it. A validator that stopped at the null would give only
    // the first.
    std::vector<std::optional<Ev::HatDropInfo>> drops = {Ev::HatDropInfo{"DarEzid", 3, 50, ""}, std::nullopt,
                                                         Ev::HatDropInfo{"nobody", std::nullopt, 0, "key"}};
    ValidationResult result;
    validator.Validate(&drops, result);
    EXPECT_THAT(Messages(result), ElementsAre("EventConfigHatDropsValidator : Hat Drop Info [1] is null.",
                                              "EventConfigHatDropsValidator : Invalid BirdId 'nobody'"));
}

TEST(CostumeIdValidatorTest, BlankIdsAreEmptyAndIdsMatchExactly) {
    Harness harness;
    harness.Released->Add("HatA");
    // The context holds a costume repository over the harness's released list, which is where the
    // validator looks up ids.
    Brask::Tezra::Code::System::LocalValidationContext context(
        {std::make_shared<Brask::Tezra::Events::Validation::ReadOnlyCostumeRepository>(harness.Released)});
    EventConfigCostumeIdValidator validator(context);
    ValidationResult result;
    validator.Validate("HatA", result);
    // Spaces alone count as empty and get their own message, not the invalid-id one. "hata" then
    // fails because ids are compared with their letter case.
    validator.Validate("   ", result);
    validator.Validate("hata", result);
    EXPECT_THAT(Messages(result), ElementsAre("EventConfigCostumeIdValidator : Costume ID is empty.",
                                              "EventConfigCostumeIdValidator : Invalid costume ID 'hata'"));

    // A blank id never asks the context, which here has no repository.
    Brask::Tezra::Code::System::LocalValidationContext empty({});
    // Construction succeeds without a repository. The lookup happens only when a non-blank id is
    // checked, and that is when the exception below is thrown.
    EventConfigCostumeIdValidator withoutRepository(empty);
    ValidationResult blank;
    EXPECT_NO_THROW(withoutRepository.Validate("", blank));
    EXPECT_THROW(withoutRepository.Validate("HatA", blank), Runtime::InvalidOperationException);
}

TEST(TofEventRepickConfigValidatorTest, FloorsAndPrices) {
    TofEventRepickConfigValidator validator;
    // Runs one repick configuration against a fresh result. The braces fill the fields by
    // position, so a change in their order would need a matching change here.
    auto messages = [&](std::optional<std::vector<int32_t>> prices, int32_t minFloor, int32_t maxFloor) {
        ValidationResult result;
        validator.Validate(Ev::TofEventRepickConfiguration{false, std::move(prices), minFloor, maxFloor}, result);
        return Messages(result);
    };
    // The minimum must be strictly below the maximum, so 60 and 60 fail although both lie within 1
    // to 60.
    EXPECT_THAT(messages(std::nullopt, 60, 60),
                ElementsAre("RepickMinFloor : RepickMinFloor should be less than RepickMaxFloor"));
    // 0 and 61 are each one step outside the range. Both are reported, and since 0 is less than 61
    // there is no finding about their order.
    EXPECT_THAT(messages(std::nullopt, 0, 61),
                ElementsAre("RepickMinFloor : RepickMinFloor should be a value from 1 to 60",
                            "RepickMaxFloor : RepickMaxFloor should be a value from 1 to 60"));
    EXPECT_THAT(messages(std::vector<int32_t>{1, 2}, 1, 60),
                ElementsAre("RepickGemPrice : RepickGemPrice should contain 3 values or be null"));
    // The limits themselves are allowed: 1 as minimum and 60 as maximum pass, along with exactly
    // three prices.
    EXPECT_THAT(messages(std::vector<int32_t>{1, 2, 3}, 1, 60), IsEmpty());
    ValidationResult absent;
    // An absent configuration is valid and leaves the result successful.
    validator.Validate(std::nullopt, absent);
    EXPECT_TRUE(absent.Success);
}

// A price list that is present but empty is not the three values it must
// hold; an absent one passes.
TEST(TofEventRepickConfigValidatorTest, APresentEmptyPriceListFails) {
    // Goes through JSON where the test above fills the struct directly, so it also covers whether
    // parsing keeps an empty price list apart from a missing one. If [] were read as absent, the
    // first case would pass.
    auto messages = [](std::string_view json) {
        ValidationResult result;
        TofEventRepickConfigValidator().Validate(Runtime::Json::Deserialize<Ev::TofEventRepickConfiguration>(
                                                     json, Brask::Tezra::GameServer::Common::EventPayloadJsonSettings),
                                                 result);
        return Messages(result);
    };
    EXPECT_THAT(messages(R"({"RepickGemPrice":[],"RepickMinFloor":1,"RepickMaxFloor":60})"),
                ElementsAre("RepickGemPrice : RepickGemPrice should contain 3 values or be null"));
    EXPECT_THAT(messages(R"({"RepickMinFloor":1,"RepickMaxFloor":60})"), IsEmpty());
    // An explicit null is treated like a missing key.
    EXPECT_THAT(messages(R"({"RepickGemPrice":null,"RepickMinFloor":1,"RepickMaxFloor":60})"), IsEmpty());
}

TEST(TicketableEventConfigValidatorTest, NegativeInitialTicketsFail) {
    // The null handed to the quantity validator is not a problem for these inputs, which set at
    // most the initial ticket count.
    TicketableEventConfigValidator validator(
        std::make_shared<Brask::Tezra::RunValidation::Common::RewardQuantityValidator>(nullptr));
    Ev::JetpackRunEventConfiguration configuration;
    ValidationResult result;
    validator.Validate(configuration, result);
    EXPECT_TRUE(result.Success);
    // The same result is used again. It was still successful after the first run, so the single
    // message must come from the -1.
    configuration.SetInitialTicketQuantity(-1);
    validator.Validate(configuration, result);
    EXPECT_THAT(Messages(result), ElementsAre("InitialTicketQuantity : must be greater than or equal to zero"));
}

TEST(RewardReplacementConfigValidatorTest, ListsAndEntriesAreCheckedUnderIndexedProperties) {
    RewardReplacementConfigValidator validator(std::make_shared<Brask::Tezra::Rewards::BasicRewardValidator>(
                                                   SharedConfigValidatorsTestsRw::RewardResolver::None),
                                               std::make_shared<RewardReplacementConfigurationValidator>());
    Ev::RewardReplacementEventConfiguration configuration;
    // Set once and kept for all cases, so anything found about this reward is the same each time
    // and can be filtered out.
    configuration.SetReplacementReward(
        SharedConfigValidatorsTestsRw::Reward{SharedConfigValidatorsTestsRw::RewardType::HardCurrency, 5, {}});
    // What the reward validator finds about the replacement reward comes
    // first; these tests look at the lists only.
    auto listFindings = [](const ValidationResult& result) {
        std::vector<std::string> kept;
        for (const std::string& message : Messages(result)) {
            // rfind with position 0 matches only at the start of a message, so a finding that
            // mentions the prefix further on is kept.
            if (message.rfind("Type : ReplacementReward.", 0) != 0) kept.push_back(message);
        }
        return kept;
    };
    // A list that the configuration does not name differs from an empty one.
    struct Case {
        std::optional<std::vector<Ev::RewardReplacementConfiguration>> configurations;
        std::vector<std::string> expected;
    };
    Ev::RewardReplacementConfiguration entry;
    // The first item breaks two rules, an undefined type and a multiplier of 0, and gives two
    // findings. The second, Feathers at 1.5, is valid and shows that good items add nothing.
    entry.RewardsToReplace = std::vector<Ev::RewardReplacementInfo>{
        Ev::RewardReplacementInfo{SharedConfigValidatorsTestsRw::RewardType::Undefined, "", 0.0f},
        Ev::RewardReplacementInfo{SharedConfigValidatorsTestsRw::RewardType::Feathers, "", 1.5f}};
    Ev::RewardReplacementConfiguration emptyRewards;
    // emplace() makes the list present but empty, while noRewards below leaves it unset. The first
    // is reported as empty and the second as null.
    emptyRewards.RewardsToReplace.emplace();
    const Ev::RewardReplacementConfiguration noRewards;
    // Findings carry the index of the configuration and, inside it, of the reward. In the last
    // case entry 0 gives two, and entries 1 and 2 are still checked after it.
    const std::vector<Case> cases = {
        {std::nullopt, {"ReplacementConfigurations can not be null."}},
        {std::vector<Ev::RewardReplacementConfiguration>{}, {"ReplacementConfigurations : Cannot be empty"}},
        {std::vector<Ev::RewardReplacementConfiguration>{entry, emptyRewards, noRewards},
         {"ReplacementConfigurations[0].RewardsToReplace[0].RewardType : Cannot be undefined",
          "ReplacementConfigurations[0].RewardsToReplace[0].Multiplier : Multiplier must be greater than 0",
          "ReplacementConfigurations[1].RewardsToReplace : Cannot be empty",
          "ReplacementConfigurations[2].RewardsToReplace can not be null."}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, by the number of configurations or as "none" when
        // the list is absent.
        SCOPED_TRACE(c.configurations ? std::to_string(c.configurations->size()) + " configurations" : "none");
        // Replaces the list from the previous case, including with nullopt; only the replacement
        // reward carries over.
        configuration.SetReplacementConfigurations(c.configurations);
        ValidationResult result;
        validator.Validate(configuration, result);
        EXPECT_EQ(listFindings(result), c.expected);
    }
}

}  // namespace
