// JSON forms of the player records: what is left out, what is read back, and
// the records nested in the login and profile answers.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/players/LoginRequests.h"
#include "server/model/players/PlayerRecords.h"
#include "server/model/players/PlayerResponses.h"
#include "server/model/players/PrivatePlayerProfile.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/players/SearchPlayerRequest.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Players;
namespace PlayersHttp = Brask::Tezra::GameServer::Common::Http::Players;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

// The whole text is compared, so key order counts as well. Dates that were never set are still
// written as year 1, without a "Z" because they carry no UTC kind, while the unset price
// prediction has no key at all.
TEST(PlayerPrivateProfile, WritesEveryMemberAndLeavesOutAnAbsentPrediction) {
    PrivatePlayerProfile profile;
    profile.MoneySpent = 12.5;
    // A float must be written in its own shortest form. Widened to double first, 4.99f would
    // appear as 4.98999977 and more digits.
    profile.MaxPurchasePrice = 4.99f;
    profile.LastPurchasedProductId = "gems_small";
    profile.RegistrationDate = Runtime::DateTime(2024, 3, 1, 8, 30, 0, Runtime::DateTimeKind::Utc);
    const std::string text = Runtime::Json::Serialize(profile, WireJsonSettings);
    EXPECT_EQ(text, R"({"MoneySpent":12.5,"MaxPurchasePrice":4.99,"LastPurchasedProductId":"gems_small",)"
                    R"("RegistrationDate":"2024-03-01T08:30:00Z","LastSeen":"0001-01-01T00:00:00",)"
                    R"("LastPurchaseDate":"0001-01-01T00:00:00"})");

    const auto read = Runtime::Json::Deserialize<PrivatePlayerProfile>(
        R"({"MoneySpent":99.99,"MaxPurchasePrice":19.99,"BundlePricePrediction":9.99,)"
        R"("LastSeen":"2024-05-02T10:00:00.5Z","LastPurchaseDate":null})",
        WireJsonSettings);
    EXPECT_DOUBLE_EQ(read.MoneySpent, 99.99);
    EXPECT_FLOAT_EQ(read.MaxPurchasePrice, 19.99f);
    ASSERT_TRUE(read.BundlePricePrediction.has_value());
    EXPECT_FLOAT_EQ(*read.BundlePricePrediction, 9.99f);
    // The fraction ".5" is half a second, so it reads as 500 milliseconds and not 5.
    EXPECT_EQ(read.LastSeen, Runtime::DateTime(2024, 5, 2, 10, 0, 0, 500, Runtime::DateTimeKind::Utc));
    // This date cannot be absent, so a null in the text leaves the default date instead of failing
    // the read.
    EXPECT_EQ(read.LastPurchaseDate, Runtime::DateTime());
    EXPECT_TRUE(read.LastPurchasedProductId.empty());
}

TEST(PlayerRecordTexts, AbsentTextsAreLeftOutAndNullLeavesThemAbsent) {
    // A create or update body must not send empty texts for what the player
    // has not got: a fresh player writes none of its absent texts.
    const auto fresh = Runtime::Json::ToJson(Player{}, WireJsonSettings);
    // PlayerId and Id are two keys of one member, so both have to be missing when it is absent.
    for (const char* key : {"PlayerId", "Id", "Name", "ClientSettings", "FacebookId", "RegionId", "CustomerId"}) {
        EXPECT_FALSE(fresh.contains(key)) << key << " in " << fresh.dump();
    }

    const auto read =
        Runtime::Json::Deserialize<Player>(R"({"FacebookId":null,"CustomerId":"cust-9"})", WireJsonSettings);
    // An explicit null reads as absent, not as an empty text. Otherwise writing the player back
    // would send an empty FacebookId.
    EXPECT_EQ(read.FacebookId, std::nullopt);
    EXPECT_EQ(read.CustomerId, "cust-9");
    // Goes through PublicPlayer and back to JSON to show that a text which is present does get
    // written.
    const auto linked = Runtime::Json::ToJson(
        Runtime::Json::Deserialize<PublicPlayer>(R"({"FacebookId":"fb-1"})", WireJsonSettings), WireJsonSettings);
    EXPECT_EQ(linked.at("FacebookId"), "fb-1");
}

