#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "costumes/standins/RecordedCostumeSets.h"
#include "costumes/tests/CostumeSectionFake.h"
#include "player/sections/costumes/PersistentCostumeData.h"

namespace Brask::Tezra::Costumes {
namespace {

using RecordedCostumeSetsTestsSection = Testing::CostumeSection;

std::shared_ptr<PersistentCostumeData> Recorded(const nlohmann::ordered_json& entries) {
    auto data = std::make_shared<PersistentCostumeData>();
    for (const auto& entry : entries) data->SetsReceivedRewardFor.emplace_back(entry);
    return data;
}

TEST(RecordedCostumeSetsTests, AnswersTheRecordedSetsAsCompletedAndReadsTheSectionAtEachCall) {
    auto section = std::make_shared<RecordedCostumeSetsTestsSection>();
    RecordedCostumeSets sets(section);
    EXPECT_TRUE(sets.GetAllSetsCloned().empty());
    EXPECT_EQ(sets.GetCompletedSetsCount(), 0);

    // Duplicates count once; entries that are no set id are not sets.
    section->data = Recorded(nlohmann::ordered_json::array({"Chef", "Pirate", "Chef", 7, nullptr}));
    EXPECT_EQ(sets.GetAllSetsCloned(), (std::vector<std::string>{"Chef", "Pirate"}));
    EXPECT_EQ(sets.GetAllAvailableBasicSets(), (std::vector<std::string>{"Chef", "Pirate"}));
    EXPECT_EQ(sets.GetCompletedSetsCount(), 2);
    EXPECT_TRUE(sets.IsEntireBasicSetOwned("Pirate"));
    EXPECT_TRUE(sets.HatSetIsIncludedForSlingshotUpgrades("Chef"));
    EXPECT_FALSE(sets.IsEntireBasicSetOwned("Viking"));
    EXPECT_FALSE(sets.HatSetIsIncludedForSlingshotUpgrades("Viking"));

    // A replaced document is read without being told.
    section->data = Recorded(nlohmann::ordered_json::array({"Viking"}));
    sets.OnPlayerDataReset();
    EXPECT_EQ(sets.GetAllSetsCloned(), std::vector<std::string>{"Viking"});
}

TEST(RecordedCostumeSetsTests, RebuildingTheRewardedListFromItsAnswersKeepsTheRecordedSets) {
    // What the player set-up does after a merge: every set whose basic set is owned and that
    // counts for upgrades becomes the new list.
    auto section = std::make_shared<RecordedCostumeSetsTestsSection>();
    section->data = Recorded(nlohmann::ordered_json::array({"Chef", "Pirate"}));
    RecordedCostumeSets sets(section);
    std::vector<std::string> rebuilt;
    for (const auto& id : sets.GetAllSetsCloned())
        if (sets.IsEntireBasicSetOwned(id) && sets.HatSetIsIncludedForSlingshotUpgrades(id)) rebuilt.push_back(id);
    EXPECT_EQ(rebuilt, (std::vector<std::string>{"Chef", "Pirate"}));
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
