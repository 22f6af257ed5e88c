// The session request and response bodies.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Base64.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/sessions/SessionRequests.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Http::Sessions;
using Runtime::Json::Deserialize;
using Runtime::Json::Serialize;

// Whole strings are compared, so key order is pinned along with which keys appear. Unset optional
// members give no key, while numbers and flags at their defaults are still written as 0 and false.
TEST(SessionRequestsTest, NewRequestsLeaveOutWhatIsAbsent) {
    EXPECT_EQ(Serialize(LaunchSessionRequest{}, WireJsonSettings),
              R"({"ClanChestAbGroup":0,"HasPlayerProfile":false,"DisableConfigs":false})");
    // An empty list is not an absent one: SegmentGroups is written as [], whereas the unset ClanId
    // leaves no key.
    EXPECT_EQ(Serialize(RefreshSessionRequestV2{}, WireJsonSettings), R"({"SegmentGroups":[],"DisableConfigs":false})");

    // The product request is filled before it goes in: g++ 12 at -O1 with
    // the sanitizers misreads a text set through a just-emplaced optional as
    // uninitialized.
    Http::Products::GetProductsRequest products;
    products.Source = Models::Products::IapSource::FoodShop;
    products.IapConfig = "default";
    LaunchSessionRequest launch;
    // The optional takes a copy, so the product request has to be complete by now; a later change
    // to products would not reach launch.
    launch.ProductRequest = products;
    launch.ClanChestAbGroup = 2;
    launch.HatchlingDailyFoodConfig = "default";
    launch.HasPlayerProfile = true;
    // Members that are now set take their own place among the keys instead of being appended:
    // HatchlingDailyFoodConfig stands between ClanChestAbGroup and HasPlayerProfile. The untouched
    // DisableConfigs still writes false.
    EXPECT_EQ(Serialize(launch, WireJsonSettings),
              R"({"ProductRequest":{"Source":"FoodShop","IapConfig":"default"},"ClanChestAbGroup":2,)"
              R"("HatchlingDailyFoodConfig":"default","HasPlayerProfile":true,"DisableConfigs":false})");

    RefreshSessionRequestV2 refresh;
    // The id is expected back in the same lower-case hyphenated form it is parsed from.
    refresh.ClanId = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    refresh.SegmentGroups = {"a", "b"};
    refresh.DisableConfigs = true;
    EXPECT_EQ(Serialize(refresh, WireJsonSettings),
              R"({"ClanId":"0f8fad5b-d9cb-469f-a165-70867728950e","SegmentGroups":["a","b"],"DisableConfigs":true})");
}

TEST(SessionResponsesTest, LocalNotificationsTravelAsBase64) {
    // Five bytes exercise the whole encoding: 00 01 fe gives "AAH+" and ff 7f gives "/38=", so
    // both non-alphanumeric characters and the padding occur. The leading zero byte would cut the
    // data short if it were handled as a C string.
    const std::vector<uint8_t> bytes = {0x00, 0x01, 0xfe, 0xff, 0x7f};
    const std::string json = R"({"LocalNotifications":")" + Runtime::ToBase64(bytes) + R"("})";
    const auto response = Deserialize<LaunchSessionResponseV6>(json, WireJsonSettings);
    ASSERT_TRUE(response.LocalNotifications.has_value());
    EXPECT_EQ(*response.LocalNotifications, bytes);
    // The literal is independent of ToBase64, which built the input, so an error shared by encoder
    // and decoder would still show here. Only this pair is searched for, which leaves the response
    // free to write other keys.
    EXPECT_NE(Serialize(response, WireJsonSettings).find(R"("LocalNotifications":"AAH+/38=")"), std::string::npos);

    // A missing key and an explicit null both read as no value, not as an empty byte vector.
    EXPECT_FALSE(Deserialize<LaunchSessionResponseV6>("{}", WireJsonSettings).LocalNotifications.has_value());
    EXPECT_FALSE(
        Deserialize<LaunchSessionResponseV6>(R"({"LocalNotifications":null})", WireJsonSettings).LocalNotifications);
}

TEST(SessionResponsesTest, LaunchResponseReadsItsSections) {
    const auto response = Deserialize<LaunchSessionResponseV6>(
        R"({"Config":{"RegionList":[]},
            "ClanChests":[{"ChestId":3,"IapProductId":"chest.small","Duration":24}],
            "Products":[{"Id":11,"StoreProductId":"gems.100","IapSource":"GemShop"}],
            "HatchlingFood":40,
            "DailyFood":{"Entries":[],"DisableFoodGiveaway":true},
            "PlayerProfile":{"MoneySpent":9.5,"LastPurchasedProductId":"gems.100"}})",
        WireJsonSettings);
    // ASSERT rather than EXPECT before each dereference or index: it leaves the test at once, so
    // an empty optional or list is never read.
    ASSERT_TRUE(response.Config.has_value());
    ASSERT_EQ(response.ClanChests.size(), 1u);
    EXPECT_EQ(response.ClanChests[0].IapProductId, "chest.small");
    ASSERT_EQ(response.Products.size(), 1u);
    EXPECT_EQ(response.Products[0].Id(), 11);
    // The enum is read from its name, so renaming an enumerator would break reading this body.
    EXPECT_EQ(response.Products[0].IapSource, Models::Products::IapSource::GemShop);
    EXPECT_EQ(response.HatchlingFood, 40);
    ASSERT_TRUE(response.DailyFood.has_value());
    EXPECT_TRUE(response.DailyFood->DisableFoodGiveaway);
    ASSERT_TRUE(response.PlayerProfile.has_value());
    EXPECT_DOUBLE_EQ(response.PlayerProfile->MoneySpent, 9.5);
}

