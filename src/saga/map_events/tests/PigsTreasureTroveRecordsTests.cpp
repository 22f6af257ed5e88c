// The pigs' treasure trove's configuration (look-ups, the draw of the competitors left and the
// checks of the server's values) and its saved state's merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/system/SystemRandom.h"
#include "player/config/GameMasterData.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using Commons::System::SystemRandom;
using GameServer::Common::Models::Rewards::RewardType;

// The lowest and highest of many draws after `levelCompleted` levels.
std::pair<int32_t, int32_t> DrawnRange(const PigsTreasureTroveConfiguration& configuration, int32_t levelCompleted,
                                       SystemRandom& random) {
    // Starting at the opposite extremes makes the first draw set both ends. With 400 draws over
    // ranges of at most 16 values in these tests, missing an end is very unlikely, and the
    // callers' fixed seeds make the outcome repeat.
    int32_t lowest = INT32_MAX;
    int32_t highest = INT32_MIN;
    for (int i = 0; i < 400; ++i) {
        const int32_t drawn = configuration.GetRemainingPlayerAfterLevelCompleted(levelCompleted, random);
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
    }
    return {lowest, highest};
}

// Copies each member as raw JSON without checking it, so that wrong types and missing members
// reach ReadRewardParts, which is the code meant to judge them.
PigsTreasureTroveReward Reward(const char* json) {
    PigsTreasureTroveReward reward;
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json);
    for (const auto& [key, value] : object.items()) reward.insert_or_assign(key, Runtime::Json::JsonValue(value));
    return reward;
}

TEST(PigsTreasureTroveConfigurationTest, TheBuiltInRecordStartsAtThreeTriggerLevelsWithTheirTreasures) {
    const PigsTreasureTroveConfiguration configuration;
    std::vector<int32_t> triggers;
    // Scans a span of levels instead of asking about the three known ones, so an extra trigger up
    // to level 40 would fail the comparison too.
    for (int32_t level = 0; level <= 40; ++level) {
        if (configuration.ShouldStartEventOnLevel(level)) triggers.push_back(level);
    }
    EXPECT_EQ(triggers, (std::vector<int32_t>{8, 17, 27}));
    const PigsTreasureTroveReward* treasure = configuration.GetEventReward(17);
    ASSERT_NE(treasure, nullptr);
    auto parts = PigsTreasureTroveConfiguration::ReadRewardParts(*treasure, "test");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->Type, RewardType::HardCurrency);
    EXPECT_EQ(parts->Amount, 1300);
    // A level without an entry gives null, while a trigger level without overrides gives a pointer
    // to an empty list. Callers therefore have to check for null before they look at the size.
    EXPECT_EQ(configuration.GetEventReward(9), nullptr);
    ASSERT_NE(configuration.GetEventLastLevelOverrides(8), nullptr);
    EXPECT_TRUE(configuration.GetEventLastLevelOverrides(8)->empty());
    EXPECT_EQ(configuration.UsableNumberOfLevel(), 7);
}

// The draw after level n lies between the table's entry n and one below entry n - 1. With 50 and
// 40 at the front, level 1 draws 40 to 49, and the player count falls with each level.
TEST(PigsTreasureTroveConfigurationTest, SeededDrawsCoverEachRangeOfTheBuiltInTableAndLevelsOutsideItRaise) {
    const PigsTreasureTroveConfiguration configuration;
    SystemRandom random(104);
    const std::vector<std::pair<int32_t, int32_t>> expected{{40, 49}, {32, 39}, {24, 31}, {18, 23},
                                                            {12, 17}, {6, 11},  {1, 5}};
    for (int32_t level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DrawnRange(configuration, level, random), expected[static_cast<size_t>(level - 1)]);
    }
    // 0 and 8 are the nearest values outside the valid 1 to 7. The failure line is reached only if
    // the call returns, and the handler checks that the exception names the parameter.
    for (int32_t level : {0, 8, -3}) {
        try {
            configuration.GetRemainingPlayerAfterLevelCompleted(level, random);
            ADD_FAILURE() << "no error for " << level;
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "levelCompleted");
            EXPECT_NE(error.Message().find("Level completed is out of range."), std::string::npos);
        }
    }
}

