// The pet bird's state rules and the hatchling requests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Base64.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/HatchlingStateHelper.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Hatchlings;
using Http::Hatchlings::BuyHatchlingFoodRequest;
using Http::Hatchlings::SpawnHatchlingRequest;
using Runtime::DateTime;

DateTime At(int hour, int minute) { return DateTime(2024, 5, 1, hour, minute, 0, Runtime::DateTimeKind::Utc); }

// Hatched at 10:00, level 1: 60 minutes between feedings, 30 until emergency.
PlayerHatchlingResponse HatchedBird() {
    PlayerHatchlingResponse bird;
    bird.Level = 1;
    bird.ScoreMultiplier = 7;
    bird.DazozStartTime = At(8, 0);
    bird.DazozEndTime = At(9, 0);
    bird.HatchedTime = At(10, 0);
    Models::Configs::HatchlingLevel level;
    level.DurationBetweenFeedingMinutes = 60;
    level.DurationUntilEmergencyMinutes = 30;
    bird.Config.HatchlingLevels.push_back(level);
    return bird;
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = from; i < from + count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

TEST(HatchlingStateTest, FeedingCycle) {
    PlayerHatchlingResponse neverFed = HatchedBird();
    PlayerHatchlingResponse fed = HatchedBird();
    fed.LastFedTime = At(10, 10);
    struct Case {
        const PlayerHatchlingResponse* bird;
        DateTime now;
        HatchlingState expected;
    };
    const Case cases[] = {
        {&neverFed, At(10, 0), HatchlingState::Hungry}, {&neverFed, At(10, 29), HatchlingState::Hungry},
        {&neverFed, At(10, 30), HatchlingState::Sad},   {&fed, At(11, 9), HatchlingState::Fed},
        {&fed, At(11, 10), HatchlingState::Hungry},     {&fed, At(11, 39), HatchlingState::Hungry},
        {&fed, At(11, 40), HatchlingState::Sad},        {nullptr, At(10, 0), HatchlingState::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HatchlingStateHelper::GetHatchlingState(c.bird, c.now), c.expected)
            << c.now.Hour() << ":" << c.now.Minute();
    }
}

TEST(HatchlingStateTest, HatchingDyingAndUnknownLevel) {
    PlayerHatchlingResponse egg = HatchedBird();
    egg.HatchedTime.reset();
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingState(&egg, At(8, 59)), HatchlingState::Hatching);
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingState(&egg, At(9, 0)), HatchlingState::Hatchable);

    PlayerHatchlingResponse dying = HatchedBird();
    dying.LastFedTime = At(10, 50);
    dying.DeathTime = At(11, 0);
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingState(&dying, At(10, 55)), HatchlingState::Dying);
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingScoreMultiplier(&dying, At(10, 55)), 7);
    EXPECT_TRUE(HatchlingStateHelper::IsActive(dying, At(11, 0)));
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingState(&dying, At(11, 1)), HatchlingState::Dead);
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingScoreMultiplier(&dying, At(11, 1)), 0);
    EXPECT_FALSE(HatchlingStateHelper::IsActive(dying, At(11, 1)));
    EXPECT_TRUE(HatchlingStateHelper::IsActive(HatchedBird(), At(11, 1)));

    // Without a level's rules no feeding state applies; a level beyond the
    // configuration has no rules either.
    for (int level : {0, 2}) {
        PlayerHatchlingResponse bird = HatchedBird();
        bird.Level = level;
        EXPECT_EQ(HatchlingStateHelper::GetHatchlingState(&bird, At(10, 30)), HatchlingState::Hatchable) << level;
        EXPECT_EQ(HatchlingStateHelper::GetHatchlingScoreMultiplier(&bird, At(10, 30)), 0) << level;
    }
    EXPECT_EQ(HatchlingStateHelper::GetHatchlingScoreMultiplier(nullptr, At(10, 0)), 0);
}

