/*
 * Checks the plain data records of a run: the deck hash, the start information, the strike
 * analytics string and the default test deck. The deck hash is a bit mask, so the tests go both
 * ways, from card names to number and back. The others build a record, call at most one method on
 * it and compare the fields or text that result.
 */
#include <gtest/gtest.h>

#include "game/birds/RunConfig.h"
#include "game/birds/RunRecords.h"

namespace Brask::Tezra::Run {
namespace {

TEST(RunConfigDeckTest, TheDeckHashMarksTheKnownCards) {
    RunConfig config;
    EXPECT_FALSE(config.UseUniqueTowersPerRoom);
    // The two distinct names set two bits, 1 + 1024 = 1025. The repeated DarEzid sets a bit that
    // is already set; adding instead would give another number.
    config.ApplyDeckConfig({"DarEzid", "DarEzid", "Chili"});
    EXPECT_EQ(config.DeckHash, 1025);
    // A name without a bit of its own turns the hash negative, yet the known cards can still be
    // decoded from it.
    config.ApplyCardAdditive("SomethingNew");
    EXPECT_LT(config.DeckHash, 0);
    EXPECT_EQ(RunConfig::GetCardNamesFromDeckHash(config.DeckHash), (std::vector<std::string>{"DarEzid", "Chili"}));
    // Applying a deck replaces the hash, so the earlier bits and the negative mark are gone.
    config.ApplyDeckConfig({"BrandedDuck"});
    EXPECT_EQ(config.DeckHash, 4096);

    // 6 is 2 + 4, so exactly two names come back.
    EXPECT_EQ(RunConfig::GetCardNamesFromDeckHash(6), (std::vector<std::string>{"VudariZizu", "ZoruDevu"}));
    // A bit that belongs to no card is skipped when decoding.
    EXPECT_TRUE(RunConfig::GetCardNamesFromDeckHash(1 << 20).empty());
    // 8191 is 2^13 - 1: the lowest 13 bits are set and each one yields a name.
    EXPECT_EQ(RunConfig::GetCardNamesFromDeckHash(8191).size(), 13u);
    config.ApplyGachaSpawned(2);
    EXPECT_EQ(config.GachaSpawnedInRoom, 2);
}

// Gives the original a handler that isn't null, so that the null in the clone shows it was
// dropped.
class NoPickups final : public IRunPickupHandler {
public:
    void SpawnPickups(::Engine::GameObject&) override {}
};

TEST(StartRunInfoTest, ACloneWithNewSeedsSharesTheConfigurationAndDropsThePickups) {
    StartRunInfo info;
    EXPECT_TRUE(info.UseUniqueTowersPerRoom);
    info.RunConfig = std::make_shared<RunConfig>();
    info.RunPickupHandler = std::make_shared<NoPickups>();
    info.RandomizationSeeds = {RunSeed(1)};
    info.TotalLevelNumber = 9;
    auto clone = info.CreateCloneWithNewSeed({RunSeed(2), RunSeed(3)});
    // This compares pointers: both infos hold the same configuration object, so a change made
    // through one shows in the other.
    EXPECT_EQ(clone->RunConfig, info.RunConfig);
    EXPECT_EQ(clone->RunPickupHandler, nullptr);
    EXPECT_EQ(clone->RandomizationSeeds, (std::vector<RunSeed>{RunSeed(2), RunSeed(3)}));
    EXPECT_EQ(clone->TotalLevelNumber, 9);
}

TEST(StrikeAnalyticsTest, CountsRoomsClearedWithOneBird) {
    // Only rooms listing exactly one bird count. Rooms one and four give DarEzid 2, room three
    // gives ZoruDevu 1, and the room with two birds adds nothing.
    EXPECT_EQ(StrikeAnalyticsDataProvider::Get({{"DarEzid"}, {"DarEzid", "VudariZizu"}, {"ZoruDevu"}, {"DarEzid"}}),
              "DarEzid_2,ZoruDevu_1");
    EXPECT_EQ(StrikeAnalyticsDataProvider::Get({{}, {"A", "B"}}), "");
    EXPECT_EQ(StrikeAnalyticsDataProvider::Get({}), "");
}

TEST(TestRunDataTest, TheDefaultPresetHoldsTwelveBirdsAtLevelOne) {
    TestRunDeckPresetCollection collection;
    // Stops the test here if the collection is empty, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(collection.presets.size(), 1u);
    const TestRunDeckPreset& preset = collection.presets.front();
    EXPECT_EQ(preset.name, "Default");
    ASSERT_EQ(preset.birds.size(), 12u);
    EXPECT_EQ(preset.birds[1].birdName, CardTemplateName::ZoruDevu);
    EXPECT_EQ(preset.birds.back().birdName, CardTemplateName::BrumbleBird);
    for (const auto& bird : preset.birds) EXPECT_EQ(bird.level, 1);

    LevelGemsSpentEntry entry("Skip_time", 20, 3);
    EXPECT_EQ(entry.Category, "Skip_time");
    EXPECT_EQ(entry.RoomNumber, 3);
}

}  // namespace
}  // namespace Brask::Tezra::Run
