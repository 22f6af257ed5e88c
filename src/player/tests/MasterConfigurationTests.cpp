/*
 * Checks how the master configuration document is built, read and written. A new GameMasterData
 * holds the built-in defaults, FromJson lays the given text over them, and ToJson writes the
 * result out again. The tests compare either whole JSON trees, where the default tree plus one
 * expected change must equal what was read, or single fields. A golden file and a table of
 * built-in values pin the defaults themselves, and a visitor over the sections checks that each
 * one is a separate object.
 */
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"

#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/config/DeploymentAddresses.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "runtime/File.h"
#include "runtime/json/JsonException.h"

namespace Brask::Tezra::Player {
namespace {

using MasterConfigurationTestsJson = nlohmann::ordered_json;
using Configuration::TweakDataConfiguration;

std::string DefaultText() { return GameMasterData().ToJson(true); }

// The ordered JSON type keeps members in the order they were written, so comparing two trees also
// compares the order of their keys.
MasterConfigurationTestsJson DefaultTree() { return MasterConfigurationTestsJson::parse(GameMasterData().ToJson()); }

// Reads the text and writes it back, so a comparison with the result covers both directions at
// once.
MasterConfigurationTestsJson Read(const std::string& text) {
    return MasterConfigurationTestsJson::parse(GameMasterData::FromJson(text)->ToJson());
}

class MasterConfigurationTest : public ::testing::Test {
protected:
    // The deployment addresses are shared by the whole process. Resetting them here keeps
    // addresses set by an earlier test out of the defaults.
    void SetUp() override { Configuration::DeploymentAddresses::Set({}); }
};

TEST_F(MasterConfigurationTest, TheDefaultDocumentMatchesItsGoldenText) {
    // The golden text was checked entry by entry against the built-in tables; a change of a
    // default shows here as a diff.
    const std::string path = std::string(TEZRA_SOURCE_DIR) + "/src/player/tests/data/DefaultGameMasterData.json";
    // The stored file ends in a line break that ToJson does not write, hence the one added here.
    EXPECT_EQ(DefaultText() + "\n", Runtime::File::ReadAllText(path));
}

// Each case edits a copy of the default tree into the expected one. An empty edit means that the
// text must have no effect at all, and comparing whole trees also catches changes in sections the
// text never named.
TEST_F(MasterConfigurationTest, ReadingChangesExactlyWhatTheTextGives) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(MasterConfigurationTestsJson&)> expectedChange;  // applied to the default tree
    };
    // Keys match by exact case, so "tweakData" counts as unknown, and unknown keys are passed over
    // without an error. A section given as null keeps its defaults.
    const std::vector<Case> cases = {
        {"empty object", "{}", [](MasterConfigurationTestsJson&) {}},
        {"one tuning key", R"({"TweakData": {"IsCurrentVersionDisabled": true}})",
         [](MasterConfigurationTestsJson& tree) { tree["TweakData"]["IsCurrentVersionDisabled"] = true; }},
        {"section key in another case", R"({"tweakData": {"AmountOfEnergy": 9}})",
         [](MasterConfigurationTestsJson&) {}},
        {"member key in another case", R"({"TweakData": {"amountOfEnergy": 9}})", [](MasterConfigurationTestsJson&) {}},
        {"unknown keys", R"({"NoSuchSection": 1, "TweakData": {"NoSuchKey": [1]}})",
         [](MasterConfigurationTestsJson&) {}},
        {"section given as null", R"({"TweakData": null, "GachaData": null})", [](MasterConfigurationTestsJson&) {}},
        {"object with no known keys", R"({"GachaData": {"Unknown": true}})", [](MasterConfigurationTestsJson&) {}},
        {"guest bird pre-level popup switches",
         R"({"GuestBirdConfiguration": {"PreLevelPopupFlag": 2, "AllowPreLevelPopupWithSpells": false}})",
         [](MasterConfigurationTestsJson& tree) {
             // Given as the number 2 but written back by name: enumerations are read in either
             // form and written as names.
             tree["GuestBirdConfiguration"]["PreLevelPopupFlag"] = "OnlyWhenUnlocked";
             tree["GuestBirdConfiguration"]["AllowPreLevelPopupWithSpells"] = false;
         }},
        {"empty list replaces a built-in one", R"({"TweakData": {"HelpLimits": []}})",
         [](MasterConfigurationTestsJson& tree) {
             // An empty list is a value of its own and clears the built-in entries, unlike a
             // missing key.
             tree["TweakData"]["HelpLimits"] = MasterConfigurationTestsJson::array();
         }},
        {"enumeration by name", R"({"TweakData": {"UserDataSource": "VantorOnly"}})",
         [](MasterConfigurationTestsJson& tree) { tree["TweakData"]["UserDataSource"] = "VantorOnly"; }},
        {"dictionary replaced whole", R"({"TweakData": {"SpellWeights": {"Chili": 1}}})",
         [](MasterConfigurationTestsJson& tree) {
             // Dictionaries are not merged key by key: after reading, Chili is the only weight
             // left.
             tree["TweakData"]["SpellWeights"] = MasterConfigurationTestsJson{{"Chili", 1}};
         }},
        {"record of another subsystem", R"({"ApplicationConfiguration": {"ScreenTimeout": 30}})",
         [](MasterConfigurationTestsJson& tree) { tree["ApplicationConfiguration"]["ScreenTimeout"] = 30; }},
    };
    for (const Case& c : cases) {
        // Built anew for each case because the edit changes the tree in place.
        MasterConfigurationTestsJson expected = DefaultTree();
        c.expectedChange(expected);
        EXPECT_EQ(Read(c.text), expected) << c.name;
    }
}

