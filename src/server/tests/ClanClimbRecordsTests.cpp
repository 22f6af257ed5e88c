// The records the clan climb and tower mania configurations hold, read from
// an event payload.

#include <gtest/gtest.h>

#include <string>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Events;
using Brask::Tezra::GameServer::Common::EventPayloadJsonSettings;
using Brask::Tezra::GameServer::Common::Models::Costumes::CostumeTierId;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// Reads event payloads through the event payload settings and checks the records that come out,
// down to the nested rewards. The clan climb configuration holds its lists behind pointers, so a
// list the payload leaves out is null, while the tower mania lists are plain members and their
// optional rewards are merely unset. Both tests therefore assert presence or size before they look
// inside.
const char* const RewardText = "0f8fad5b-d9cb-469f-a165-70867728950e";
// Differs from RewardText so that a reader mixing up the reward and its replacement would be
// noticed.
const char* const ReplacementText = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

TEST(ClanClimbRecords, MilestonesCarryThresholdAndRewardsWithReplacement) {
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +. The second milestone has a threshold and no rewards, which sets up the null check below.
    const std::string payload = std::string(R"({"MilestoneRewards":[{"Threshold":250,"Rewards":[)") +
                                R"({"Reward":{"Id":")" + RewardText + R"(","Quantity":3},)" +
                                R"("ReplacementReward":{"Id":")" + ReplacementText + R"(","Quantity":9}}]},)" +
                                R"({"Threshold":500}]})";
    const auto climb = Runtime::Json::Deserialize<ClanClimbEventConfiguration>(payload, EventPayloadJsonSettings);
    // An ASSERT ends the test here, since the next lines dereference the pointer.
    ASSERT_NE(climb.MilestoneRewards, nullptr);
    ASSERT_EQ(climb.MilestoneRewards->size(), 2u);
    const ClanClimb::MilestoneReward& first = climb.MilestoneRewards->at(0);
    EXPECT_EQ(first.Threshold, 250);
    ASSERT_NE(first.Rewards, nullptr);
    ASSERT_EQ(first.Rewards->size(), 1u);
    EXPECT_EQ(first.Rewards->at(0).Reward.Id.Value(), Runtime::Guid::Parse(RewardText));
    EXPECT_EQ(first.Rewards->at(0).Reward.Quantity, 3);
    ASSERT_TRUE(first.Rewards->at(0).ReplacementReward.has_value());
    EXPECT_EQ(first.Rewards->at(0).ReplacementReward->Id.Value(), Runtime::Guid::Parse(ReplacementText));
    // A milestone without rewards keeps them absent rather than empty.
    EXPECT_EQ(climb.MilestoneRewards->at(1).Rewards, nullptr);
    // The payload never names placement rewards, so this list stays null as well.
    EXPECT_EQ(climb.PlacementRewards, nullptr);
}

TEST(ClanClimbRecords, TowerManiaJackpotRecords) {
    // The two replacement entries differ on purpose: one gives its tier by name along with a
    // reward, the other gives the tier as a number and no reward.
    const auto mania = Runtime::Json::Deserialize<TowerManiaEventConfiguration>(
        R"({"BirdId":"DarEzid","JackpotDropInfo":[{"Floor":12,"TimesFound":1,"DropChance":30,)"
        R"("Reward":{"Type":"Feathers","Quantity":40}}],)"
        R"("JackpotReplacement":[{"CostumeTier":"Legendary","Reward":{"Type":"Feathers","Quantity":5}},)"
        R"({"CostumeTier":2}],"TOFDataDrivenConfigId":"spring"})",
        EventPayloadJsonSettings);
    EXPECT_EQ(mania.BirdId, "DarEzid");
    ASSERT_EQ(mania.JackpotDropInfo.size(), 1u);
    EXPECT_EQ(mania.JackpotDropInfo[0].Floor, 12);
    EXPECT_EQ(mania.JackpotDropInfo[0].TimesFound, 1);
    EXPECT_EQ(mania.JackpotDropInfo[0].DropChance, 30);
    ASSERT_TRUE(mania.JackpotDropInfo[0].Reward.has_value());
    EXPECT_EQ(mania.JackpotDropInfo[0].Reward->Type, RewardType::Feathers);
    EXPECT_EQ(mania.JackpotDropInfo[0].Reward->Quantity, 40);
    ASSERT_EQ(mania.JackpotReplacement.size(), 2u);
    EXPECT_EQ(mania.JackpotReplacement[0].CostumeTier, CostumeTierId::Legendary);
    // The number 2 in the payload is read as Rare, so names and numbers are both accepted for the
    // tier.
    EXPECT_EQ(mania.JackpotReplacement[1].CostumeTier, CostumeTierId::Rare);
    EXPECT_FALSE(mania.JackpotReplacement[1].Reward.has_value());
    EXPECT_EQ(mania.TOFDataDrivenConfigId, "spring");
}

}  // namespace