// Id, CreatedAt and ModifiedAt sit behind accessors, unlike the plain members of the change, but
// all of them share one flat JSON object.
TEST(PlayerProfileHistoryRecord, CarriesTheRepositoryMembersAndTheAuthorByName) {
    PlayerProfileHistory change;
    change.SetId(Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    change.ModifyAuthor = PlayerProfileModifyAuthor::Moderator;
    change.PropertyName = "Name";
    change.OldValue = "Rude";
    change.NewValue = "Birdy";
    const auto json = Runtime::Json::ToJson(change, WireJsonSettings);
    EXPECT_EQ(json.at("Id"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // CreatedAt is written although nothing set it here. ModifiedAt is optional and stays out
    // until there is a value.
    EXPECT_TRUE(json.contains("CreatedAt"));
    EXPECT_FALSE(json.contains("ModifiedAt"));
    EXPECT_EQ(json.at("ModifyAuthor"), "Moderator");

    // The author is written by name but may also arrive as a number: 1 reads as Player. CreatedAt
    // is missing from this text, which must not make the read fail.
    const auto read = Runtime::Json::Deserialize<PlayerProfileHistory>(
        R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","ModifyAuthor":1,)"
        R"("ModifiedAt":"2024-01-01T00:00:00Z","NewValue":"Birdy"})",
        WireJsonSettings);
    EXPECT_EQ(read.Id(), change.Id());
    EXPECT_EQ(read.ModifyAuthor, PlayerProfileModifyAuthor::Player);
    EXPECT_TRUE(read.ModifiedAt().has_value());
    EXPECT_EQ(read.NewValue, "Birdy");
}

TEST(PlayerLoginAnswer, ReadsThePlayerItsClansAndTheSeason) {
    // The player uses the second keys, "Id" and "HiddenFlockpower", so the aliases are shown to
    // work inside nested records too.
    const auto response = Runtime::Json::Deserialize<PlayersHttp::LoginResponse>(
        R"({"Login":{"Player":{"Id":"p-1","Name":"Birdy","Age":30,"HiddenFlockpower":40,)"
        R"("ClanRole":"CoLeader","ClientSettings":{"Avatar":7}},)"
        R"("Clan":{"Name":"Flock","MemberCount":3},"RequestedClan":null},)"
        R"("CurrentSeason":{"Id":4},"PreviousSeasonReward":{"SeasonId":3,"EagleCoins":25},)"
        R"("LastTransactionId":17})",
        WireJsonSettings);
    // The order matters: the login is tested before the player inside it is reached. A failure
    // ends the test before the reference below is bound to nothing.
    ASSERT_TRUE(response.Login && response.Login->Player);
    const Player& player = *response.Login->Player;
    EXPECT_EQ(player.PlayerId, "p-1");
    EXPECT_EQ(player.Age, 30);
    EXPECT_EQ(player.HiddenFlockPower, 40);
    EXPECT_EQ(player.ClanRole, Brask::Tezra::GameServer::Common::Models::Clans::RoleType::CoLeader);
    ASSERT_TRUE(player.ClientSettings);
    EXPECT_EQ(player.ClientSettings->Avatar, 7);
    // Frame is not in the text. A settings object that is only partly sent keeps defaults for the
    // rest.
    EXPECT_EQ(player.ClientSettings->Frame, 0);
    ASSERT_TRUE(response.Login->Clan);
    EXPECT_EQ(response.Login->Clan->Name, "Flock");
    // A null clan leaves the member empty rather than creating a clan with default values.
    EXPECT_FALSE(response.Login->RequestedClan);
    ASSERT_TRUE(response.CurrentSeason && response.PreviousSeasonReward);
    EXPECT_EQ(response.CurrentSeason->Id, 4);
    EXPECT_EQ(response.PreviousSeasonReward->EagleCoins, 25);
    EXPECT_EQ(response.LastTransactionId, 17);

    // Wrapping a login leaves the season and the transaction at their defaults.
    const PlayersHttp::LoginResponse wrapped = PlayersHttp::ToResponse(*response.Login);
    // The login passed in came from a response with season 4 and transaction 17. Neither may leak
    // into the wrapped one, since ToResponse is given the login alone.
    EXPECT_FALSE(wrapped.CurrentSeason);
    EXPECT_EQ(wrapped.LastTransactionId, 0);
    EXPECT_EQ(wrapped.Login->Player->PlayerId, "p-1");
}

TEST(PlayerQueryAnswers, ListsAndPersonalDataKeepWhatTheServerSent) {
    const auto players = Runtime::Json::Deserialize<PlayersHttp::QueryPlayersResponse>(
        R"({"Players":[{"PlayerId":"a","AutoGen":true},{"Id":"b","FlockPower":12}]})", WireJsonSettings);
    // Stops before the indexing below if an entry was dropped. The two entries name their id by
    // different keys, and each entry is resolved on its own.
    ASSERT_EQ(players.Players.size(), 2u);
    EXPECT_TRUE(players.Players[0].AutoGen);
    EXPECT_EQ(players.Players[1].PlayerId, "b");
    EXPECT_EQ(players.Players[1].FlockPower, 12);

    const auto search = Runtime::Json::Deserialize<PlayersHttp::SearchPlayerResponse>(
        R"({"Success":true,"Results":[{"PlayerId":"0f8fad5b-d9cb-469f-a165-70867728950e","PlayerName":"x"}]})",
        WireJsonSettings);
    EXPECT_TRUE(search.Success);
    ASSERT_EQ(search.Results.size(), 1u);
    EXPECT_EQ(search.Results[0].PlayerName, "x");
    // A response that was never filled has an empty list, so callers can loop over it without a
    // check.
    EXPECT_TRUE(PlayersHttp::SearchPlayerResponse().Results.empty());

    // The values under Data have no fixed type: here a text, an array and an object. They are kept
    // as raw JSON, so whatever the server adds survives a round trip.
    const std::string personal = R"({"Data":{"Email":"a@b.c","Purchases":[1,2],"Address":{"City":"X"}}})";
    const auto data = Runtime::Json::Deserialize<PlayersHttp::PlayerPersonalDataResponse>(personal, WireJsonSettings);
    ASSERT_EQ(data.Data.size(), 3u);
    EXPECT_EQ(data.Data.at("Purchases").Get(), nlohmann::ordered_json::parse("[1,2]"));
    EXPECT_EQ(data.Data.at("Address").Get().at("City"), "X");
    // Both sides are parsed into the sorted JSON type, which makes the comparison ignore key
    // order. The ordered type would also compare the order of the keys.
    EXPECT_EQ(nlohmann::json::parse(Runtime::Json::Serialize(data, WireJsonSettings)), nlohmann::json::parse(personal));
}

}  // namespace
