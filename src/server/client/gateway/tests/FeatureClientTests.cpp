// The AQB, season-shop, event, mailbox and debug clients against a loopback
// game server, with the resources subsystem's player-resource cache.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "server/client/gateway/AqbClients.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/MailboxClients.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Gateway::Testing {
namespace {

using namespace Clients;
using namespace Clients::Tournament;
using Commons::ApiGateway::Tournament::AqbClientAdapterExtensions;
using Commons::ApiGateway::Tournament::AqbClientAdapterProxy;
using Resources::Commons::HttpRepositories::CachedPlayerResourceRepository;

// Written in the form of Seen::Line(), so the same text both scripts the answer and counts the
// loads.
constexpr const char* AllResources = "GET /game/1/player-resources/all";
const Runtime::Guid EventGuid = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const Runtime::Guid RewardGuid = Runtime::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
const std::string EventText = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Builds one resource as JSON: Resource("Gems", 10) gives an object with ResourceId "Gems" and
// Amount 10. The id is inserted without escaping, so it must not hold quotes or backslashes.
std::string Resource(const std::string& id, int64_t amount) {
    return R"({"ResourceId":")" + id + R"(","Amount":)" + std::to_string(amount) + "}";
}

// Gives each test a server that knows the full resource list and a cache that shares the gateway's
// client. Tests compare Cached() with the starting amounts, EagleCoins 5, Gems 10 and Food 3, and
// use Loads() to tell an update in place from a new fetch.
class FeatureClientTest : public ::testing::Test, public GatewayFixture {
protected:
    FeatureClientTest() {
        server.Set(AllResources, {200, "[" + Resource("EagleCoins", 5) + "," + Resource("Gems", 10) + "," +
                                           Resource("Food", 3) + "]"});
    }

    // Clearing the record after the load means that later request lists hold only the test's own
    // calls, and that Loads() counts only repeated fetches.
    void LoadCache() {
        Finish(cache->GetAllAsync());
        server.Clear();
    }
    // Reads through the cache, so on a cache that was never loaded this call itself sends the full
    // fetch. Take request lists and load counts before it where that matters. A resource the cache
    // does not have gives -1.
    int64_t Cached(const std::string& id) {
        auto resource = Finish(cache->GetAsync(id));
        return resource ? resource->Amount() : -1;
    }
    // Counts full fetches since the last Clear().
    size_t Loads() {
        size_t loads = 0;
        for (const auto& line : server.Lines()) loads += line == AllResources ? 1 : 0;
        return loads;
    }

    std::shared_ptr<CachedPlayerResourceRepository> cache = std::make_shared<CachedPlayerResourceRepository>(client);
};

// --- AQB tournaments ----------------------------------------------------------

class FakeConnectionChecker final : public Online::IConnectionChecker {
public:
    bool Answer = true;
    bool Fails = false;
    // One entry per call, holding silent, popup and closable in that order.
    std::vector<std::vector<bool>> Calls;
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool popup, bool closable) override {
        // Recorded before the failure branch, so failed checks are listed too.
        Calls.push_back({silent, popup, closable});
        // The error travels in the returned task and is not thrown from the call, so it reaches
        // the proxy as a failed asynchronous check.
        if (Fails) return Runtime::FromException<bool>(std::make_exception_ptr(Runtime::TimeoutException("no check")));
        return Runtime::FromResult(Answer);
    }
};

