// The configuration records and their lookups.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/ClanRankConfig.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/common/ConfigResponse.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/HatchlingConfiguration.h"
#include "server/model/common/RegionConfig.h"
#include "server/model/common/ScoreTournamentConfiguration.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Configs;

// Checks how the configuration records answer lookups and how they travel as JSON. The lookup
// tests fill a record by hand and ask at a bound and one step beside it; the JSON tests read short
// texts with WireJsonSettings and compare members, defaults and, in two places, the complete
// written text. Expected failures pass through a helper that turns a Runtime exception into one
// line of type name and message, so both are compared at once. Generators are drained into a
// vector first, which makes their order part of the check. The tests share no state and can run in
// any order.
std::string FailureOf(const std::function<void()>& action) {
    try {
        // Other exception types are not caught here and reach the test framework, which reports
        // them as a failure of the test.
        action();
    } catch (const Runtime::Exception& error) {
        return std::string(error.TypeName()) + ": " + error.Message();
    }
    return "no failure";
}

// Copies the items out, so the list stays valid after the generator is gone.
std::vector<std::string> Listed(Runtime::Generator<std::string> all) {
    std::vector<std::string> list;
    for (const std::string& item : all) list.push_back(item);
    return list;
}

TEST(ClanRankConfigTest, HighestQualifyingRank) {
    ClanRankConfig config;
    // Deliberately out of order.
    config.ClanRankLevels = {{ClanRank::Gold, 500}, {ClanRank::Silver, 100}, {ClanRank::Diamond, 2000}};
    struct Case {
        int32_t power;
        ClanRank rank;
    };
    // The powers sit at and just below the thresholds: 99 is still Bronze and 100 is Silver, so a
    // threshold belongs to its own rank. For 2000 the Gold entry stands first in the list and also
    // qualifies, so a lookup that took the first match would answer Gold instead of Diamond.
    for (const Case& c : {Case{0, ClanRank::Bronze}, Case{99, ClanRank::Bronze}, Case{100, ClanRank::Silver},
                          Case{1999, ClanRank::Gold}, Case{2000, ClanRank::Diamond}}) {
        EXPECT_EQ(config.GetClanRank(c.power), c.rank) << c.power;
    }
    // With no levels configured the answer is still Bronze, not an error.
    EXPECT_EQ(ClanRankConfig().GetClanRank(10), ClanRank::Bronze);
}

TEST(ScoreTournamentConfigurationTest, SlotsAreSearchedFromTheLast) {
    ScoreTournamentConfiguration config;
    // The two slots overlap on positions 5 to 10. Position 5 fits both and gets 50, the value of
    // the later slot; position 1 fits just the first and gets 100.
    config.ScoreTournamentRewardSlots = {{1, 10, 100}, {5, 20, 50}};
    config.LocalScoreTournamentRewardSlots = {{1, 3, 7}};
    EXPECT_EQ(config.GetXpForPosition(5), 50);
    EXPECT_EQ(config.GetXpForPosition(1), 100);
    // Past the last slot, the slot lookup answers null, while the XP lookup for the same position
    // raises.
    EXPECT_EQ(config.GetScoreTournamentRewardSlot(21), nullptr);
    EXPECT_EQ(FailureOf([&] { config.GetXpForPosition(21); }), "NullReferenceException: Empty slot for 21");

    const auto reward = config.GetLocalScoreTournamentReward(2, 3);
    EXPECT_EQ(reward.Type, Models::Rewards::RewardType::EagleCoin);
    // The slot for positions 1 to 3 holds 7, and the second argument multiplies it: 7 * 3 = 21.
    EXPECT_EQ(reward.Quantity, 21);
    // Position 4 is one past the slot's end. The message is compared in full because it names the
    // file and the setting to look at.
    EXPECT_EQ(FailureOf([&] { config.GetLocalScoreTournamentReward(4); }),
              "NullReferenceException: Can't get a valid local reward slot for position 4, please check "
              "LocalScoreTournamentRewardSlots in score-tournament-config.json file.");
}

TEST(ScoreTournamentConfigurationTest, FrameTiersAndEagleCoins) {
    ScoreTournamentConfiguration config;
    config.FrameTiers = {{0}, {100}, {500}};
    // 99 is one short of the second threshold and stays in tier 0. 10000 is far above the last
    // threshold and stays at the last index, 2.
    for (const auto& [xp, tier] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{100, 1}, std::pair{10000, 2}}) {
        EXPECT_EQ(config.GetFrameTierForXp(xp), tier) << xp;
    }
    // With the thresholds out of order, 600 reaches both of them and the answer is index 1, the
    // later entry, although its threshold is lower. The tier is thus a position in the list as
    // given, so the order in the configuration matters.
    config.FrameTiers = {{500}, {0}};
    EXPECT_EQ(config.GetFrameTierForXp(600), 1);

    config.SeasonPositionRewardSlots = {{1, 1, 900}};
    config.SeasonFrameRewards = {10, 20, 30};
    // Position -1 matches no slot, so the frame tier indexes the frame rewards: tier 2 gives 30.
    EXPECT_EQ(config.GetEagleCoinRewards(-1, 2), 30);
    // A matching position slot replaces the frame reward and is not added to it: 900, not 930.
    EXPECT_EQ(config.GetEagleCoinRewards(1, 2), 900);
    // Position 2 lies past the slot for 1 to 1, so the frame reward for tier 0 applies.
    EXPECT_EQ(config.GetEagleCoinRewards(2, 0), 10);
    // Three frame rewards allow tiers 0 to 2; a tier beyond them raises instead of being clamped.
    EXPECT_THROW(config.GetEagleCoinRewards(-1, 3), Runtime::ArgumentOutOfRangeException);
}