// Reads one body as the given response type and checks it through the base. The body holds only
// keys of SessionResponseBase, which is why the base itself can be passed as well.
template <class Response>
void ExpectBaseRead(const char* typeName) {
    // The same lines run for several types; the trace adds the type name to a failure message.
    SCOPED_TRACE(typeName);
    const auto guid = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    const Response response = Deserialize<Response>(
        R"({"ScheduledEvents":[{"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","Type":"MiniMetaEvent"}],
            "Costumes":[{"Id":"hat_1"}],
            "Birds":[{"Id":"DarEzid","BirdType":"Guest"}],
            "RestartRequired":true,
            "BlueprintLastUpdateTimes":{"Times":{"0f8fad5b-d9cb-469f-a165-70867728950e":"2024-05-01T10:00:00Z"}}})",
        WireJsonSettings);
    // Binding to the base lets one set of checks serve every type, and stops compiling if a
    // response no longer derives from it.
    const SessionResponseBase& base = response;
    ASSERT_EQ(base.ScheduledEvents.size(), 1u);
    EXPECT_EQ(base.ScheduledEvents[0].Id(), guid);
    ASSERT_EQ(base.Costumes.size(), 1u);
    EXPECT_EQ(base.Costumes[0].Id(), "hat_1");
    ASSERT_EQ(base.Birds.size(), 1u);
    EXPECT_EQ(base.Birds[0].Id, "DarEzid");
    EXPECT_EQ(base.Birds[0].BirdType, Models::Costumes::BirdType::Guest);
    EXPECT_TRUE(base.RestartRequired);
    ASSERT_TRUE(base.BlueprintLastUpdateTimes.has_value());
    // The JSON object key has become a Guid, so the lookup is by value; at() throws when it is
    // missing, which fails the test. The trailing Z of the text is what makes the expected time
    // Utc.
    EXPECT_EQ(base.BlueprintLastUpdateTimes->Times.at(guid),
              Runtime::DateTime(2024, 5, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
}

// A failed ASSERT inside the helper returns from that call only, so the remaining types are still
// checked.
TEST(SessionResponsesTest, BaseKeysReadIntoBothResponses) {
    ExpectBaseRead<LaunchSessionResponseV6>("launch");
    ExpectBaseRead<RefreshSessionResponseV5>("refresh");
    ExpectBaseRead<SessionResponseBase>("base");
}

TEST(SessionResponsesTest, RefreshResponseReadsItsSections) {
    const auto response = Deserialize<RefreshSessionResponseV5>(
        R"({"PlayerHatchling":{"Id":5,"Level":2},
            "Notifications":[{"ClanOnly":true,"GoToAction":"OpenShop"}],
            "TournamentAttempt":{"PlayerPosition":3,"PlayerScore":800,"IsValid":true},
            "HasClanEventNotification":true,
            "SeasonShopPurchases":[{"Id":4,"Price":50,"CurrentSeasonPurchaseCount":1}],
            "HasTournamentNotification":true,
            "Messages":[{"Consumed":true}]})",
        WireJsonSettings);
    ASSERT_TRUE(response.PlayerHatchling.has_value());
    EXPECT_EQ(response.PlayerHatchling->Level, 2);
    ASSERT_EQ(response.Notifications.size(), 1u);
    EXPECT_EQ(response.Notifications[0].GoToAction, Models::Configs::NotificationAction::OpenShop);
    ASSERT_TRUE(response.TournamentAttempt.has_value());
    EXPECT_EQ(response.TournamentAttempt->PlayerScore, 800);
    EXPECT_TRUE(response.HasClanEventNotification);
    ASSERT_EQ(response.SeasonShopPurchases.size(), 1u);
    EXPECT_EQ(response.SeasonShopPurchases[0].Id(), 4);
    EXPECT_EQ(response.SeasonShopPurchases[0].CurrentSeasonPurchaseCount, 1);
    EXPECT_TRUE(response.HasTournamentNotification);
    ASSERT_EQ(response.Messages.size(), 1u);
    EXPECT_TRUE(response.Messages[0].Consumed);

    // Built without any JSON, so these are the values a member keeps when its key does not arrive.
    const RefreshSessionResponseV5 fresh;
    // Each optional converts to whether it holds a value, so a single one set by default fails the
    // line.
    EXPECT_FALSE(fresh.PlayerHatchling || fresh.TournamentAttempt || fresh.BlueprintLastUpdateTimes);
    EXPECT_FALSE(fresh.RestartRequired || fresh.HasClanEventNotification || fresh.HasTournamentNotification);
}

}  // namespace
