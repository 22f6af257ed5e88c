/*
 * Runs costume chest and costume shop configurations through the harness's validators and compares
 * the messages they return, mostly as whole lists in exact order. Each of the two fixtures owns a
 * harness, whose released costumes the validators look ids up in, and a configuration that passes
 * or is built from items that pass. A test changes that configuration or the released costumes and
 * calls Validate again, so a later check in the same test still sees the earlier changes. The
 * chest fixture's Validate also takes out one finding that its configuration causes in every
 * complete run. Where the validator itself is expected to fail, tests call the harness directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "events/core/validation/tests/ValidationTestSupport.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using CostumeConfigValidatorsTestsTier = Costumes::CostumeTierId;
using CostumeConfigValidatorsTestsEvolution = Costumes::CostumeEvolutionTier;

// Keeps the messages that start with the prefix, in their original order, so the result can still
// be compared with ElementsAre. Used where one configuration breaks rules in several sections and
// a test looks at one section at a time.
std::vector<std::string> CostumeConfigValidatorsTestsUnder(const std::vector<std::string>& messages,
                                                           std::string_view prefix) {
    std::vector<std::string> kept;
    for (const std::string& message : messages) {
        // With position 0, rfind can match only at the very start, so a prefix found later in the
        // text does not count. A message shorter than the prefix gives npos and is dropped.
        if (message.rfind(prefix, 0) == 0) kept.push_back(message);
    }
    return kept;
}

// Two released Rare costumes in the regular pool, one Legendary featured;
// the replacement resource is left unset, so every run also reports that.
struct CostumeConfigValidatorsTestsChestFixture {
    CostumeConfigValidatorsTestsChestFixture() {
        // The order of the Add calls matters: tests reach the costumes by index, with rareA at 0,
        // rareB at 1 and legend at 2.
        for (const char* id : {"rareA", "rareB"})
            harness.Released->Add(id)->TierId = CostumeConfigValidatorsTestsTier::Rare;
        auto featured = harness.Released->Add("legend");
        featured->TierId = CostumeConfigValidatorsTestsTier::Legendary;
        // The line-up has this one bird, so naming another bird for the featured costume is a
        // finding.
        featured->BirdLineup = {"DarEzid"};
        // 1 is the lowest price that passes, as the check asks for more than 0.
        configuration.SingleRollGemPrice = 1;
        configuration.MultiRollGemPrice = 1;
        configuration.RegularCostumeSets = std::make_shared<std::vector<Costumes::CostumeSetId>>(
            std::vector<Costumes::CostumeSetId>{Costumes::CostumeSetId("rareA"), Costumes::CostumeSetId("rareB")});
        // The null second member names no birds for the featured costume, which passes without a
        // finding.
        configuration.FeaturedCostumes = std::make_shared<std::vector<Ev::FeaturedCostumeSet>>(
            std::vector<Ev::FeaturedCostumeSet>{{Costumes::CostumeSetId("legend"), nullptr}});
        // The weighted tiers must be those of the pools: Rare for the regular costumes and
        // Legendary for the featured one. A tier found on one side only is reported as a mismatch.
        Ev::CostumeTierWeights weights;
        (*weights.Regular)[CostumeConfigValidatorsTestsTier::Rare] = {
            {CostumeConfigValidatorsTestsEvolution::Basic, 10}};
        (*weights.Featured)[CostumeConfigValidatorsTestsTier::Legendary] = {
            {CostumeConfigValidatorsTestsEvolution::Basic, 5}};
        configuration.Weights = weights;
        // Each pair of tier and evolution tier weighted above needs a rate here, or the coverage
        // check reports it. Tests change the entries by index: 0 is Rare and 1 is Legendary. A
        // test that adds an evolution tier to the weights adds its rate here too, to keep coverage
        // findings out of its result.
        configuration.DuplicateConversionRates = std::make_shared<std::vector<Ev::TierDuplicateConversionRates>>(
            std::vector<Ev::TierDuplicateConversionRates>{
                {CostumeConfigValidatorsTestsTier::Rare,
                 std::make_shared<Ev::EvolutionTierValues>(
                     Ev::EvolutionTierValues{{CostumeConfigValidatorsTestsEvolution::Basic, 1}})},
                {CostumeConfigValidatorsTestsTier::Legendary,
                 std::make_shared<Ev::EvolutionTierValues>(
                     Ev::EvolutionTierValues{{CostumeConfigValidatorsTestsEvolution::Basic, 1}})}});
    }

    // Returns the findings without the one about the unset replacement resource, so a test lists
    // just what its own change causes. It also expects that finding to be there, so it suits only
    // runs in which the validator gets through all its steps; a run that stops early would fail
    // the expectation.
    std::vector<std::string> Validate() {
        std::vector<std::string> messages = harness.Validate(Ev::EventType::CostumeChestEvent, configuration);
        const std::string unset = "DuplicateReplacementResourceId : Replacement Resource ID must be set";
        EXPECT_THAT(messages, Contains(unset));
        // Removes the elements equal to the whole text, so a finding that differs in any character
        // stays in the list.
        std::erase(messages, unset);
        return messages;
    }

    Harness harness;
    Ev::CostumeChestEventConfiguration configuration;
};

// The baseline for the other chest tests: because the untouched fixture gives nothing here, a
// finding in another test comes from that test's own change.
TEST(CostumeChestEventConfigValidatorTest, AValidChestHasOnlyTheUnsetResource) {
    CostumeConfigValidatorsTestsChestFixture chest;
    EXPECT_THAT(chest.Validate(), IsEmpty());
}

TEST(CostumeChestEventConfigValidatorTest, RollPrices) {
    CostumeConfigValidatorsTestsChestFixture chest;
    chest.configuration.SingleRollGemPrice = 0;
    chest.configuration.MultiRollGemPrice = 0;
    // With an amount of 0 the multi roll price is not checked, so its price of 0 gives no finding
    // and only the single roll price is reported.
    chest.configuration.MultiRollAmount = 0;
    EXPECT_THAT(chest.Validate(), ElementsAre("SingleRollGemPrice : SingleRollGemPrice must be greater than 0."));
    chest.configuration.MultiRollAmount = 1;
    // An amount of 1 turns the multi roll check on. The single roll price is still 0 and still
    // reported, hence Contains and not an exact list.
    EXPECT_THAT(chest.Validate(), Contains("MultiRollGemPrice : MultiRollGemPrice must be greater than 0."));
}

TEST(CostumeChestEventConfigValidatorTest, TierMismatchSkipsTheEvolutionCheck) {
    // Legendary gets a regular weight although both regular costumes are Rare. The Final rate is
    // added to entry 1, the Legendary one, so rate coverage stays complete. The mismatch is then
    // the only finding: the tier is not also checked for a costume with a Final release date.
    CostumeConfigValidatorsTestsChestFixture chest;
    (*chest.configuration.Weights->Regular)[CostumeConfigValidatorsTestsTier::Legendary] = {
        {CostumeConfigValidatorsTestsEvolution::Final, 1}};
    (*chest.configuration.DuplicateConversionRates)[1].EvolutionTierRates->insert(
        {CostumeConfigValidatorsTestsEvolution::Final, 2});
    EXPECT_THAT(chest.Validate(), ElementsAre("RegularCostumeTier : RegularCostumeSets/RegularWeight tier mismatch "
                                              "(Legendary): Tier exists in the one, but not the other"));
}

TEST(CostumeChestEventConfigValidatorTest, EvolutionTiersCountOnlyWhenReleasedByTheStart) {
    CostumeConfigValidatorsTestsChestFixture chest;
    // The event starts 2025-03-01; the final tiers come later.
    for (const auto& costume : chest.harness.Released->Costumes) costume->FinalReleaseDate = DateTime(2025, 4, 1);
    (*chest.configuration.Weights->Regular)[CostumeConfigValidatorsTestsTier::Rare] = {
        {CostumeConfigValidatorsTestsEvolution::Basic, 10}, {CostumeConfigValidatorsTestsEvolution::Final, 0}};
    (*chest.configuration.DuplicateConversionRates)[0].EvolutionTierRates->insert(
        {CostumeConfigValidatorsTestsEvolution::Final, 1});
    // The weight of Final is 0, so it does not matter that no Rare costume has its final tier by
    // the start of the event.
    EXPECT_THAT(chest.Validate(), IsEmpty());
    (*chest.configuration.Weights
          ->Regular)[CostumeConfigValidatorsTestsTier::Rare][CostumeConfigValidatorsTestsEvolution::Final] = 1;
    // At weight 1 the tier could be rolled, but the release on 2025-04-01 comes after the start on
    // 2025-03-01, so the date counts as not set.
    EXPECT_THAT(chest.Validate(), ElementsAre("RegularCostumeTier : RegularCostumeSets/RegularWeight evolution tier "
                                              "error: No costume sets of tier Rare has a Final release date set"));
}

TEST(CostumeChestEventConfigValidatorTest, WeightSums) {
    CostumeConfigValidatorsTestsChestFixture chest;
    (*chest.configuration.Weights->Featured)[CostumeConfigValidatorsTestsTier::Legendary] = {
        {CostumeConfigValidatorsTestsEvolution::Basic, 0}};
    // The one Legendary weight is 0, so the featured sum is 0. The regular weights still sum to 10
    // and pass.
    EXPECT_THAT(chest.Validate(),
                ElementsAre("Weights.Featured : The sum of all weighted tiers must be greater than 0"));

    (*chest.configuration.Weights->Regular)[CostumeConfigValidatorsTestsTier::Rare] = {
        {CostumeConfigValidatorsTestsEvolution::Basic, std::numeric_limits<int64_t>::max()},
        {CostumeConfigValidatorsTestsEvolution::Upgraded, 1}};
    // The largest int64 plus 1 does not fit, and the sum fails instead of wrapping round. That
    // ends the validator with a single error under its class name. The featured sum is still 0 and
    // the replacement resource still unset, but neither is reported, so the harness is called
    // directly and not through the fixture.
    const auto messages = chest.harness.Validate(Ev::EventType::CostumeChestEvent, chest.configuration);
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_THAT(messages[0], HasSubstr(".Brask.Tezra.GameServer.Events.Commons.ConfigValidators."
                                       "CostumeChestEventConfigValidator : "));
}

// Missing weights fail the validator where a step first reads them; the
// findings of the steps before stay. (The record reads a missing Regular or
// Featured map as an empty one.)
TEST(CostumeChestEventConfigValidatorTest, MissingWeightsFailWhereTheyAreRead) {
    const std::string failure =
        ".Brask.Tezra.GameServer.Events.Commons.ConfigValidators.CostumeChestEventConfigValidator : ";
    CostumeConfigValidatorsTestsChestFixture chest;
    // An unknown id gives a finding in a step that runs before the weights are read, which shows
    // that earlier findings survive the failure.
    chest.configuration.RegularCostumeSets->push_back(Costumes::CostumeSetId("nope"));
    chest.configuration.Weights.reset();
    // Called on the harness because the run stops before the unset resource is reported, and the
    // fixture's Validate would expect that message.
    const auto messages = chest.harness.Validate(Ev::EventType::CostumeChestEvent, chest.configuration);
    ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
    EXPECT_EQ(messages[0], "RegularCostumeSets : Invalid costume ID: nope");
    EXPECT_THAT(messages[1], HasSubstr(failure));
}

TEST(CostumeChestEventConfigValidatorTest, HatShopPoolFeaturedChecksAndRateCoverage) {
    CostumeConfigValidatorsTestsChestFixture chest;
    // rareA and legend become purchasable, while rareB does not.
    chest.harness.Released->Costumes[0]->PurchasableViaHatShop = true;
    chest.harness.Released->Costumes[2]->PurchasableViaHatShop = true;
    // With no regular costumes listed, the pool falls back to the purchasable hats, here rareA and
    // legend. So legend is both regular and featured, which is the overlap, and Legendary is in
    // the pool without a regular weight, which is the tier mismatch.
    chest.configuration.RegularCostumeSets->clear();
    chest.configuration.FeaturedCostumes->front().Birds = std::make_shared<std::vector<Costumes::BirdIdV2>>(
        std::vector<Costumes::BirdIdV2>{Costumes::BirdIdV2("VudariZizu")});
    (*chest.configuration.DuplicateConversionRates)[1].EvolutionTierRates->clear();
    // The emptied Legendary rates leave the featured weight for Basic without a conversion rate,
    // which gives the last finding checked below.
    const auto messages = chest.Validate();
    EXPECT_THAT(CostumeConfigValidatorsTestsUnder(messages, "FeaturedCostumes"),
                ElementsAre("FeaturedCostumes : Bird ID (VudariZizu) not part of line up for legend",
                            "FeaturedCostumes : FeaturedCostumes costume (legend) overlaps with RegularCostumeSets (an "
                            "empty reward pool defaults to purchasable hats)"));
    EXPECT_THAT(messages, Contains(HasSubstr("RegularCostumeSets/RegularWeight tier mismatch (Legendary)")));
    EXPECT_THAT(CostumeConfigValidatorsTestsUnder(messages, "DuplicateConversionRates"),
                ElementsAre("DuplicateConversionRates : No duplicate conversion rate found for tier Legendary and "
                            "evolution tier Basic (used in Featured Weights)"));
}

// Holds one released costume, hat, with birds b and c and the evolution tiers Basic and Upgraded.
// Birds or tiers beyond these are unknown to the set. Its Validate hides nothing, since items made
// by Item pass unless a test changes them or repeats a bird.
struct CostumeConfigValidatorsTestsShopFixture {
    CostumeConfigValidatorsTestsShopFixture() {
        auto hat = harness.Released->Add("hat");
        hat->BirdLineup = {"b", "c"};
        hat->EvolutionTiers = {CostumeConfigValidatorsTestsEvolution::Basic,
                               CostumeConfigValidatorsTestsEvolution::Upgraded};
    }
    // Builds an item for hat with one Basic price of 10. Each call makes its own bird and price
    // lists, so a test can change one item without touching the others. No birds gives an empty
    // list, not a null one.
    Ev::CostumeShopItem Item(std::vector<std::string> birds) {
        auto ids = std::make_shared<std::vector<Costumes::BirdIdV2>>();
        for (auto& bird : birds) ids->push_back(Costumes::BirdIdV2(bird));
        return {Costumes::CostumeSetId("hat"), ids,
                std::make_shared<Ev::EvolutionTierValues>(
                    Ev::EvolutionTierValues{{CostumeConfigValidatorsTestsEvolution::Basic, 10}})};
    }
    std::vector<std::string> Validate() { return harness.Validate(Ev::EventType::CostumeShopEvent, configuration); }

    Harness harness;
    Ev::CostumeShopEventConfiguration configuration;
};

TEST(CostumeShopEventConfigValidatorTest, RepeatedBirdsAreReportedUnderTheEarlierItem) {
    CostumeConfigValidatorsTestsShopFixture shop;
    // Items 0 and 2 both sell b. Item 1 sells the same costume set but another bird, so it clashes
    // with neither.
    shop.configuration.ShopItems = {shop.Item({"b"}), shop.Item({"c"}), shop.Item({"b"})};
    EXPECT_THAT(shop.Validate(), ElementsAre("ShopItems[0].BirdIds[0] : Bird ID must not be repeated in another shop "
                                             "item with the same costume set (index: 2)"));
    // Now b is in items 0, 2 and 3, and each pair gives one finding: 0 with 2, 0 with 3 and 2 with
    // 3. They are ordered by the earlier item, then by the later one.
    shop.configuration.ShopItems.push_back(shop.Item({"b"}));
    EXPECT_THAT(shop.Validate(),
                ElementsAre("ShopItems[0].BirdIds[0] : Bird ID must not be repeated in another shop item with the "
                            "same costume set (index: 2)",
                            "ShopItems[0].BirdIds[0] : Bird ID must not be repeated in another shop item with the "
                            "same costume set (index: 3)",
                            "ShopItems[2].BirdIds[0] : Bird ID must not be repeated in another shop item with the "
                            "same costume set (index: 3)"));
}

// Only an item without any costume set text is unset; an empty text is a set
// id that names no costume.
TEST(CostumeShopEventConfigValidatorTest, AnItemWithoutACostumeSetMustSetOne) {
    // Reads items from JSON with the event payload settings, so that a key left out of the text
    // stays different from one with an empty value.
    auto read = [](std::string_view json) {
        return Runtime::Json::Deserialize<Ev::CostumeShopItem>(
            json, Brask::Tezra::GameServer::Common::EventPayloadJsonSettings);
    };
    CostumeConfigValidatorsTestsShopFixture shop;
    shop.configuration.ShopItems = {read(R"({"BirdIds":["zzz"]})"), read(R"({"CostumeSetId":"","BirdIds":["zzz"]})")};
    // Bird zzz is in no line-up and neither item has prices, yet only the costume set is reported:
    // without a known set the item's other checks add nothing. The two spaces in the second
    // message stand around the empty id.
    EXPECT_THAT(shop.Validate(), ElementsAre("ShopItems[0].CostumeSetId : Costume Set ID must be set",
                                             "ShopItems[1].CostumeSetId : Costume Set ID  does not exist"));
}

TEST(CostumeShopEventConfigValidatorTest, UnknownSetsBirdsAndTiers) {
    CostumeConfigValidatorsTestsShopFixture shop;
    // The bird is unknown as well, but the unknown set is the only finding for this item.
    Ev::CostumeShopItem unknownSet = shop.Item({"zzz"});
    unknownSet.CostumeSetId = Costumes::CostumeSetId("nohat");
    // The set exists here, so its bird and its Final price are both checked, and both are
    // reported.
    Ev::CostumeShopItem wrong = shop.Item({"zzz"});
    wrong.TierPrices->insert({CostumeConfigValidatorsTestsEvolution::Final, 5});
    // An empty bird list passes, while a null price table is reported in the same way as an empty
    // one.
    Ev::CostumeShopItem noPrices = shop.Item({});
    noPrices.TierPrices = nullptr;
    shop.configuration.ShopItems = {unknownSet, wrong, noPrices};
    EXPECT_THAT(
        shop.Validate(),
        ElementsAre("ShopItems[0].CostumeSetId : Costume Set ID nohat does not exist",
                    "ShopItems[1].BirdIds[0] : Bird ID zzz does not exist in the costume set hat",
                    "ShopItems[1].TierPrices : Costume evolution tier Final does not exist in the costume set hat",
                    "ShopItems[2].TierPrices : Tier prices must not be empty"));
    shop.configuration.ShopItems.clear();
    EXPECT_THAT(shop.Validate(), ElementsAre("ShopItems : Shop Items must not be empty"));
}

}  // namespace