TEST(ScoreTournamentConfigurationTest, MatchmakingRangesIncludeTheirBounds) {
    ScoreTournamentConfiguration config;
    config.MatchmakingRanges = {{0, 100, 10}, {101, 200, 20}};
    // 100 is the upper bound of one range and 101 the lower bound of the next, so both ends count
    // as inside. 201 is one past the last range and raises.
    EXPECT_EQ(config.GetMatchmakingRangeByFlockpower(100).SubRangeSize, 10);
    EXPECT_EQ(config.GetMatchmakingRangeByFlockpower(101).SubRangeSize, 20);
    EXPECT_EQ(FailureOf([&] { config.GetMatchmakingRangeByFlockpower(201); }),
              "InvalidOperationException: Can't find a compatible matchmaking range for flockpower 201, check the "
              "score-tournament-config.json");
    // A range read without an upper bound gets the largest int32 value, which leaves it open at
    // the top.
    EXPECT_EQ(Runtime::Json::Deserialize<MatchmakingFlockpowerRange>(R"({"MinFlockpower":1})", WireJsonSettings)
                  .MaxFlockpower,
              2147483647);
}

TEST(StreakEventsConfigTest, MultiplierPerRank) {
    EXPECT_EQ(StreakEventsConfig::GetRewardMultiplier(ClanRank::Bronze), 1.0);
    EXPECT_EQ(StreakEventsConfig::GetRewardMultiplier(ClanRank::Emerald), 1.8);
    EXPECT_EQ(StreakEventsConfig::GetRewardMultiplier(ClanRank::Diamond), 2.5);
    // A value without a multiplier raises; it does not fall back to 1.0.
    EXPECT_THROW(StreakEventsConfig::GetRewardMultiplier(static_cast<ClanRank>(7)),
                 Runtime::ArgumentOutOfRangeException);
}

TEST(CommonsConfigTest, IdentifierListsInTheirOrder) {
    // Vectors compare element by element, so moving an identifier within its list fails here just
    // as removing it would.
    EXPECT_EQ(Listed(CommonsConfig::BirdIdentifiers::All()),
              (std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev", "PurpleBird", "RadirEvar",
                                        "BrumbleBird"}));
    EXPECT_EQ(Listed(CommonsConfig::GuestBirdIdentifiers::All()),
              (std::vector<std::string>{"PinkBird", "GreenBird", "OrangeBird", "SnortleyBird"}));
    EXPECT_EQ(Listed(CommonsConfig::Spelldentifiers::All()),
              (std::vector<std::string>{"Blizzard", "AquilorCaller", "PigInflater", "Chili", "MagicDuck"}));
    EXPECT_EQ(CommonsConfig::PlayerConfig::Region, Range<int32_t>(2, 13));
    EXPECT_EQ(CommonsConfig::ClanConfig::ClanBattleWinRate, Range<double>(0.0, 1.0));
}

TEST(ConfigRecordsTest, RepositoryFormsAndKeyedMaps) {
    const auto region = Runtime::Json::Deserialize<RegionConfig>(
        R"({"Id":"eu","Name":"Europe","UtcOffset":1,"CreatedAt":"2024-01-01T00:00:00Z"})", WireJsonSettings);
    EXPECT_EQ(region.Id(), "eu");
    // The text has no SortKey, so 7 is the record's default, and the written form below includes
    // it.
    EXPECT_EQ(region.SortKey, 7);
    // The Z in the text gives a UTC time, and it is written back with its Z.
    EXPECT_EQ(region.CreatedAt(), Runtime::DateTime(2024, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(Runtime::Json::Serialize(region, WireJsonSettings),
              R"({"Id":"eu","Name":"Europe","UtcOffset":1,"SortKey":7,"CreatedAt":"2024-01-01T00:00:00Z"})");

    const auto level =
        Runtime::Json::Deserialize<ClanRankLevelConfig>(R"({"Id":"Gold","MinClanPower":5})", WireJsonSettings);
    // The text names just the Id; the rank is derived from it.
    EXPECT_EQ(level.ClanRank, ClanRank::Gold);
    // Both the rank and the Id are written. The missing creation time is written as the earliest
    // date, without a zone mark.
    EXPECT_EQ(Runtime::Json::Serialize(level, WireJsonSettings),
              R"({"ClanRank":"Gold","MinClanPower":5,"Id":"Gold","CreatedAt":"0001-01-01T00:00:00"})");

    const auto food = Runtime::Json::Deserialize<HatchlingLevelDailyFoodConfig>(
        R"({"Sources":{"Run":{"Amount":2,"Count":3},"DailyDeals":{"Amount":1}}})", WireJsonSettings);
    // The object's keys are read as enum names and become the map's keys.
    EXPECT_EQ(food.Sources.at(HatchlingFoodSource::Run).Count, 3);
    EXPECT_EQ(food.Sources.at(HatchlingFoodSource::DailyDeals).Amount, 1);

    const auto response = Runtime::Json::Deserialize<Http::Configs::ConfigResponse>(
        R"({"EventConfig":{"Id":"e","GracePeriodMinutes":30},"RegionList":[{"Id":"eu"}]})", WireJsonSettings);
    // This has to be fatal, because the next line dereferences the pointer.
    ASSERT_NE(response.EventConfig, nullptr);
    EXPECT_EQ(response.EventConfig->GracePeriodMinutes, 30);
    // A section that the response leaves out stays null, while a listed region still gets its
    // default sort key.
    EXPECT_EQ(response.ClanRankConfig, nullptr);
    EXPECT_EQ(response.RegionList.at(0).SortKey, 7);
}

}  // namespace
