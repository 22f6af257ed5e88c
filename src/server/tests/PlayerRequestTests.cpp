// Validation of the flock-power and real-name requests, and the lower-cased
// search criteria.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/players/PlayerRequests.h"
#include "server/model/players/SearchPlayerRequest.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Http::Players;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Validation::ValidationResult;

// Passes the messages through after checking that Success is true exactly when the list is empty.
std::vector<std::string> PlayerRequestTestsMessagesOf(const ValidationResult& result) {
    EXPECT_EQ(result.Success, result.ErrorMessages().empty());
    return result.ErrorMessages();
}

// The two defaults differ on purpose of the check: hidden power starts at 1, the lowest allowed
// value, while flock power starts at 0, which is out of range. A caller who forgets to set it gets
// a message.
TEST(PlayerFlockPowerRequest, FreshRequestFailsOnlyOnFlockPower) {
    const UpdatePlayerFlockPowerRequest request;
    EXPECT_EQ(request.FlockPower, 0);
    EXPECT_EQ(request.HiddenFlockPower, 1);
    EXPECT_EQ(PlayerRequestTestsMessagesOf(request.Validate()),
              std::vector<std::string>{"FlockPower has invalid range (1, 10000) was 0"});
}

TEST(PlayerFlockPowerRequest, BothPowersAreCheckedInOrder) {
    struct Case {
        int32_t flockPower;
        int32_t hiddenFlockPower;
        std::vector<std::string> messages;
    };
    // Both limits belong to the range: 1 and 10000 pass, while 0 and 10001 fail. When both powers
    // are wrong, both messages come back with flock power first.
    const std::vector<Case> cases{
        {1, 10000, {}},
        {10000, 1, {}},
        {100, 10001, {"HiddenFlockPower has invalid range (1, 10000) was 10001"}},
        {10001,
         0,
         {"FlockPower has invalid range (1, 10000) was 10001", "HiddenFlockPower has invalid range (1, 10000) was 0"}},
    };
    for (const Case& c : cases) {
        UpdatePlayerFlockPowerRequest request;
        request.FlockPower = c.flockPower;
        request.HiddenFlockPower = c.hiddenFlockPower;
        // The text after the check names the failing pair, since the loop runs all cases from one
        // line.
        EXPECT_EQ(PlayerRequestTestsMessagesOf(request.Validate()), c.messages)
            << c.flockPower << "/" << c.hiddenFlockPower;
    }
}

// An absent text and an empty one fail differently: absent gives "can not be null" and skips the
// length check, while an empty text is measured and fails on its length. The two members are
// checked independently, id first.
TEST(PlayerChineseInformationRequest, IdentityNumberLengthAndNameAreChecked) {
    struct Case {
        std::optional<std::string> chineseId;
        std::optional<std::string> realName;
        std::vector<std::string> messages;
    };
    // Exactly 18 characters, the last one a letter. The cases below with 17 and 19 characters
    // differ from it by one at the end.
    const std::string validId = "11010519491231002X";
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, {"chineseId can not be null.", "realName can not be null."}},
        {"11010519491231002", "", {"chineseId : Length must be 18.", "realName : Length must not be 0."}},
        {"11010519491231002XY", "Wang Fang", {"chineseId : Length must be 18."}},
        {"", "Wang Fang", {"chineseId : Length must be 18."}},
        {validId, std::nullopt, {"realName can not be null."}},
        {validId, "Wang Fang", {}},
        // Characters, not bytes: 17 digits and one three-byte character.
        {"11010519491231002\xe5\x8f\xb7", "\xe7\x8e\x8b", {}},
    };
    // The expected lists are complete, so a case also fails when validation adds a message that it
    // does not name.
    for (const Case& c : cases) {
        StoreChinesePlayerInformationRequest request;
        request.chineseId = c.chineseId;
        request.realName = c.realName;
        EXPECT_EQ(PlayerRequestTestsMessagesOf(request.Validate()), c.messages) << c.chineseId.value_or("<absent>");
    }
}

// The member names are the wire keys, first letter in lower case, unlike most records here.
// Renaming a member to match the others would change the request body.
TEST(PlayerChineseInformationRequest, TravelsUnderItsLowerCaseKeys) {
    StoreChinesePlayerInformationRequest request;
    request.chineseId = "11010519491231002X";
    request.realName = "Wang Fang";
    request.phoneNumber = "13800000000";
    const std::string text = Runtime::Json::Serialize(request, WireJsonSettings);
    EXPECT_EQ(text, R"({"chineseId":"11010519491231002X","realName":"Wang Fang","phoneNumber":"13800000000"})");
    const auto back = Runtime::Json::Deserialize<StoreChinesePlayerInformationRequest>(text, WireJsonSettings);
    EXPECT_EQ(back.chineseId, request.chineseId);
    EXPECT_EQ(back.realName, request.realName);
    EXPECT_EQ(back.phoneNumber, request.phoneNumber);
}

// The setters lower-case the text and reading JSON gives the same result, so a criterion is in
// lower case however it got there.
TEST(PlayerSearchRequest, TextCriteriaAreLowerCasedWhenSetAndWhenRead) {
    SearchPlayerRequest request;
    request.SetPlayerName("BirdY McFly");
    EXPECT_EQ(request.PlayerName(), "birdy mcfly");
    // Clearing must really remove the earlier name, not keep it or turn it into an empty text.
    request.SetPlayerName(std::nullopt);
    EXPECT_EQ(request.PlayerName(), std::nullopt);
    request.SetClan("The FLOCK");
    request.SetPlayerRegion("DE");
    request.SetClanRegion("Fr");
    EXPECT_EQ(request.Clan(), "the flock");
    EXPECT_EQ(request.PlayerRegion(), "de");
    EXPECT_EQ(request.ClanRegion(), "fr");

    const auto read = Runtime::Json::Deserialize<SearchPlayerRequest>(
        R"({"PlayerName":"KoRRin","Clan":null,"ClanRegion":"US","MinFlockPower":10,"NoClan":true})", WireJsonSettings);
    EXPECT_EQ(read.PlayerName(), "korrin");
    // Null is read as "no criterion" and skips the lower-casing.
    EXPECT_EQ(read.Clan(), std::nullopt);
    EXPECT_EQ(read.ClanRegion(), "us");
    EXPECT_EQ(read.MinFlockPower, 10);
    EXPECT_EQ(read.MaxFlockPower, std::nullopt);
    EXPECT_TRUE(read.NoClan);
    // The texts go out in their lower-case form and in the record's key order, not that of the
    // input. Flags are written even when false, while criteria without a value, such as Clan and
    // MaxFlockPower, have no key.
    EXPECT_EQ(Runtime::Json::Serialize(read, WireJsonSettings),
              R"({"PlayerName":"korrin","ClanRegion":"us","NoClan":true,"ClanExactMatch":false,)"
              R"("MinFlockPower":10,"PlayerNameExactMatch":false})");
}

}  // namespace