TEST(PigsTreasureTroveConfigurationTest, ATableThatCannotServeTheDrawIsReplacedByTheBuiltInOneWithAnErrorLine) {
    struct Case {
        const char* name;
        std::vector<int32_t> table;
        int32_t numberOfLevel;
    };
    // Each row breaks one need of the draw: counts that never rise, one entry more than there are
    // levels, since level n reads entries n - 1 and n, and no negative count. The second row has
    // seven entries where seven levels need eight.
    const std::vector<Case> cases{
        {"rising", {50, 40, 45, 24, 18, 12, 6, 1}, 7},
        {"as long as the level count", {50, 40, 32, 24, 18, 12, 6}, 7},
        {"empty", {}, 7},
        {"a negative count", {50, 40, 32, 24, 18, 12, 6, -1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PigsTreasureTroveConfiguration configuration;
        configuration.RemainingPlayersAfterEachLevel = c.table;
        configuration.NumberOfLevel = c.numberOfLevel;
        TestSupport::ExpectLoggedErrors expected("the built-in table is used");
        SystemRandom random(5);
        // Level 2 and the last level are both drawn. The table that is one entry short still holds
        // the right numbers for level 2, so only level 7 shows that the built-in table took over
        // as a whole.
        EXPECT_EQ(DrawnRange(configuration, 2, random), (std::pair<int32_t, int32_t>{32, 39}));
        EXPECT_EQ(DrawnRange(configuration, 7, random), (std::pair<int32_t, int32_t>{1, 5}));
    }
}

// Shows which table serves which level count: the configured one if it is usable and long enough,
// otherwise the built-in one, and seven levels when neither can serve the count.
TEST(PigsTreasureTroveConfigurationTest, AUsableTableIsDrawnFromAndALevelCountNoTableServesFallsBackToSeven) {
    PigsTreasureTroveConfiguration configuration;
    configuration.RemainingPlayersAfterEachLevel = {20, 20, 4};
    configuration.NumberOfLevel = 2;
    SystemRandom random(3);
    // With bounds 20 and 20 the range 20 to 19 would be empty, so the draw gives 20. Level 2 then
    // draws from 4 to 19.
    EXPECT_EQ(DrawnRange(configuration, 1, random), (std::pair<int32_t, int32_t>{20, 20})) << "equal bounds";
    EXPECT_EQ(DrawnRange(configuration, 2, random), (std::pair<int32_t, int32_t>{4, 19}));
    EXPECT_EQ(configuration.UsableNumberOfLevel(), 2);

    configuration.RemainingPlayersAfterEachLevel = {60, 50, 40, 30, 25, 20, 15, 10, 5, 3, 1};
    configuration.NumberOfLevel = 10;
    EXPECT_EQ(configuration.UsableNumberOfLevel(), 10) << "a long enough table serves more levels";

    TestSupport::ExpectLoggedErrors expected;
    // Zero and negative counts make no event. Twelve levels would need thirteen entries, but the
    // configured table has eleven and the built-in one fewer still, so the answer is 7.
    for (int32_t numberOfLevel : {0, -2, 12}) {
        configuration.NumberOfLevel = numberOfLevel;
        EXPECT_EQ(configuration.UsableNumberOfLevel(), 7) << numberOfLevel;
    }
    // The rising table cannot be used, but the count of 5 is kept, because the built-in table is
    // long enough for it.
    configuration.RemainingPlayersAfterEachLevel = {1, 2};
    configuration.NumberOfLevel = 5;
    EXPECT_EQ(configuration.UsableNumberOfLevel(), 5) << "the built-in table serves five levels";
}

TEST(PigsTreasureTroveConfigurationTest, ATreasureNamesItsTypeByNameOrNumberAndA32BitAmountOrIsLeftOut) {
    struct Case {
        const char* json;
        bool usable;
        RewardType type;
        int32_t amount;
    };
    // The usable rows give the type as a name, a number or a number in a string, and reach both
    // ends of the 32-bit range. Among the rejected rows, 2147483648 and -2147483649 lie one step
    // beyond those ends, and a fraction or a quoted amount is refused, not converted.
    const std::vector<Case> cases{
        {R"({"RewardType": "HardCurrency", "Amount": 1000})", true, RewardType::HardCurrency, 1000},
        {R"({"RewardType": 1, "Amount": -5})", true, RewardType::Feathers, -5},
        {R"({"RewardType": "1", "Amount": 2147483647})", true, RewardType::Feathers, 2147483647},
        {R"({"RewardType": "Feathers", "Amount": -2147483648, "Identifier": "x"})", true, RewardType::Feathers,
         INT32_MIN},
        {R"({"RewardType": "NoSuchType", "Amount": 10})", false, {}, 0},
        {R"({"RewardType": 9999, "Amount": 10})", false, {}, 0},
        {R"({"RewardType": "Undefined", "Amount": 10})", false, {}, 0},
        {R"({"RewardType": true, "Amount": 10})", false, {}, 0},
        {R"({"RewardType": "HardCurrency", "Amount": 2147483648})", false, {}, 0},
        {R"({"RewardType": "HardCurrency", "Amount": -2147483649})", false, {}, 0},
        {R"({"RewardType": "HardCurrency", "Amount": 12.5})", false, {}, 0},
        {R"({"RewardType": "HardCurrency", "Amount": "1000"})", false, {}, 0},
        {R"({"RewardType": "HardCurrency"})", false, {}, 0},
        {R"({"Amount": 10})", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TestSupport::ExpectLoggedErrors expected("[owner] ");
        auto parts = PigsTreasureTroveConfiguration::ReadRewardParts(Reward(c.json), "owner");
        ASSERT_EQ(parts.has_value(), c.usable);
        // A rejected row has no parts to read, so its type and amount in the table are mere
        // fillers.
        if (!parts) continue;
        EXPECT_EQ(parts->Type, c.type);
        EXPECT_EQ(parts->Amount, c.amount);
    }
}

TEST(PigsTreasureTroveConfigurationTest, TheServerRecordIsReadWithItsTreasuresAndWrittenBackTheSame) {
    auto document = Player::GameMasterData::FromJson(R"({"PigsTreasureTroveConfiguration": {
        "IsEnabled": true, "NumberOfLevel": 2, "RemainingPlayersAfterEachLevel": [9, 5, 1], "Unknown": 3,
        "EventsSettings": [{"TriggerLevel": 4, "LastLevelOverrides": [40, 41],
                            "EventReward": {"RewardType": 0, "Amount": 500, "Identifier": "gems"}}]}})");
    // A reference into `document`, which therefore has to stay alive for the rest of the test.
    const PigsTreasureTroveConfiguration& configuration = *document->PigsTreasureTroveConfiguration;
    EXPECT_TRUE(configuration.IsEnabled);
    EXPECT_EQ(configuration.EventDurationSeconds, 21600) << "an absent member keeps its default";
    EXPECT_EQ(configuration.RemainingPlayersAfterEachLevel, (std::vector<int32_t>{9, 5, 1}));
    ASSERT_TRUE(configuration.ShouldStartEventOnLevel(4));
    EXPECT_FALSE(configuration.ShouldStartEventOnLevel(8)) << "the list replaces the built-in one";
    EXPECT_EQ(*configuration.GetEventLastLevelOverrides(4), (std::vector<int32_t>{40, 41}));
    auto parts = PigsTreasureTroveConfiguration::ReadRewardParts(*configuration.GetEventReward(4), "test");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->Amount, 500);
    const std::string written = document->ToJson();
    // Compares the second writing with the first and not with the input, since the input leaves
    // out members that have defaults. Equal texts mean that nothing more is lost or changed by
    // another round trip.
    EXPECT_EQ(Player::GameMasterData::FromJson(written)->ToJson(), written);
}