TEST_F(MasterConfigurationTest, GivenListsHoldOnlyTheirOwnEntries) {
    auto document = GameMasterData::FromJson(R"({"TweakData": {"LoyaltyProgramRewards": [
        {"RequiredLoyaltyPoints": 7, "RewardsData": [{"RewardType": "BlackPearl", "Amount": 1}]},
        {"RequiredLoyaltyPoints": 9}]}})");
    // A reference into the document, which therefore has to stay alive until the last check.
    const auto& tiers = document->TweakData->LoyaltyProgramRewards;
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0].RequiredLoyaltyPoints, 7);
    ASSERT_EQ(tiers[0].RewardsData.size(), 1u);
    EXPECT_EQ(tiers[0].RewardsData[0].at("RewardType").Get(), MasterConfigurationTestsJson("BlackPearl"));
    EXPECT_EQ(tiers[1].RequiredLoyaltyPoints, 9);
    // The second tier gives no rewards and so has none. It must not take over those of the
    // built-in tier at the same position.
    EXPECT_TRUE(tiers[1].RewardsData.empty());
    // The other tuning keys keep their defaults.
    EXPECT_EQ(document->TweakData->AmountOfEnergy, 5);
}

TEST_F(MasterConfigurationTest, TheArenaShopsForcedSetsGivenReplaceTheBuiltInOnes) {
    auto document = GameMasterData::FromJson(
        R"({"ArenaConfiguration": {"ArenaShopConfiguration": {"HatSetsToForceOnArena": ["Pirate"]}}})");
    const auto& shop = document->ArenaConfiguration->ArenaShopConfiguration;
    // The list is replaced while its neighbour IsEnabled keeps its default, so a nested record is
    // merged member by member.
    EXPECT_EQ(shop.HatSetsToForceOnArena, std::vector<std::string>{"Pirate"});
    EXPECT_TRUE(shop.IsEnabled);
    // Read after the override above, to show that a given list does not leak into the defaults of
    // later documents.
    EXPECT_EQ(GameMasterData::FromJson("{}")->ArenaConfiguration->ArenaShopConfiguration.HatSetsToForceOnArena,
              (std::vector<std::string>{"AtlanteanGuard", "Celestial"}));
}