TEST_F(FeatureClientTest, AqbCallsGoToTheirPaths) {
    AqbClientAdapter adapter(client);
    const Runtime::Guid clan = RewardGuid;
    // No line is scripted in this test, so the calls get the default answer, status 200 with an
    // empty JSON object.
    Finish(adapter.GetLeaderboardAsync());
    Finish(adapter.ClaimRewardsAsync());
    Finish(adapter.GetSeasonRewardsAsync());
    Finish(adapter.ClaimSeasonRewardsAsync());
    Finish(adapter.GetClanLeaderboardsAsync());
    // A clan id adds one path segment to the leaderboard call above, which is sent without it.
    Finish(adapter.GetClanLeaderboardsAsync(clan));
    // Starting a run and posting a score go to version 2 of the path, the calls above to version
    // 1. The 7 is a path segment here, but a body field in the score request.
    Finish(adapter.StartRunAsync(7));
    Http::ScoreTournamentScoreRequest score;
    score.TournamentId = 7;
    score.RoomsCleared = 3;
    Finish(adapter.SetScoreAsync(score));

    EXPECT_EQ(server.Lines(), (std::vector<std::string>{
                                  "GET /game/1/tournaments/score",
                                  "GET /game/1/tournaments/score/claim",
                                  "GET /game/1/tournaments/score/season/rewards",
                                  "GET /game/1/tournaments/score/season/claim",
                                  "GET /game/1/tournaments/score/clanlb",
                                  "GET /game/1/tournaments/score/clanlb/7c9e6679-7425-40de-944b-e07fc1f90ae7",
                                  "GET /game/2/tournaments/score/7/start",
                                  "POST /game/2/tournaments/score",
                              }));
    // SetScoreAsync was the last call, so its request is the last one recorded.
    const auto body = nlohmann::json::parse(server.Requests().back().Body);
    EXPECT_EQ(body["TournamentId"], 7);
    EXPECT_EQ(body["RoomsCleared"], 3);
}

TEST_F(FeatureClientTest, AqbArgumentChecksFailTheTaskAndSendNothing) {
    AqbClientAdapter adapter(client);
    // The call stands outside the try block, so an exception thrown directly from it would end the
    // test as a failure. The error has to arrive through the task.
    auto emptyClan = adapter.GetClanLeaderboardsAsync(Runtime::Guid::Empty());
    // Handlers are tried in order, so the argument-null case is caught first and reported as
    // wrong: an empty GUID is a bad value, not a missing one.
    try {
        Finish(emptyClan);
        FAIL() << "no error";
    } catch (const Runtime::ArgumentNullException&) {
        FAIL() << "not an argument-null error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "clanId");
        // rfind with position 0 matches only at the start, so the message may go on after this
        // sentence.
        EXPECT_EQ(error.Message().rfind("clanId cannot be empty.", 0), 0u) << error.Message();
    }
    try {
        Finish(adapter.SetScoreAsync(std::nullopt));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "request");
    }
    // Both checks must fail before anything reaches the network.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FeatureClientTest, TheProxyChecksTheConnectionThenSendsWhateverTheAnswer) {
    // The service locator is shared by the whole process, so the test sets the checker only while
    // it creates the proxies and then resets it to null. The calls further down still reach the
    // checker, so a proxy keeps the one it found at creation.
    auto checker = std::make_shared<FakeConnectionChecker>();
    ::ServiceLocator<Online::IConnectionChecker>::SetService(checker);
    auto adapter = std::make_shared<AqbClientAdapter>(client);
    auto proxy = AqbClientAdapterExtensions::WithNetworkErrorHandling(adapter);
    auto second = AqbClientAdapterExtensions::WithNetworkErrorHandling(adapter);
    ::ServiceLocator<Online::IConnectionChecker>::SetService(nullptr);

    // Wrapping the same adapter twice gives two separate proxies, each of which hands out the
    // original adapter.
    EXPECT_NE(proxy, second);
    EXPECT_EQ(std::dynamic_pointer_cast<AqbClientAdapterProxy>(proxy)->AqbClientAdapter(), adapter);
    EXPECT_EQ(std::dynamic_pointer_cast<AqbClientAdapterProxy>(second)->AqbClientAdapter(), adapter);

    // A negative answer does not hold the request back: both calls below still arrive at the
    // server.
    checker->Answer = false;
    Finish(proxy->StartRunAsync(7));
    Http::ScoreTournamentScoreRequest score;
    Finish(proxy->SetScoreAsync(score));
    EXPECT_EQ(server.Lines(),
              (std::vector<std::string>{"GET /game/2/tournaments/score/7/start", "POST /game/2/tournaments/score"}));
    // One check per call, neither silent nor closable, with the popup allowed.
    EXPECT_EQ(checker->Calls, (std::vector<std::vector<bool>>{{false, true, false}, {false, true, false}}));

    // Unlike a negative answer, a failed check stops the call. Its error reaches the caller and
    // the request count stays at the two sent earlier.
    checker->Fails = true;
    EXPECT_THROW(Finish(proxy->StartRunAsync(7)), Runtime::TimeoutException);
    EXPECT_THROW(Finish(proxy->SetScoreAsync(score)), Runtime::TimeoutException);
    EXPECT_EQ(server.Requests().size(), 2u);
}

