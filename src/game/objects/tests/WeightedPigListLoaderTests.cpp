/*
 * Feeds JSON texts to the weighted pig list loader through an in-memory asset loader and checks
 * the lists that come back. The tests share one asset path, so a text added later is the one the
 * next load sees. They cover how values are read, which defaults stay, that nothing is cached
 * between loads, and that a failed load gives null with one log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/tests/LevelTestSupport.h"
#include "game/objects/pigs/WeightedPigListLoader.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Objects {
namespace {

class WeightedPigListLoaderTest : public ::testing::Test {
protected:
    // Adds the text under the fixed path and loads it at once. A test that wants a second load of
    // the same text calls the loader directly with that path.
    std::shared_ptr<const WeightedListData> LoadText(const std::string& text) {
        assets->Add("Lists/Pigs.json", text);
        return loader.Load("Lists/Pigs.json");
    }

    // Declared before the loader, because members are initialized in this order and the loader is
    // built from it.
    std::shared_ptr<Level::Testing::TextAssetLoader> assets = std::make_shared<Level::Testing::TextAssetLoader>();
    WeightedPigListLoader loader{assets};
};

TEST_F(WeightedPigListLoaderTest, EnumerationsReadAsNamesOrNumbers) {
    struct Case {
        const char* entry;
    };
    // Both entries describe the same pig, once by names and once by numbers, so one set of
    // expectations serves both.
    for (const Case& c : {
             Case{R"({"m_size": "Medium", "m_type": "Golden", "m_specialCondition": "ClearAboveLeft"})"},
             Case{R"({"m_size": 2, "m_type": 1, "m_specialCondition": 2})"},
         }) {
        auto list = LoadText(std::string(R"({"m_contents": [)") + c.entry + "]}");
        ASSERT_NE(list, nullptr) << c.entry;
        ASSERT_EQ(list->m_contents.size(), 1u);
        const auto& element = list->m_contents[0];
        EXPECT_EQ(element.m_size, static_cast<int32_t>(PigSize::Medium)) << c.entry;
        EXPECT_EQ(element.m_type, WeightedPigType::Golden) << c.entry;
        EXPECT_EQ(element.m_specialCondition, Level::PigSpecialCondition::ClearAboveLeft) << c.entry;
    }
    // A size can also be a comma-separated set of names, which is combined into one number; Small
    // and Boss together give 9.
    auto flags = LoadText(R"({"m_contents": [{"m_size": "Small, Boss"}]})");
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->m_contents[0].m_size, 9);
}

// The first entry leaves out m_maxPerRoom but sets m_maxPerLevel, which shows that the two limits
// are read independently. The second has only its GUID, so its other fields must show the
// defaults.
TEST_F(WeightedPigListLoaderTest, AbsentKeysKeepTheirDefaultsAndTheTemplateReferenceIsNotRead) {
    auto list = LoadText(R"({"m_contents": [
        {"m_GUID": "a1", "m_object": {"fileID": 4}, "m_weight": 7, "m_maxPerLevel": 2, "m_shouldSpawnUnderWater": true},
        {"m_GUID": "b2"}]})");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_contents.size(), 2u);
    const auto& first = list->m_contents[0];
    EXPECT_EQ(first.m_GUID, "a1");
    EXPECT_EQ(first.m_weight, 7);
    EXPECT_EQ(first.m_maxPerRoom, 0);
    EXPECT_EQ(first.m_maxPerLevel, 2);
    EXPECT_TRUE(first.m_shouldSpawnUnderWater);
    const auto& second = list->m_contents[1];
    EXPECT_EQ(second.m_weight, 0);
    EXPECT_EQ(second.m_size, 0);
    EXPECT_EQ(second.m_type, WeightedPigType::Grubling);
    EXPECT_EQ(second.m_specialCondition, Level::PigSpecialCondition::None);
}

TEST_F(WeightedPigListLoaderTest, EveryLoadReadsTheAssetAgain) {
    auto first = LoadText(R"({"m_contents": [{"m_GUID": "a1", "m_weight": 3}]})");
    auto second = loader.Load("Lists/Pigs.json");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both lists are still held here, so different addresses prove that the second load built a
    // new object.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->m_contents[0].m_weight, 3);
    EXPECT_EQ(assets->requests.size(), 2u);
}

// Two kinds of failure are told apart by their log text: JSON of the wrong shape, such as null or
// an array of numbers, is not a list, while a wrong value type, an unknown enumeration name or a
// cut-off text is unreadable.
TEST_F(WeightedPigListLoaderTest, AMissingAssetOrATextThatIsNoListGivesNoListAndALogLine) {
    struct Case {
        const char* text;  // null: no asset
        const char* logged;
    };
    // The case without an asset has to come first: the later ones add a text under the same path,
    // and it stays there for the rest of the test.
    for (const Case& c :
         {Case{nullptr, "No weighted pig list at 'Lists/Pigs.json'"}, Case{"", "is not a weighted pig list"},
          Case{"null", "is not a weighted pig list"}, Case{"[1, 2]", "is not a weighted pig list"},
          Case{R"({"m_contents": [{"m_weight": "heavy"}]})", "is unreadable"},
          Case{R"({"m_contents": [{"m_size": "Huge"}]})", "is unreadable"},
          Case{R"({"m_contents": )", "is unreadable"}}) {
        // Created anew for each case and before the load, so that the count covers this load
        // alone.
        TestSupport::ExpectLoggedErrors expected(c.logged);
        std::shared_ptr<const WeightedListData> list;
        if (c.text == nullptr) {
            list = loader.Load("Lists/Pigs.json");
        } else {
            list = LoadText(c.text);
        }
        EXPECT_EQ(list, nullptr) << (c.text ? c.text : "(none)");
        EXPECT_EQ(expected.Count(), 1) << (c.text ? c.text : "(none)");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Objects