// One hour feeds the instance id, both times and the run flag, so copies made with different hours
// differ in all of these and a test can see which copy a merged field came from. Even hours set
// the flag: 10 gives true, 11 false.
PigsTreasureTroveData PigsTreasureTroveRecordsTestsCopy(int hour, int32_t activationLevel, int32_t currentLevel,
                                                        int32_t players) {
    PigsTreasureTroveData copy;
    copy.EventInstanceId = hour;
    copy.IsEventActive = true;
    copy.IsMatchmakingPerformed = true;
    copy.EventActivationTime = Runtime::DateTime(2026, 5, 1, hour, 0, 0, Runtime::DateTimeKind::Utc);
    copy.EventActivationLevel = activationLevel;
    copy.CurrentPlayerLevel = currentLevel;
    copy.NumberOfPlayers = players;
    copy.LastEventAction = PigsTreasureTroveEventAction::WinLevel;
    copy.EventRunStarted = hour % 2 == 0;
    copy.CooldownEndTime = Runtime::DateTime(2026, 5, 2, hour, 0, 0, Runtime::DateTimeKind::Utc);
    return copy;
}

// Two conditions must hold together: the other copy was activated later, and it is ahead in at
// least one of level, fewer players or trigger level. Then the whole copy replaces this one, even
// the fields in which it is behind.
TEST(PigsTreasureTroveDataTest, ACopyOfALaterEventIsTakenWholeOnlyWhenItWentFurther) {
    struct Case {
        const char* name;
        PigsTreasureTroveData other;
        bool taken;
    };
    // This copy: activation at 10:00, trigger level 8, level 10, 30 players.
    const std::vector<Case> cases{
        {"same activation, further in every way", PigsTreasureTroveRecordsTestsCopy(10, 17, 20, 2), false},
        {"earlier activation, further", PigsTreasureTroveRecordsTestsCopy(9, 17, 20, 2), false},
        {"later, a higher level", PigsTreasureTroveRecordsTestsCopy(11, 8, 11, 30), true},
        {"later, fewer players", PigsTreasureTroveRecordsTestsCopy(11, 8, 10, 29), true},
        {"later, a later trigger level only", PigsTreasureTroveRecordsTestsCopy(11, 9, 9, 40), true},
        {"later, lower level, more players, lower trigger", PigsTreasureTroveRecordsTestsCopy(11, 7, 9, 40), false},
        {"later, the same progress", PigsTreasureTroveRecordsTestsCopy(11, 8, 10, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, because Resolve changes the local object in place and returns
        // that same object.
        auto local = std::make_shared<PigsTreasureTroveData>(PigsTreasureTroveRecordsTestsCopy(10, 8, 10, 30));
        auto other = std::make_shared<PigsTreasureTroveData>(c.other);
        EXPECT_EQ(local->Resolve(other), local);
        const PigsTreasureTroveData& expected = c.taken ? c.other : PigsTreasureTroveRecordsTestsCopy(10, 8, 10, 30);
        EXPECT_EQ(local->EventInstanceId, expected.EventInstanceId);
        EXPECT_EQ(local->EventActivationTime, expected.EventActivationTime);
        EXPECT_EQ(local->EventActivationLevel, expected.EventActivationLevel);
        EXPECT_EQ(local->CurrentPlayerLevel, expected.CurrentPlayerLevel);
        EXPECT_EQ(local->NumberOfPlayers, expected.NumberOfPlayers);
        EXPECT_EQ(local->EventRunStarted, expected.EventRunStarted);
        EXPECT_EQ(local->CooldownEndTime, expected.CooldownEndTime);
    }
}

TEST(PigsTreasureTroveDataTest, AMergeNeverTakesTheOtherCopysUnknownMembersNorAnotherKindOfRecord) {
    auto local = std::make_shared<PigsTreasureTroveData>(PigsTreasureTroveRecordsTestsCopy(10, 8, 10, 30));
    local->UnknownData().Get()["Mine"] = 1;
    // This copy is later and further on, so the merge does take it. Otherwise the missing "Theirs"
    // would prove nothing, as the whole copy would have been refused.
    auto other = std::make_shared<PigsTreasureTroveData>(PigsTreasureTroveRecordsTestsCopy(12, 8, 12, 20));
    other->UnknownData().Get()["Theirs"] = 2;
    local->Resolve(other);
    EXPECT_EQ(local->CurrentPlayerLevel, 12);
    EXPECT_TRUE(local->UnknownData().Get().contains("Mine"));
    EXPECT_FALSE(local->UnknownData().Get().contains("Theirs"));

    // A record of another type has no event to compare, so Resolve returns the local object with
    // its level still at 12.
    auto energy = std::make_shared<SagaEnergyPersistentData>();
    EXPECT_EQ(local->Resolve(energy), local);
    EXPECT_EQ(local->CurrentPlayerLevel, 12);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