TEST(HatchlingStateTest, CanGiveScoreMultiplierByLevelAndState) {
    EXPECT_FALSE(HatchlingStateHelper::CanGiveScoreMultiplier(0, HatchlingState::Fed));
    EXPECT_TRUE(HatchlingStateHelper::CanGiveScoreMultiplier(1, HatchlingState::Dying));
    EXPECT_FALSE(HatchlingStateHelper::CanGiveScoreMultiplier(1, HatchlingState::Dead));
    EXPECT_FALSE(HatchlingStateHelper::CanGiveScoreMultiplier(1, HatchlingState::Hatchable));
    for (HatchlingState s : {HatchlingState::Hungry, HatchlingState::Fed, HatchlingState::Sad}) {
        EXPECT_TRUE(HatchlingStateHelper::CanGiveScoreMultiplier(3, s));
    }
}

TEST(HatchlingRequestsTest, SignedFoodPurchase) {
    // "c2Vj" + "cmV0" is the Base64 of "secret".
    BuyHatchlingFoodRequest request;
    request.Create(1, 10, 5, 100, "c2Vj", "cmV0");
    ASSERT_EQ(request.Data.size(), 60u);
    const std::vector<uint8_t> bytes = Runtime::FromBase64(request.Data);
    ASSERT_EQ(bytes.size(), 45u);
    EXPECT_EQ(Hex(bytes, 0, 13),
              "010a00000005000000640000"
              "00");
    EXPECT_EQ(Hex(bytes, 13, 32), "3fad2a1e228ad8cc36563430530dd6275218e161a6d8831a1479aa7f1ee4a265");

    BuyHatchlingFoodRequest again;
    EXPECT_EQ(again.Create(1, 10, 5, 100, "c2Vj", "cmV0").Data, request.Data);
    EXPECT_NE(again.Create(1, 10, 5, 101, "c2Vj", "cmV0").Data, request.Data);
    EXPECT_NE(again.Create(1, -10, 5, 100, "c2Vj", "cmV0").Data, request.Data);

    BuyHatchlingFoodRequest otherVersion;
    otherVersion.Create(2, 10, 5, 100, "c2Vj", "cmV0");
    EXPECT_EQ(otherVersion.Data.size(), 44u);
    EXPECT_EQ(Hex(Runtime::FromBase64(otherVersion.Data), 0, 32),
              "f9e66e179b6747ae54108f82f8ade8b3c25d76fd30afde6c395822c530196169");

    BuyHatchlingFoodRequest bad;
    EXPECT_THROW(bad.Create(1, 10, 5, 100, "not base64!", ""), Runtime::FormatException);
    EXPECT_TRUE(bad.Data.empty());
}

TEST(HatchlingRequestsTest, SpawnNameValidation) {
    struct Case {
        std::optional<std::string> name;
        bool valid;
    };
    const Case cases[] = {{std::nullopt, false},
                          {"ab", false},
                          {"abc", true},
                          {std::string(15, 'a'), true},
                          {std::string(16, 'a'), false}};
    for (const Case& c : cases) {
        SpawnHatchlingRequest request;
        request.Name = c.name;
        const auto result = request.Validate();
        EXPECT_EQ(result.ErrorMessages().empty(), c.valid) << c.name.value_or("<none>");
        for (const std::string& message : result.ErrorMessages()) {
            EXPECT_NE(message.find("SpawnHatchlingRequest.Name"), std::string::npos) << message;
        }
    }
}

TEST(HatchlingRequestsTest, HatchlingRecordJson) {
    PlayerHatchlingResponse bird = HatchedBird();
    bird.State = HatchlingState::Hungry;
    const std::string text = Runtime::Json::Serialize(bird, WireJsonSettings);
    EXPECT_NE(text.find("\"State\":\"Hungry\""), std::string::npos) << text;
    EXPECT_EQ(text.find("DeathTime"), std::string::npos) << text;
    const auto back = Runtime::Json::Deserialize<PlayerHatchlingResponse>(text, WireJsonSettings);
    EXPECT_EQ(back.HatchedTime, bird.HatchedTime);
    EXPECT_FALSE(back.LastFedTime.has_value());
    ASSERT_EQ(back.Config.HatchlingLevels.size(), 1u);
    EXPECT_EQ(back.Config.HatchlingLevels[0].DurationUntilEmergencyMinutes, 30);
}

}  // namespace