// --- Season shop --------------------------------------------------------------

TEST_F(FeatureClientTest, APurchaseIsAGetWithoutABodyAndItsChangedResourcesReadFromTheCache) {
    // The cache has to be loaded first, because changed resources are merged only into a loaded
    // cache; the next test covers the other case.
    LoadCache();
    server.Set("GET /game/1/seasonshop/items/12/purchase",
               {200, R"({"TransactionId":4,"RemainingEagleCoins":50,"ChangedPlayerResources":[)" +
                         Resource("EagleCoins", 50) + "]}"});
    AqbShopClientAdapter shop(client, cache);
    const auto answer = Finish(shop.PurchaseItemAsync(12));
    EXPECT_EQ(answer.TransactionId, 4);
    ASSERT_EQ(answer.ChangedPlayerResources.size(), 1u);
    // Zero is sent as an ordinary path segment and is not treated as a missing value.
    Finish(shop.GetUnclaimedItemsAsync(0));
    Finish(shop.GetItemsAsync());

    // The list is copied before the cache is read, so the count of three covers the shop calls
    // alone.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Line(), "GET /game/1/seasonshop/items/12/purchase");
    EXPECT_TRUE(requests[0].Body.empty());
    EXPECT_EQ(requests[1].Line(), "GET /game/1/seasonshop/unclaimed/0");
    EXPECT_EQ(requests[2].Line(), "GET /game/1/seasonshop/items");
    // EagleCoins goes from 5 to the 50 in the answer, and Gems keeps its 10. With no load counted,
    // the new amount came from the purchase answer and not from a new fetch.
    EXPECT_EQ(Cached("EagleCoins"), 50);
    EXPECT_EQ(Cached("Gems"), 10);
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(FeatureClientTest, APurchaseWithTheCacheNeverLoadedLeavesItForAFullFetch) {
    // The fallback answers the purchase only. The full resource list keeps the answer that the
    // fixture set for its own line.
    server.SetFallback({200, R"({"ChangedPlayerResources":[)" + Resource("EagleCoins", 50) + "]}"});
    AqbShopClientAdapter shop(client, cache);
    Finish(shop.PurchaseItemAsync(1));
    // Checked before the first Cached() call, which triggers the fetch itself.
    EXPECT_EQ(Loads(), 0u);
    // Had the purchase stored its one resource as the whole cache, Gems would be missing here and
    // give -1.
    EXPECT_EQ(Cached("Gems"), 10);
    // The amount is the 5 from the full list, not the 50 from the purchase, so the change was
    // dropped and not laid over the fetch. Both reads together cost one load.
    EXPECT_EQ(Cached("EagleCoins"), 5);
    EXPECT_EQ(Loads(), 1u);
}

TEST_F(FeatureClientTest, AFailedPurchaseLeavesTheCache) {
    LoadCache();
    server.SetFallback({409, R"({"message":"sold out"})"});
    AqbShopClientAdapter shop(client, cache);
    // Any exception type will do here, since the test is about the cache and not the error.
    EXPECT_ANY_THROW(Finish(shop.PurchaseItemAsync(1)));
    server.Clear();
    EXPECT_EQ(Cached("EagleCoins"), 5);
    EXPECT_EQ(Loads(), 0u);
}

// --- Events -------------------------------------------------------------------

TEST_F(FeatureClientTest, EventCallsSendTheirBodiesToTheirPaths) {
    // The event id comes before the reward id in the path, and the answer is a bare JSON number,
    // not an object.
    server.Set("POST /game/1/events/add_food/" + EventText + "/7c9e6679-7425-40de-944b-e07fc1f90ae7", {200, "12"});
    server.Set("POST /game/1/events/personal/unlock", {200, Resource("Ticket", 1)});
    EventsClient events(client, cache);
    JetpackRunClient jetpack(client);

    EXPECT_EQ(Finish(events.ClaimFoodAsync(EventGuid, RewardGuid)), 12);
    // The blocking form runs without Finish, so nothing moves the manual clock for it. It relies
    // on an answer that needs no back-off wait.
    EXPECT_EQ(events.ClaimFood(EventGuid, RewardGuid), 12);
    Finish(jetpack.ClaimApplesAsync(Events::EventId{EventGuid}, 25));
    EXPECT_EQ(Finish(events.UnlockPersonalAsync(EventGuid))->ResourceId(), "Ticket");
    Finish(events.GetScheduledEventsAsync());

    // Requests are in call order: 0 and 1 are the two food claims, 2 the apples, 3 the unlock and
    // 4 the schedule.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_TRUE(requests[0].Body.empty());
    EXPECT_TRUE(requests[1].Body.empty());
    EXPECT_EQ(requests[2].Line(), "POST /game/1/events/jetpackrun/" + EventText + "/claim_apples");
    // The amount is the whole body, a bare JSON number, while the event id goes into the path.
    EXPECT_EQ(requests[2].Body, "25");
    // Here the id is the body, as a JSON string with its quotes. The debug client's unlock, tested
    // below, puts it into the path.
    EXPECT_EQ(requests[3].Body, "\"" + EventText + "\"");
    EXPECT_EQ(requests[4].Line(), "GET /game/1/events/scheduled_events");
}

TEST_F(FeatureClientTest, ADefaultRollAsksForOneRollWithAnEmptyOwnedList) {
    CostumeChestEventClient chest(client, cache);
    // Only the event id is set, so the other values checked below are the request's defaults.
    CostumeChestEventRollRequest request;
    request.EventId = Events::EventId{EventGuid};
    Finish(chest.RollAsync(request));

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Line(), "POST /game/1/events/costume_chest/roll");
    const auto body = nlohmann::json::parse(seen[0].Body);
    EXPECT_EQ(body["NumRolls"], 1);
    // The list has to be sent as an empty array; a null or an absent field would fail this
    // comparison.
    EXPECT_EQ(body["OwnedCostumes"], nlohmann::json::array());
    // In a body the event id is an object with a Value field, not the plain text used in paths.
    EXPECT_EQ(body["EventId"]["Value"], EventText);
}

