#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "player/sections/game/birds/RunSeed.h"

namespace Brask::Tezra::GameStates {
namespace {

using Helpers = EventDefinitionHelpers;

int32_t Hash(const std::string& text) { return Game::Birds::RunSeed::GetHashFromString(text); }

Events::EventDefinition Definition(int32_t base, std::vector<int32_t> terrain, std::vector<int32_t> content) {
    Events::EventDefinition def;
    def.BaseSeed = base;
    def.TerrainSeeds = std::move(terrain);
    def.ContentSeeds = std::move(content);
    return def;
}

TEST(EventDefinitionHelpersTests, TerrainSeedsHashTheDecimalTextsOfBaseAndEntry) {
    auto def = Definition(12, {345, -7, 0}, {1});
    EXPECT_EQ(Helpers::GetTerrainSeeds(def), (std::vector<int32_t>{Hash("12345"), Hash("12-7"), Hash("120")}));
    EXPECT_EQ(Helpers::GetContentSeeds(def), (std::vector<int32_t>{Hash("345121")}));
    EXPECT_THROW(Helpers::GetTerrainSeedFromIndex(def, 3), Runtime::ArgumentOutOfRangeException);
}

TEST(EventDefinitionHelpersTests, ContentSeedsUseTheRawTerrainEntryAndZeroPastTheEnd) {
    auto def = Definition(-4, {8, 9}, {5, 6, 7});
    EXPECT_EQ(Helpers::GetContentSeeds(def), (std::vector<int32_t>{Hash("8-45"), Hash("9-46"), Hash("8-47")}));
    auto noContent = Definition(1, {2}, {});
    EXPECT_EQ(Helpers::GetContentSeeds(noContent), (std::vector<int32_t>{Hash("210")}));
}

TEST(EventDefinitionHelpersTests, NoTerrainSeedsGiveNoneAndOneContentSeedFromTheFallback) {
    ClientCommonsTests::LogCapture log;
    auto def = Definition(3, {}, {});
    EXPECT_TRUE(Helpers::GetTerrainSeeds(def).empty());
    EXPECT_EQ(Helpers::GetContentSeeds(def), (std::vector<int32_t>{Hash("42523530")}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "To get the seed from index, seeds list can not be empty"));
}

TEST(EventDefinitionHelpersTests, TheBracketContentSeedComesFromTheHashedTerrainSeed) {
    auto def = std::make_shared<Events::EventDefinition>(Definition(12, {345, 6}, {7, 8}));
    auto bracket = Helpers::MakeBracketSetupData(def);
    int32_t terrain = Hash("12345");
    EXPECT_EQ(bracket.terrainSeeds, (std::vector<int32_t>{terrain}));
    EXPECT_EQ(bracket.contentSeeds, (std::vector<int32_t>{Hash(std::to_string(terrain) + "127")}));
    EXPECT_NE(bracket.contentSeeds[0], Helpers::GetContentSeeds(*def)[0]);
    auto plain = Helpers::MakeSetupData(def);
    EXPECT_EQ(plain.terrainSeeds.size(), 2u);
    EXPECT_EQ(plain.contentSeeds.size(), 2u);
    EXPECT_EQ(plain.eventDefinition, def);
}

TEST(EventDefinitionHelpersTests, SomeBirdsGetTheirOwnTutorialSetting) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"OrangeBird", 11}, {"PinkBird", 9}, {"GreenBird", 10}, {"LyssaBird", 10}, {"DarEzid", 4}};
    for (const auto& [bird, setting] : cases) EXPECT_EQ(Helpers::BirdTutorialSetting(bird, 4), setting) << bird;
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
