// The JSON conventions of the game-server records, one record per rule.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/ClanRankConfig.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/Notification.h"
#include "server/model/common/RegionConfig.h"
#include "server/model/common/ScoreTournamentConfiguration.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/Event.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/rewards/Reward.h"
#include "server/model/runs/ServerLocalNotification.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using Runtime::Json::JsonSettings;

// Records for the rules no game-server record of these kinds exercises.
struct ResolverHolder {
    Models::Rewards::RewardResolver Resolver = Models::Rewards::RewardResolver::None;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Resolver", s.Resolver);
    }
};

struct PairAndBytes {
    std::pair<std::string, int32_t> Match;
    std::vector<uint8_t> Blob;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Match", s.Match);
        v("Blob", s.Blob);
    }
};

template <class T>
std::string RoundTrip(std::string_view json, const JsonSettings& settings) {
    return Runtime::Json::Serialize(Runtime::Json::Deserialize<T>(json, settings), settings);
}

struct RoundTripCase {
    const char* rule;
    std::string (*roundTrip)(std::string_view, const JsonSettings&);
    const JsonSettings* settings;
    const char* in;
    const char* out;
};

const RoundTripCase RoundTripCases[] = {
    {"null left out", &RoundTrip<Models::Rewards::RewardQuantityWithReplacement>, &WireJsonSettings,
     R"({"Reward":{"Id":{"Value":"00000000-0000-0000-0000-000000000001"},"Quantity":1},"ReplacementReward":null})",
     R"({"Reward":{"Id":{"Value":"00000000-0000-0000-0000-000000000001"},"Quantity":1}})"},
    {"absent text left out", &RoundTrip<Models::Events::Event>, &WireJsonSettings, R"({"Type":"BigDayEvent"})",
     R"({"Id":"00000000-0000-0000-0000-000000000000","CreatedAt":"0001-01-01T00:00:00","Type":"BigDayEvent",)"
     R"("StartDate":"0001-01-01T00:00:00","EndDate":"0001-01-01T00:00:00","GracePeriod":"00:00:00",)"
     R"("IsEnabled":false,"TargetPlatform":"","IsPersonal":false})"},
    {"absent key keeps the default", &RoundTrip<Models::Configs::MatchmakingFlockpowerRange>, &WireJsonSettings,
     R"({"MinFlockpower":5})", R"({"MinFlockpower":5,"MaxFlockpower":2147483647,"SubRangeSize":0})"},
    {"null keeps the default", &RoundTrip<Models::Configs::Region>, &WireJsonSettings, R"({"Id":"eu","SortKey":null})",
     R"({"Id":"eu","Name":"","UtcOffset":0,"SortKey":7})"},
    {"unknown keys ignored", &RoundTrip<Models::Configs::Region>, &WireJsonSettings, R"({"Id":"eu","Colour":"red"})",
     R"({"Id":"eu","Name":"","UtcOffset":0,"SortKey":7})"},
    {"enum by name", &RoundTrip<Models::Rewards::Reward>, &WireJsonSettings, R"({"Type":"EagleCoin","Quantity":3})",
     R"({"Type":"EagleCoin","Quantity":3,"RewardData":[]})"},
    {"enum by number", &RoundTrip<Models::Rewards::Reward>, &WireJsonSettings, R"({"Type":21})",
     R"({"Type":"EagleCoin","Quantity":0,"RewardData":[]})"},
    {"enum number without a member", &RoundTrip<Models::Rewards::Reward>, &WireJsonSettings, R"({"Type":99})",
     R"({"Type":99,"Quantity":0,"RewardData":[]})"},
    {"enum name ignoring case", &RoundTrip<Models::Configs::ClanRankLevel>, &WireJsonSettings,
     R"({"ClanRank":"diamond"})", R"({"ClanRank":"Diamond","MinClanPower":0})"},
    {"flag set by names", &RoundTrip<ResolverHolder>, &WireJsonSettings, R"({"Resolver":"Client, Server"})",
     R"({"Resolver":"Client, Server"})"},
    {"flag set by number", &RoundTrip<ResolverHolder>, &WireJsonSettings, R"({"Resolver":3})",
     R"({"Resolver":"Client, Server"})"},
    {"identifier as object on the wire", &RoundTrip<Models::Rewards::RewardQuantity>, &WireJsonSettings,
     R"({"Id":"abc","Quantity":1})", R"({"Id":{"Value":"98500190-d23c-b04f-d696-3f7d28e17f72"},"Quantity":1})"},
    {"identifier bare in payloads", &RoundTrip<Models::Rewards::RewardQuantity>, &EventPayloadJsonSettings,
     R"({"Id":{"Value":"98500190-d23c-b04f-d696-3f7d28e17f72"},"Quantity":1})",
     R"({"Id":"98500190-d23c-b04f-d696-3f7d28e17f72","Quantity":1})"},
    {"text identifiers in both forms", &RoundTrip<Models::Costumes::CostumeId>, &EventPayloadJsonSettings,
     R"({"SetId":"hatA","BirdId":{"Value":"birdB"},"EvolutionTierId":"Final"})",
     R"({"SetId":"hatA","BirdId":"birdB","EvolutionTierId":"Final","Value":"hatA-birdB-Final"})"},
    {"UTC date-time with fraction", &RoundTrip<Models::Shared::ServerLocalNotification>, &WireJsonSettings,
     R"({"StartDate":"2024-05-01T10:00:00.1234567Z"})",
     R"({"StartDate":"2024-05-01T10:00:00.1234567Z","Type":"EventNotification","Id":0})"},
    {"unspecified date-time", &RoundTrip<Models::Shared::ServerLocalNotification>, &WireJsonSettings,
     R"({"StartDate":"2024-05-01T10:00:00.500"})",
     R"({"StartDate":"2024-05-01T10:00:00.5","Type":"EventNotification","Id":0})"},
    {"GUIDs in lower case", &RoundTrip<Models::Configs::Notification>, &WireJsonSettings,
     R"({"Id":"{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}","StartTimeUtc":"2024-01-02T03:04:05Z"})",
     R"({"Id":"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d","StartTimeUtc":"2024-01-02T03:04:05Z",)"
     R"("EndTimeUtc":"0001-01-01T00:00:00","Assets":{},"ClanOnly":false,"ViewOnce":false,"GoToAction":"None",)"
     R"("ActionData":""})"},
    {"tuples and bytes", &RoundTrip<PairAndBytes>, &WireJsonSettings,
     R"({"Match":{"Item1":"p","Item2":7},"Blob":"AQI="})", R"({"Match":{"Item1":"p","Item2":7},"Blob":"AQI="})"},
};