TEST_F(FeatureClientTest, ARollReplacesTheCachedReplacementResourceOnlyWhenItHasOne) {
    LoadCache();
    const std::string result =
        R"({"CostumeId":{"SetId":{"Value":"hatA"},"BirdId":{"Value":"DarEzid"},"EvolutionTierId":"Final"},"ReplacementResourceAmount":40})";
    CostumeChestEventClient chest(client, cache);

    // This answer has a replacement amount of 40 inside the result but no ReplacementResource, so
    // Gems must stay at 10.
    server.SetFallback({200, R"({"Results":[)" + result + "]}"});
    const auto plain = Finish(chest.RollAsync({}));
    ASSERT_EQ(plain.Results.size(), 1u);
    EXPECT_EQ(plain.Results[0].ReplacementResourceAmount, 40);
    EXPECT_EQ(plain.Results[0].CostumeId.SetId.Value, "hatA");
    EXPECT_EQ(Cached("Gems"), 10);

    server.SetFallback({200, R"({"Results":[)" + result + R"(],"ReplacementResource":)" + Resource("Gems", 50) + "}"});
    // The blocking form must update the cache as the asynchronous one does.
    const auto replaced = chest.Roll({});
    ASSERT_NE(replaced.ReplacementResource, nullptr);
    // Gems takes the 50 named in ReplacementResource, while Food, which the answer does not
    // mention, keeps its 3.
    EXPECT_EQ(Cached("Gems"), 50);
    EXPECT_EQ(Cached("Food"), 3);
    EXPECT_EQ(Loads(), 0u);
}