// An absent section is filled from the defaults and is never null, so callers can dereference it
// without a check.
TEST_F(MasterConfigurationTest, AMasterConfigurationWithoutAnArenaSectionGivesTheArenaDefaults) {
    const auto document = GameMasterData::FromJson("{}");
    const Competitive::ArenaConfiguration& arena = *document->ArenaConfiguration;
    EXPECT_EQ(arena.RestartMatchCostSequence, (std::vector<int32_t>{60, 180, 360, 720, 1440}));
    EXPECT_EQ(arena.NewOpponentCostSequence, (std::vector<int32_t>{100, 250, 750, 2000, 5000}));
    EXPECT_EQ(arena.SeasonalTitleRangeLimits, (std::vector<int32_t>{100, 500}));
    EXPECT_EQ(arena.FreeTicketIntervalInMinutes, 180);
    EXPECT_EQ(arena.ValidLeagueNameForSeasonalTitle, Competitive::Arena::LeagueName::Master);
    EXPECT_EQ(arena.MinimumWinsToQualifyForEndSeasonRewards, 5);
    EXPECT_EQ(arena.InitialTicketsAmount, 10);
    EXPECT_EQ(arena.MinAmountToForceMatchAgainstFakeOpponent, 1);
    EXPECT_FALSE(arena.CanChooseNewOpponent);
    EXPECT_TRUE(arena.MatchingGroup.empty());
    EXPECT_EQ(arena.EventRunSettings.TerrainSeeds, std::vector<int32_t>{1248244});
    // An assertion that ends the test, because the optional is dereferenced right below.
    ASSERT_TRUE(arena.EventRunSettings.NumPigsPerRoom.has_value());
    EXPECT_EQ(arena.EventRunSettings.NumPigsPerRoom->Min, 7);
    EXPECT_EQ(arena.EventRunSettings.NumPigsPerRoom->Max, 12);
    EXPECT_EQ(arena.EventRunSettings.PigList, "Randomize/PigLists/PigList_Arena_New_Default.txt");
    EXPECT_FALSE(arena.EventRunSettings.Themes.empty());
    EXPECT_EQ(arena.ArenaShopConfiguration.HatSetsToForceOnArena,
              (std::vector<std::string>{"AtlanteanGuard", "Celestial"}));

    // Gives one enumeration and one range two levels down. Both must arrive, and the ticket amount
    // next to them must keep its 10.
    const auto given = GameMasterData::FromJson(
        R"({"ArenaConfiguration": {"ValidLeagueNameForSeasonalTitle": "Diamond", "EventRunSettings": {"NumRooms": {"Min": 3, "Max": 5}}}})");
    EXPECT_EQ(given->ArenaConfiguration->ValidLeagueNameForSeasonalTitle, Competitive::Arena::LeagueName::Diamond);
    EXPECT_EQ(given->ArenaConfiguration->EventRunSettings.NumRooms->Max, 5);
    EXPECT_EQ(given->ArenaConfiguration->InitialTicketsAmount, 10);
}

TEST_F(MasterConfigurationTest, TheRewardRulesKeepTheirBuiltInValuesAndAGivenEggListReplacesTheirs) {
    auto document = GameMasterData::FromJson("{}");
    const Gachas::RewardConfiguration& defaults = *document->RewardConfiguration;
    std::vector<int32_t> weights;
    // Collecting the weights first lets one comparison check count, order and values together.
    for (const auto& egg : defaults.JackpotRewardConfigurations) weights.push_back(egg.Weight);
    EXPECT_EQ(weights, (std::vector<int32_t>{10, 15, 20, 25, 25}));
    EXPECT_EQ(defaults.FeatherBonusGachaRepickCosts, (std::vector<int32_t>{0, 120, 250, 600, 1200}));
    EXPECT_EQ(defaults.FeatherBonusCardConfigurations.size(), 5u);
    // Gathered into one list so that a mismatch prints all five amounts at once.
    EXPECT_EQ((std::vector<int32_t>{defaults.Tier1CostumeFallbackGemsAmount, defaults.Tier2CostumeFallbackGemsAmount,
                                    defaults.Tier3CostumeFallbackGemsAmount, defaults.Tier4CostumeFallbackGemsAmount,
                                    defaults.Tier10CostumeFallbackGemsAmount}),
              (std::vector<int32_t>{1, 10, 50, 100, 2000}));

    // Mixes a single number with a list: the number changes only its own tier, while the list of
    // five built-in eggs shrinks to the one given.
    auto given = GameMasterData::FromJson(R"({"RewardConfiguration": {"Tier3CostumeFallbackGemsAmount": 7,
        "JackpotRewardConfigurations": [{"Weight": 3, "Rewards": [{"RewardType": "BlackPearl", "Amount": 2}]}]}})");
    const Gachas::RewardConfiguration& rules = *given->RewardConfiguration;
    ASSERT_EQ(rules.JackpotRewardConfigurations.size(), 1u) << "the given eggs are not added to the built-in ones";
    EXPECT_EQ(rules.JackpotRewardConfigurations[0].Weight, 3);
    EXPECT_EQ(rules.Tier3CostumeFallbackGemsAmount, 7);
    // Not named in the text, so the built-in amount stays.
    EXPECT_EQ(rules.Tier10CostumeFallbackGemsAmount, 2000);
    EXPECT_EQ(rules.FeatherBonusGachaRepickCosts.size(), 5u);
}

