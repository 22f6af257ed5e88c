#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "costumes/tests/CostumeSectionFake.h"
#include "player/sections/costumes/PersistentCostumeData.h"

namespace Brask::Tezra::Costumes {
namespace {

using Section = Testing::CostumeSection;

TEST(CostumeSlingshotUpgradeControllerTests, CountsTheClaimedUpgradesTheSavedSectionRecords) {
    struct Case {
        const char* section;
        int32_t count;
    };
    const Case cases[] = {
        {R"({})", 0},
        {R"({"ClaimedCostumeEvolutionUpgrades": {}})", 0},
        {R"({"ClaimedCostumeEvolutionUpgrades": {"Chef": 2, "Pirate": 1}})", 3},
        // Entries that are no count of at least 0 count nothing.
        {R"({"ClaimedCostumeEvolutionUpgrades": {"Chef": 2, "Pirate": -4, "Viking": "1", "Ninja": null}})", 2},
        {R"({"ClaimedCostumeEvolutionUpgrades": [1, 2]})", 0},
    };
    auto section = std::make_shared<Section>();
    CostumeSlingshotUpgradeController controller(section);
    EXPECT_EQ(controller.EvolutionUpgradesCount(), 0);  // no section yet
    for (const Case& c : cases) {
        // The members the section does not declare are kept as read.
        section->data = std::make_shared<PersistentCostumeData>();
        section->data->UnknownData().Get() = nlohmann::ordered_json::parse(c.section);
        EXPECT_EQ(controller.EvolutionUpgradesCount(), c.count) << c.section;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
