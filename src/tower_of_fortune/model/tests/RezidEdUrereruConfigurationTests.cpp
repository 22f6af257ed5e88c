// The tower's sections of the master configuration as the server sends them, and the jackpot
// floor tests over every period.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "player/sections/tower_of_fortune/config/ToFFloorConfiguration.h"
#include "tower_of_fortune/model/RezidEdUrereruConfigurationProvider.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using GameServer::Common::Models::Rewards::RewardType;

// Reads a whole master document, so the tests cover missing sections as well as missing keys
// within a section.
std::shared_ptr<Player::GameMasterData> Read(const std::string& json) { return Player::GameMasterData::FromJson(json); }

// Takes the tiers in list order from the pairs themselves, not from the reward descriptions, where
// the key can be absent.
std::vector<int32_t> RezidEdUrereruConfigurationTestsTiers(const FloorRewardInfoConfig& floor) {
    std::vector<int32_t> tiers;
    for (const RewardTierPairConfig& pair : floor.RewardTierPairsData) tiers.push_back(pair.Tier);
    return tiers;
}

// The values below are the built-in defaults, so changing a default means changing this test with
// it.
TEST(RezidEdUrereruConfigurationTest, ASectionWithOnlyTheFloorCountKeepsEveryOtherDefault) {
    auto document = Read(R"({"RezidEdUrereru": {"AmountOfFloors": 45}})");
    const RezidEdUrereruConfiguration& read = *document->RezidEdUrereru;
    EXPECT_EQ(read.AmountOfFloors, 45);
    EXPECT_EQ(read.ContinueCostSequence, (std::vector<int32_t>{20, 50, 100, 200, 400, 800, 1600, 3200}));
    EXPECT_EQ(read.DiscountedContinueCostSequence, (std::vector<int32_t>{10, 30, 70, 120, 200, 500, 1000, 2000}));
    EXPECT_EQ(read.RegularJackpotPeriod, 5);
    EXPECT_FLOAT_EQ(read.BestCardMultiplier, 2.5f);
    EXPECT_EQ(read.FeatherRewardType, RewardType::Feathers);
    EXPECT_EQ(read.DataDrivenDefaultTowerId, "default");
    EXPECT_FLOAT_EQ(read.SaveDataValidityTimeInMinutes, 60.0f);

    // Stops the test on a wrong size, because the loop and the lookups below index the list
    // directly.
    ASSERT_EQ(read.FloorRewardsData.size(), 12u);
    // The order is part of the check: floors run downwards from 60 to 5, and row i of the tiers
    // belongs to entry i of the floors. Index 8, for example, is floor 20 with tiers 1, 2, 2, 4.
    const std::vector<int32_t> floors = {60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5};
    const std::vector<std::vector<int32_t>> tiers = {{12, 10, 10, 10}, {3, 4, 4, 4}, {3, 4, 4, 10}, {3, 3, 3, 4},
                                                     {3, 3, 3, 10},    {3, 3, 3, 4}, {3, 3, 3, 10}, {2, 2, 2, 2},
                                                     {1, 2, 2, 4},     {1, 1, 2, 2}, {1, 1, 1, 1},  {1, 1, 1, 1}};
    for (size_t i = 0; i < floors.size(); ++i) {
        EXPECT_EQ(read.FloorRewardsData[i].Floor, floors[i]);
        EXPECT_EQ(RezidEdUrereruConfigurationTestsTiers(read.FloorRewardsData[i]), tiers[i]) << "floor " << floors[i];
    }
    // Floor 60 opens with the jackpot, which has no tier key; every other pair is a costume of its tier.
    const TowerRewardDictionary& jackpot = read.FloorRewardsData[0].RewardTierPairsData[0].RewardData;
    EXPECT_EQ(jackpot.at("RewardType").Get(), nlohmann::ordered_json("Jackpot"));
    EXPECT_EQ(jackpot.at("Amount").Get(), nlohmann::ordered_json(1));
    // The tier of 12 expected for this pair above therefore comes from the pair alone.
    EXPECT_FALSE(jackpot.contains("Tier"));
    // The last pair of floor 20, whose tier is 4; the costume's own description has to name the
    // same tier.
    const TowerRewardDictionary& costume = read.FloorRewardsData[8].RewardTierPairsData[3].RewardData;
    EXPECT_EQ(costume.at("RewardType").Get(), nlohmann::ordered_json("Costume"));
    EXPECT_EQ(costume.at("Tier").Get(), nlohmann::ordered_json(4));
}