// Merging stops at the dictionary: DropRates is replaced as a whole, but its neighbours in the
// section are kept.
TEST_F(MasterConfigurationTest, GachaDropRatesGivenAloneReplaceOnlyTheRates) {
    auto document = GameMasterData::FromJson(
        R"({"GachaData": {"DropRates": {"Free": [{"PercentChance": 100, "Identifier": "Set3"}]}}})");
    const Configuration::GachaDataConfiguration& gacha = *document->GachaData;
    // Asserted before the lookups below, since at() throws for a missing key.
    ASSERT_EQ(gacha.DropRates.size(), 1u);
    ASSERT_EQ(gacha.DropRates.at("Free").size(), 1u);
    EXPECT_EQ(gacha.DropRates.at("Free")[0].Identifier, "Set3");
    EXPECT_FALSE(gacha.DropRates.contains("Premium")) << "a gacha type missing from the given rates has none";

    // Starting from the default section and changing only the rates checks every other member
    // without listing them.
    MasterConfigurationTestsJson expected = DefaultTree()["GachaData"];
    // The array has to be asked for by name, because the JSON library turns a braced list of pairs
    // that start with a string into an object.
    expected["DropRates"] =
        MasterConfigurationTestsJson{{"Free", MasterConfigurationTestsJson::array({MasterConfigurationTestsJson{
                                                  {"PercentChance", 100}, {"Identifier", "Set3"}}})}};
    EXPECT_EQ(MasterConfigurationTestsJson::parse(document->ToJson())["GachaData"], expected)
        << "reward sets, card counts and repick costs keep their built-in values";
}

// Text that is empty, cut short or not an object is refused, and so is a wrong type deep inside.
// One bad member rejects the whole document, so a caller never gets a partly read one.
TEST_F(MasterConfigurationTest, TextThatDoesNotReadYieldsNoDocument) {
    // A section given as 5 is an error although null is accepted. 3000000000 is more than
    // 2147483647, the largest signed 32-bit number, and is refused instead of wrapping around.
    for (const char* text :
         {"", "   ", "null", "[]", "{\"TweakData\": ", "not json", R"({"TweakData": 5})",
          R"({"TweakData": {"AmountOfEnergy": "five"}})", R"({"TweakData": {"UserDataSource": "Nowhere"}})",
          R"({"TweakData": {"AmountOfEnergy": 3000000000}})"}) {
        EXPECT_THROW(GameMasterData::FromJson(text), Runtime::Json::JsonException) << text;
    }
}

