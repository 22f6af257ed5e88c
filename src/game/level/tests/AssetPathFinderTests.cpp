#include <gtest/gtest.h>

#include "game/level/AssetPathFinder.h"
#include "game/level/tests/LevelTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Level {
namespace {

using Testing::LogCapture;
using Testing::TextAssetLoader;

TEST(AssetPathFinderTest, ReadsTheShippedIndexLineByLine) {
    auto loader = std::make_shared<TextAssetLoader>();
    loader->Add("ReferenceFiles/PrefabPaths",
                "g1:Blocks/Wood/Plank.json:Wood\r\n"
                "  g2:Blocks/Rock/Slab.json:Rock  \n"
                "broken line\n"
                "g3:C:/Props/Crate.json:Prop\n"
                "g4:Blocks/Ice/Cube.json:Ice\n");
    LogCapture log;
    AssetPathFinder finder(loader);

    EXPECT_EQ(loader->requests, std::vector<std::string>{"ReferenceFiles/PrefabPaths"});
    // The carriage return goes with the white space; the path keeps its extension.
    EXPECT_EQ(finder.GetAssetPath(std::string("g1")), "Blocks/Wood/Plank.json");
    EXPECT_EQ(finder.GetAssetElements({"Wood"}),
              (std::vector<AssetPathElement>{{"g1", "Blocks/Wood/Plank.json", "Wood"}}));
    EXPECT_EQ(finder.GetAssetPath(std::string("g2")), "Blocks/Rock/Slab.json");
    // A colon in a path, a line without separators and the empty piece after the last line feed.
    EXPECT_EQ(finder.GetAssetPath(std::string("g3")), std::nullopt);
    EXPECT_EQ(log.Count("failed to parse line: "), 3);
    EXPECT_EQ(log.Count("failed to parse line: broken line"), 1);

    std::vector<std::string> types;
    for (const auto& element : finder.GetAssetElements({"Ice", "Rock"})) types.push_back(element.Guid);
    EXPECT_EQ(types, (std::vector<std::string>{"g2", "g4"}));
}

TEST(AssetPathFinderTest, AMissingIndexLeavesEveryLookupEmpty) {
    auto loader = std::make_shared<TextAssetLoader>();
    LogCapture log;
    AssetPathFinder finder(loader);
    EXPECT_EQ(finder.GetAssetPath(std::string("g1")), std::nullopt);
    EXPECT_EQ(finder.GetAssetPath(std::optional<std::string>()), std::nullopt);
    EXPECT_TRUE(log.lines.empty());
    AssetPathFinder::Dictionary dictionary;
    EXPECT_FALSE(AssetPathFinder::ParseIntoDictionary("", dictionary));
}

TEST(AssetPathFinderTest, ADuplicateGuidEndsTheShippedIndex) {
    auto loader = std::make_shared<TextAssetLoader>();
    loader->Add("ReferenceFiles/PrefabPaths", "g1:a.json:Wood\ng1:b.json:Wood");
    try {
        AssetPathFinder finder(loader);
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: g1");
    }
}

TEST(AssetPathFinderTest, BundleListsComeAfterTheMainListInTheirOrder) {
    auto loader = std::make_shared<TextAssetLoader>();
    loader->Add("ReferenceFiles/PrefabPaths", "g1:main.json:Wood");
    AssetPathFinder finder(loader);
    finder.AddGuidsForBundle("first", "g1:first.json:Wood\ng2:first2.json:Rock\n\n");
    finder.AddGuidsForBundle("second", "g2:second.json:Rock\ng3:second3.json:Rock");

    EXPECT_EQ(finder.GetAssetPath(std::string("g1")), "main.json");
    EXPECT_EQ(finder.GetAssetPath(std::string("g2")), "first2.json");
    EXPECT_EQ(finder.GetAssetPath(std::string("g3")), "second3.json");
    // Bundle lists are never searched for elements.
    EXPECT_TRUE(finder.GetAssetElements({"Rock"}).empty());

    finder.AddGuidsForBundle("first", "g2:replaced.json:Rock");
    EXPECT_EQ(finder.GetAssetPath(std::string("g2")), "replaced.json");
    finder.RemoveGuidsForBundle("first");
    EXPECT_EQ(finder.GetAssetPath(std::string("g2")), "second.json");
    finder.AddGuidsForBundle("second", "");  // stores nothing, keeps the earlier list
    EXPECT_EQ(finder.GetAssetPath(std::string("g3")), "second3.json");
}

TEST(AssetPathFinderTest, ABundleListWithADuplicateIsRefusedWithoutThrowing) {
    // The refused list is logged.
    TestSupport::ExpectLoggedErrors expected("The asset list of bundle bad is refused");
    AssetPathFinder finder;
    LogCapture log;
    finder.AddGuidsForBundle("bad", "g1:a.json:Wood\ng1:b.json:Wood");
    EXPECT_EQ(finder.GetAssetPath(std::string("g1")), std::nullopt);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].type, Engine::LogType::Error);
}

TEST(AssetPathFinderTest, ClassifiesContentPaths) {
    struct Case {
        bool (*test)(std::string_view);
        const char* path;
        bool expected;
    };
    for (const Case& c : {
             Case{&AssetPathFinder::CheckIfTower, "Resources/Towers/Small/T1.txt", true},
             Case{&AssetPathFinder::CheckIfTower, "Resources\\Towers\\Small\\T1.txt", true},
             Case{&AssetPathFinder::CheckIfTower, "Resources/OTATowers/Small/T1.txt", false},
             Case{&AssetPathFinder::CheckIfTerrain, "Levels/Terrains/Forest.scene", true},
             Case{&AssetPathFinder::CheckIfTerrain, "Levels/OTATerrains/Forest.scene", false},
             Case{&AssetPathFinder::CheckIfPig, "Characters/PigSmall.json", true},
             Case{&AssetPathFinder::CheckIfPig, "Characters/Bird.json", false},
             Case{&AssetPathFinder::CheckIfNormalRoom, "Rooms/Forest/R1.txt", true},
             Case{&AssetPathFinder::CheckIfNormalRoom, "Rooms/Boss/R1.txt", false},
             Case{&AssetPathFinder::CheckIfFloatingTower, "Towers/Floating/F.txt", true},
             Case{&AssetPathFinder::CheckIfAnyAssetPathFile, "Props/Crate.json", true},
             Case{&AssetPathFinder::CheckIfAnyAssetPathFile, "Sounds/Crate.wav", false},
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.test(c.path), c.expected);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Level