// A delivered list or dictionary is not merged with the default one, while a key left out of a
// delivered section keeps its default. Both rules are checked side by side in each section.
TEST(RezidEdUrereruConfigurationTest, DeliveredListsReplaceTheDefaultsWhole) {
    auto document = Read(R"({
        "RezidEdUrereru": {"ContinueCostSequence": [7],
                           "FloorRewardsData": [{"Floor": 10, "RewardTierPairsData": [
                               {"Tier": 2, "RewardData": {"RewardType": "HardCurrency", "Amount": 30}}]}],
                           "FeatherRewardType": "RainbowFeathers"},
        "ToFFloorConfiguration": {"RatchetFloors": [20]},
        "PigDetectorConfiguration": {"Enabled": true, "ChargesConfiguration": {"Epic": 9},
                                     "RewardTypesToIgnore": ["Feathers", "BlackPearl"]}})");
    // The single price 7 leaves nothing of the eight default prices.
    EXPECT_EQ(document->RezidEdUrereru->ContinueCostSequence, std::vector<int32_t>{7});
    ASSERT_EQ(document->RezidEdUrereru->FloorRewardsData.size(), 1u);
    EXPECT_EQ(RezidEdUrereruConfigurationTestsTiers(document->RezidEdUrereru->FloorRewardsData[0]),
              std::vector<int32_t>{2});
    EXPECT_EQ(document->RezidEdUrereru->FeatherRewardType, RewardType::RainbowFeathers);

    EXPECT_EQ(document->ToFFloorConfiguration->RatchetFloors, std::vector<int32_t>{20});
    // Not delivered in this section, so it stays at the default even though the floors beside it
    // were replaced.
    EXPECT_EQ(document->ToFFloorConfiguration->RatchetDownDurationMinutes, 5760);
    EXPECT_FALSE(document->ToFFloorConfiguration->AllowJackpotEggRatcheting);

    const PigDetectorConfiguration& detector = *document->PigDetectorConfiguration;
    EXPECT_TRUE(detector.Enabled);
    // Dictionaries follow the same rule as lists: delivering only "Epic" also removes the default
    // "Rare" and "Legendary" entries.
    ASSERT_EQ(detector.ChargesConfiguration.size(), 1u);
    EXPECT_EQ(detector.ChargesConfiguration.at("Epic"), 9);
    EXPECT_EQ(detector.RewardTypesToIgnore, (std::vector<RewardType>{RewardType::Feathers, RewardType::BlackPearl}));
    // The three default floor configurations remain, as the section does not mention them.
    EXPECT_EQ(detector.FloorConfigurations.size(), 3u);
}

// An empty document still has to provide every section as an object, since the readers here
// dereference them without a check.
TEST(RezidEdUrereruConfigurationTest, WithoutTheSectionsTheBuiltInDefaultsHold) {
    auto document = Read("{}");
    EXPECT_EQ(document->ToFFloorConfiguration->RatchetFloors, (std::vector<int32_t>{40, 50, 60}));
    const PigDetectorConfiguration& detector = *document->PigDetectorConfiguration;
    EXPECT_FALSE(detector.Enabled);
    // The default list holds one type; the test above shows a delivered list taking its place
    // instead of extending it.
    EXPECT_EQ(detector.RewardTypesToIgnore, std::vector<RewardType>{RewardType::HardCurrency});
    EXPECT_EQ(detector.ChargesGainedOnHardCurrencyContinue, 2);
    EXPECT_EQ(detector.ChargesConfiguration.at("Rare"), 2);
    EXPECT_EQ(detector.ChargesConfiguration.at("Epic"), 4);
    EXPECT_EQ(detector.ChargesConfiguration.at("Legendary"), 6);
    EXPECT_EQ(document->RezidEdUrereru->FloorRewardsData.size(), 12u);
}

