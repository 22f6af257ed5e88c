/*
 * Feeds run events into RunStats through an event bus and checks which records come out, then
 * checks that a run configuration read from JSON keeps its defaults for absent fields. Records are
 * looked up by name, and one exists only once something has been counted for it. The star count
 * takes another path: it comes from a callback and enters the records through FinalizeStats, not
 * through an event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunStats.h"
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"

namespace {

namespace RunStatsTestsRun = Brask::Tezra::Run;
using RunStatsTestsRun::DestructibleMaterial;
using RunStatsTestsRun::DestructibleType;

// A non-null pointer with no object behind it: it serves to mark a death as a pig's and must never
// be dereferenced.
RunStatsTestsRun::IPig* APig() { return reinterpret_cast<RunStatsTestsRun::IPig*>(uintptr_t{0x10}); }

struct RunStatsFixture : ::testing::Test {
    Brask::Tezra::GameStates::EventManager bus;
    int32_t stars = 2;
    RunStatsTestsRun::RunStats stats{bus, [this] { return stars; }};

    void Died(DestructibleType type, DestructibleMaterial material, RunStatsTestsRun::IPig* pig = nullptr) {
        RunStatsTestsRun::DestructibleDiedEventArgs args;
        args.Type = type;
        args.Material = material;
        args.Pig = pig;
        bus.Send(args);
    }
    RunStatsTestsRun::RunStatRecord Record(const std::string& type) {
        RunStatsTestsRun::RunStatRecord record;
        EXPECT_TRUE(stats.TryGetRecordForStatType(type, record)) << type;
        return record;
    }
};

// Only the three Default deaths without a pig count as blocks, 2 Wood and 1 Ice. Both pig deaths
// count as pigs, even the one of type Balloon, and neither adds to the blocks.
TEST_F(RunStatsFixture, CountsBlocksByMaterialAndPigsWhateverTheirType) {
    Died(DestructibleType::Default, DestructibleMaterial::Wood);
    Died(DestructibleType::Default, DestructibleMaterial::Wood);
    Died(DestructibleType::Default, DestructibleMaterial::Ice);
    Died(DestructibleType::TNTBox, DestructibleMaterial::Wood);
    Died(DestructibleType::NoScore, DestructibleMaterial::Rock);
    Died(DestructibleType::Default, DestructibleMaterial::Meat, APig());
    Died(DestructibleType::Balloon, DestructibleMaterial::Meat, APig());

    const RunStatsTestsRun::RunStatRecord blocks = Record("BlocksDestroyed");
    EXPECT_EQ(blocks.Value, 3);
    EXPECT_EQ(blocks.GetValue("Wood"), 2);
    EXPECT_EQ(blocks.GetValue("Ice"), 1);
    EXPECT_EQ(blocks.GetValue("Rock"), 0);
    EXPECT_EQ(blocks.GetValue(""), 3);
    EXPECT_EQ(Record("PigsKilled").Value, 2);
    RunStatsTestsRun::RunStatRecord none;
    // The TNTBox death above makes no such record; this count comes from TNTExplodeEventArgs.
    EXPECT_FALSE(stats.TryGetRecordForStatType("TntDestroyed", none));
}

TEST_F(RunStatsFixture, CountsTntBirdsBackAndStarsAndForgetsOnDispose) {
    bus.Send(RunStatsTestsRun::TNTExplodeEventArgs{});
    bus.Send(RunStatsTestsRun::GotBirdBackEventArgs{"DarEzid", ""});
    bus.Send(RunStatsTestsRun::GotBirdBackEventArgs{"DarEzid", ""});
    stats.FinalizeStats();
    stats.FinalizeStats();
    EXPECT_EQ(Record("TntDestroyed").Value, 1);
    EXPECT_EQ(Record("GotBirdBack").Value, 2);
    // Each FinalizeStats call adds the current star count again, so two calls with 2 stars give 4.
    EXPECT_EQ(Record("StarsGained").Value, 4);
    EXPECT_EQ(stats.GetStatsRecords().size(), 3u);

    stats.Dispose();
    EXPECT_TRUE(stats.GetStatsRecords().empty());
    // Dispose must also stop the listening, or this event would start a new record.
    bus.Send(RunStatsTestsRun::TNTExplodeEventArgs{});
    EXPECT_TRUE(stats.GetStatsRecords().empty());
}

TEST(RunConfigurationTests, KeepsItsDefaultsForWhatTheServerLeavesOut) {
    const auto data =
        Brask::Tezra::Player::GameMasterData::FromJson(R"({"RunConfiguration":{"EnableSelectBirdsOption":true}})");
    ASSERT_NE(data->RunConfiguration, nullptr);
    const RunStatsTestsRun::RunConfiguration& configuration = *data->RunConfiguration;
    EXPECT_TRUE(configuration.EnableSelectBirdsOption);
    EXPECT_EQ(configuration.SelectBirdsCostSequence, (std::vector<int32_t>{80, 160, 360, 720, 1440}));
    EXPECT_EQ(configuration.SelectBirdsCardAmount, 3);
    EXPECT_TRUE(configuration.ShouldUseOptimizedFlow);
    EXPECT_FALSE(configuration.EnableInLevelSpellSelection);

    const auto empty = Brask::Tezra::Player::GameMasterData::FromJson("{}");
    // An absent section still yields a configuration object filled with defaults, not a null
    // pointer.
    EXPECT_EQ(empty->RunConfiguration->RedrawCardAmount, std::vector<int32_t>{3});
    EXPECT_FALSE(empty->RunConfiguration->EnableSelectBirdsOption);
}

}  // namespace