TEST_F(MasterConfigurationTest, BuiltInDefaultsFollowTheTables) {
    GameMasterData document;
    const TweakDataConfiguration& tweak = *document.TweakData;
    EXPECT_EQ(tweak.EnergyReplenishTimeInSeconds, 1800);
    EXPECT_EQ(tweak.AmountOfEnergy, 5);
    EXPECT_TRUE(tweak.DisableHashedFileSystem);
    EXPECT_EQ(tweak.UserDataSource, Configuration::UserPublicDataSource::VantorWithTezraServerFallback);
    EXPECT_EQ(tweak.LoyaltyProgramRewards.size(), 24u);
    EXPECT_EQ(tweak.ScheduledNotificationsAndroid.size(), 13u);
    EXPECT_EQ(tweak.ScheduledNotificationsIOS.size(), 13u);
    EXPECT_FALSE(tweak.FallbackProductFilter);
    // No value at all is the default here, which differs from a default of zero.
    EXPECT_FALSE(tweak.VideoAdViewsPerReset.has_value());
    EXPECT_FALSE(tweak.MinutesBetweenVideoAdViewsReset.has_value());
    EXPECT_EQ(tweak.TermsAndConditionsFallbackURL, "https://www.tezra.invalid/privacyweb/index.html?locale=en");

    // Ends the test on a wrong count, because the first filter is used right after.
    ASSERT_EQ(tweak.ShopProductFilters.size(), 1u);
    const auto& products = tweak.ShopProductFilters[0].ProductMetaDatas;
    EXPECT_EQ(tweak.ShopProductFilters[0].Id, "Base");
    EXPECT_EQ(products.size(), 70u);
    // Two product ids appear twice in the table with different contents, so an id alone does not
    // pick out one entry. The positions are collected in table order, so [0] is the earlier entry
    // and [1] the later one.
    std::vector<size_t> pack3999;
    std::vector<size_t> gemLetter999;
    for (size_t i = 0; i < products.size(); ++i) {
        if (products[i].Id == "pack.3999") pack3999.push_back(i);
        if (products[i].Id == "com.brask.quon.gemletter.999") gemLetter999.push_back(i);
    }
    // Both counts are asserted before the positions are used as indexes.
    ASSERT_EQ(pack3999.size(), 2u);
    ASSERT_EQ(gemLetter999.size(), 2u);
    EXPECT_EQ(products[pack3999[0]].ArtId, Configuration::ProductArtId::DunmorsBundle);
    EXPECT_EQ(products[pack3999[1]].Type, Configuration::TEZRAIAPType::FeatureOffer);
    EXPECT_EQ(products[gemLetter999[0]].ArtId, Configuration::ProductArtId::GemLetter);
    EXPECT_EQ(products[gemLetter999[1]].Metadata.at("CooldownSpecificTime"), "5:0");

    // The two built-in chances add up to 100: 90 for Set1 and 10 for Set2.
    const auto& freeRates = document.GachaData->DropRates.at("Free");
    ASSERT_EQ(freeRates.size(), 2u);
    EXPECT_EQ(freeRates[0].PercentChance, 90);
    EXPECT_EQ(freeRates[0].Identifier, "Set1");
    EXPECT_EQ(freeRates[1].PercentChance, 10);
    EXPECT_EQ(freeRates[1].Identifier, "Set2");
    // `contains` only looks, whereas indexing a map with a missing key would add it.
    EXPECT_FALSE(document.GachaData->DropRates.contains("Custom"));

    EXPECT_EQ(document.TezraServerConfiguration->LoginRefreshTime, 900);
    EXPECT_EQ(document.ApplicationConfiguration->ScreenTimeout, -2);
    // With 0 the synchronizer has no waiting time between fetches until a configuration text gives
    // one.
    EXPECT_EQ(document.GameMasterDataSynchronizerConfiguration->MinimumSecondsBetweenFetches, 0);
}

// A visitor for JsonFields, which calls it with the key and the pointer of each section. The call
// operator is a template because every section has its own type; the addresses are kept untyped so
// that they fit in one list.
struct SectionCounter {
    std::vector<const void*> seen;
    int nulls = 0;
    template <class T>
    void operator()(const char*, std::shared_ptr<T>& section) {
        if (!section) ++nulls;
        // A null section is added too, so the size of the list is the number of sections visited,
        // filled or not.
        seen.push_back(section.get());
    }
};

TEST_F(MasterConfigurationTest, EverySectionIsItsOwnObjectFromTheStart) {
    SectionCounter counter;
    GameMasterData document;
    GameMasterData::JsonFields(counter, document);
    // Has to be changed along with the document whenever a section is added or removed.
    EXPECT_EQ(counter.seen.size(), 115u);
    EXPECT_EQ(counter.nulls, 0);
    // Sorting puts equal addresses next to each other, so one pass over neighbours finds any
    // section shared by two keys. Reaching the end means there is none. The sections are all alive
    // at once, so different addresses really are different objects.
    std::sort(counter.seen.begin(), counter.seen.end());
    EXPECT_EQ(std::adjacent_find(counter.seen.begin(), counter.seen.end()), counter.seen.end());
}

}  // namespace
}  // namespace Brask::Tezra::Player