// In C++ a remainder by 0 is undefined, and so is INT_MIN % -1, whose quotient does not fit an
// int. The jackpot tests must answer for both without computing them.
TEST(RezidEdUrereruConfigurationTest, JackpotFloorsAreMultiplesOfTheirPeriodAndNoPeriodDividesByZero) {
    struct Case {
        int32_t period;
        int32_t floor;
        bool jackpot;
    };
    // With period 0 only floor 0 is a jackpot floor; with -1 each floor tried is one. The sign of
    // the period does not matter otherwise: -5 accepts 10 and refuses 11. With INT_MIN the
    // remainder of 1 is 1, so floor 1 is refused.
    const Case cases[] = {
        {5, 0, true},        {5, 5, true},    {5, 10, true},      {5, 7, false},       {5, 1, false},
        {30, 30, true},      {30, 15, false}, {0, 0, true},       {0, 5, false},       {0, 1, false},
        {0, INT_MIN, false}, {-1, 0, true},   {-1, 7, true},      {-1, INT_MIN, true}, {-1, INT_MAX, true},
        {-5, 10, true},      {-5, 11, false}, {INT_MIN, 0, true}, {INT_MIN, 1, false},
    };
    for (const Case& c : cases) {
        RezidEdUrereruConfiguration configuration;
        configuration.RegularJackpotPeriod = c.period;
        // Both periods get the same value so that one table checks both methods.
        configuration.SuperJackpotPeriod = c.period;
        EXPECT_EQ(configuration.IsRegularJackpotFloor(c.floor), c.jackpot) << c.period << " " << c.floor;
        EXPECT_EQ(configuration.IsSuperJackpotFloor(c.floor), c.jackpot) << c.period << " " << c.floor;
    }
    // With the defaults the two kinds overlap: floor 30 is both a regular and a super jackpot
    // floor, floor 25 only a regular one.
    RezidEdUrereruConfiguration defaults;
    EXPECT_TRUE(defaults.IsRegularJackpotFloor(30));
    EXPECT_TRUE(defaults.IsSuperJackpotFloor(30));
    EXPECT_TRUE(defaults.IsRegularJackpotFloor(25));
    EXPECT_FALSE(defaults.IsSuperJackpotFloor(25));
}

TEST(RezidEdUrereruConfigurationTest, TheProviderServesTheSectionOfTheDocumentInstalledAtEachCall) {
    // Stands in for the holder of the installed document, which the test can swap while the
    // provider keeps pointing at the holder.
    struct Master final : Player::IGameMasterDataProvider {
        std::shared_ptr<Player::GameMasterData> document;
        std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return document; }
    };
    auto master = std::make_shared<Master>();
    master->document = Read(R"({"RezidEdUrereru": {"CardCount": 3}})");
    Configuration::RezidEdUrereruConfigurationProvider provider(master);
    EXPECT_EQ(provider.GetConfiguration()->CardCount, 3);
    // The section object itself, so a change made through it is seen by every reader of the document.
    EXPECT_EQ(provider.GetConfiguration().get(), master->document->RezidEdUrereru.get());
    // Installs another document after the provider has already answered. A provider that kept the
    // first section would still return 3.
    master->document = Read(R"({"RezidEdUrereru": {"CardCount": 6}})");
    EXPECT_EQ(provider.GetConfiguration()->CardCount, 6);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