TEST(GameServerJsonTest, RoundTripsEachConvention) {
    for (const RoundTripCase& c : RoundTripCases) {
        EXPECT_EQ(c.roundTrip(c.in, *c.settings), c.out) << c.rule;
    }
}

TEST(GameServerJsonTest, DateTimesKeepTheKindTheTextStates) {
    using Models::Shared::ServerLocalNotification;
    const auto utc = Runtime::Json::Deserialize<ServerLocalNotification>(R"({"StartDate":"2024-05-01T10:00:00Z"})",
                                                                         WireJsonSettings);
    const auto unspecified =
        Runtime::Json::Deserialize<ServerLocalNotification>(R"({"StartDate":"2024-05-01T10:00:00"})", WireJsonSettings);
    EXPECT_EQ(utc.StartDate.Kind(), Runtime::DateTimeKind::Utc);
    EXPECT_EQ(utc.StartDate, Runtime::DateTime(2024, 5, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(unspecified.StartDate.Kind(), Runtime::DateTimeKind::Unspecified);
}

TEST(GameServerJsonTest, WireCollectionsAreReplacedAndPayloadCollectionsAppended) {
    Models::Rewards::Reward onWire;
    onWire.RewardData = {"kept"};
    Models::Rewards::Reward inPayload = onWire;
    const auto json = nlohmann::ordered_json::parse(R"({"RewardData":["read"]})");

    Runtime::Json::ReadInto(json, onWire, WireJsonSettings);
    Runtime::Json::ReadInto(json, inPayload, EventPayloadJsonSettings);

    EXPECT_EQ(onWire.RewardData, (std::vector<std::string>{"read"}));
    EXPECT_EQ(inPayload.RewardData, (std::vector<std::string>{"kept", "read"}));
}

TEST(GameServerJsonTest, RewardIdWithoutTextFailsWithTheReadersJsonError) {
    try {
        Runtime::Json::Deserialize<Models::Rewards::RewardQuantity>(R"({"Id":17})", WireJsonSettings);
        FAIL() << "a number is no identifier text";
    } catch (const Runtime::Json::JsonException& error) {
        EXPECT_EQ(std::string(error.what()), "Unexpected JSON number where a string was expected. Path 'Id'.");
    }
    // As a member of an event configuration read from the wire.
    EXPECT_THROW(Runtime::Json::Deserialize<Models::Events::JetpackRunEventConfiguration>(
                     R"({"TicketReplacementRewardQuantity":{"Id":5,"Quantity":1}})", WireJsonSettings),
                 Runtime::Json::JsonException);
    // The object form under object settings holds the GUID itself.
    EXPECT_THROW(
        Runtime::Json::Deserialize<Models::Rewards::RewardQuantity>(R"({"Id":{"Value":"abc"}})", WireJsonSettings),
        Runtime::Json::JsonException);
    // Under bare settings the object's text takes the text rule.
    const auto fromObject = Runtime::Json::Deserialize<Models::Rewards::RewardQuantity>(R"({"Id":{"Value":"abc"}})",
                                                                                        EventPayloadJsonSettings);
    EXPECT_EQ(fromObject.Id, Models::Rewards::RewardId("abc"));
}

}  // namespace