// --- Mailbox and debug --------------------------------------------------------

TEST_F(FeatureClientTest, MailboxReadsAreAGetAndAPostWithTheSegmentGroups) {
    MailboxClient mailbox(client, cache);
    // Without a request object the read is a GET. With one it is a POST to the same target, so
    // only the method tells the two lines apart.
    Finish(mailbox.GetAsync());
    Mailbox::GetMessagesRequest request;
    request.SegmentGroups = {"vip", "new"};
    Finish(mailbox.GetAsync(request));

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Line(), "GET /game/1/mailbox/messages");
    EXPECT_EQ(seen[1].Line(), "POST /game/1/mailbox/messages");
    EXPECT_EQ(nlohmann::json::parse(seen[1].Body)["SegmentGroups"], nlohmann::json::array({"vip", "new"}));
}

TEST_F(FeatureClientTest, AConsumeReplacesExactlyTheListedResources) {
    LoadCache();
    // Two of the three cached resources are listed, which leaves EagleCoins to show that others
    // are not touched.
    server.SetFallback({200, R"({"AffectedResources":[)" + Resource("Gems", 11) + "," + Resource("Food", 9) + "]}"});
    MailboxClient mailbox(client, cache);
    Mailbox::ConsumeMessageRequest request;
    request.Message = Mailbox::Message{};
    const auto answer = Finish(mailbox.ConsumeAsync(request));
    ASSERT_NE(answer.AffectedResources, nullptr);
    // Compared before the cache reads, and as a whole list, so an extra fetch caused by the
    // consume would show up.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"POST /game/1/mailbox/consume"}));
    EXPECT_EQ(Cached("Gems"), 11);
    EXPECT_EQ(Cached("Food"), 9);
    EXPECT_EQ(Cached("EagleCoins"), 5);

    // An answer without AffectedResources is accepted and changes nothing: Gems stays at the 11
    // from the first consume.
    server.SetFallback({200, "{}"});
    mailbox.Consume(request);
    EXPECT_EQ(Cached("Gems"), 11);
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(FeatureClientTest, TheDebugUnlockPostsTheIdInThePathAndCachesTheAnswer) {
    LoadCache();
    server.SetFallback({200, Resource("Food", 30)});
    DebugEventsClient debug(client, cache);
    EXPECT_EQ(Finish(debug.UnlockPersonalAsync(EventGuid))->Amount(), 30);

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    // The debug call has its own /private prefix and carries the event id as the last path
    // segment, with no body.
    EXPECT_EQ(seen[0].Line(), "POST /private/game/1/events/personal/unlock/" + EventText);
    EXPECT_TRUE(seen[0].Body.empty());
    EXPECT_EQ(Cached("Food"), 30);

    // An answer without content gives a null resource, and the cache must keep the 30 from the
    // first unlock instead of storing or removing anything.
    server.SetFallback({204, ""});
    // Clearing drops recorded requests but not the fallback, so the 204 set just above still
    // answers the next call.
    server.Clear();
    EXPECT_EQ(Finish(debug.UnlockPersonalAsync(EventGuid)), nullptr);
    EXPECT_EQ(Cached("Food"), 30);
    EXPECT_EQ(Loads(), 0u);
}

}  // namespace
}  // namespace Brask::Tezra::Gateway::Testing
