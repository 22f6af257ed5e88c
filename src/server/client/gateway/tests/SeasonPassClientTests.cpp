// The season pass's client against a loopback game server, with the resources subsystem's
// player-resource cache.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "server/ports/season_pass/GameActionIdConstants.h"
#include "server/ports/season_pass/SeasonPassClient.h"

namespace Brask::Tezra::Gateway::Testing {
namespace {

using Resources::Commons::HttpRepositories::CachedPlayerResourceRepository;
using SeasonPass::SeasonPassClient;
namespace Purchases = SeasonPass::Purchases;
namespace Quests = SeasonPass::Quests;

// Request line that loads every player resource. The fixture sets its answer under this key, and
// Loads() counts it to tell a cache read from a fresh load.
constexpr const char* SeasonPassClientTestsAllResources = "GET /game/1/player-resources/all";
// Upper case on purpose: paths and bodies carry the lower-case form.
const Runtime::Guid Season = Runtime::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
// Written out by hand instead of printed from Season, so the expected paths and bodies do not
// depend on the Guid formatting under test.
const std::string SeasonText = "0f8fad5b-d9cb-469f-a165-70867728950e";
const Runtime::Guid Quest = Runtime::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
const std::string QuestText = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
// The premium and points resources belong to one season: a prefix followed by the lower-case
// season id. These strings are built at start-up in order of declaration, so SeasonText has to
// stay above them.
const std::string Premium = "PremiumSeasonPass-" + SeasonText;
const std::string Points = "SeasonPassPoints-" + SeasonText;

// Builds one resource as the server would send it, with Amount as a bare number. The id is
// inserted without escaping, so it must not contain quotes or backslashes.
std::string SeasonPassClientTestsResource(const std::string& id, int64_t amount) {
    return R"({"ResourceId":")" + id + R"(","Amount":)" + std::to_string(amount) + "}";
}

// The client under test and the test itself hold the same cache, so whatever a claim writes into
// it can be read back through Cached(). A typical test fills the cache, sets an answer, makes the
// call, then checks the amounts and that Loads() is still 0.
class SeasonPassClientTest : public ::testing::Test, public GatewayFixture {
protected:
    // Starting amounts are Gems 10, premium 0 and points 40. Later checks rely on them: a reload
    // would bring these numbers back in place of the ones a claim wrote.
    SeasonPassClientTest() {
        server.Set(SeasonPassClientTestsAllResources, {200, "[" + SeasonPassClientTestsResource("Gems", 10) + "," +
                                                                SeasonPassClientTestsResource(Premium, 0) + "," +
                                                                SeasonPassClientTestsResource(Points, 40) + "]"});
    }

    // Clearing the log after the fill removes the request that filled the cache, so Loads()
    // afterwards counts further loads from zero.
    void LoadCache() {
        Finish(cache->GetAllAsync());
        server.Clear();
    }
    // Gives -1 for a resource the cache does not have, which keeps a missing resource apart from
    // one held with amount 0, as the premium resource is at the start.
    int64_t Cached(const std::string& id) {
        auto resource = Finish(cache->GetAsync(id));
        return resource ? resource->Amount() : -1;
    }
    size_t Loads() {
        size_t loads = 0;
        for (const auto& line : server.Lines()) loads += line == SeasonPassClientTestsAllResources ? 1 : 0;
        return loads;
    }

    // Must be declared before seasonPass, because members are initialized in declaration order and
    // the client takes this pointer.
    std::shared_ptr<CachedPlayerResourceRepository> cache = std::make_shared<CachedPlayerResourceRepository>(client);
    SeasonPassClient seasonPass{client, cache};
    Runtime::CancellationToken none = Runtime::CancellationToken::None();
};

TEST_F(SeasonPassClientTest, EachCallSendsItsMethodPathAndBody) {
    server.Set("GET /game/1/seasonpass?seasonId=" + SeasonText,
               {200, R"({"SeasonPass":{"SeasonId":")" + SeasonText + R"(","ClaimedRewards":[")" + QuestText +
                         R"("]},"Quests":[{"QuestId":")" + QuestText + R"(","CounterValue":4,"Claimed":true}]})"});
    // The season pass request has its own answer above, so this fallback is for requests without
    // one. It is replaced between the calls below because they expect different shapes: an object
    // for claims and the purchase, a list for increments.
    server.SetFallback({200, "[]"});

    const auto got = Finish(seasonPass.GetAsync(Season, none));
    EXPECT_EQ(got.SeasonPass.SeasonId, Season);
    EXPECT_EQ(got.SeasonPass.ClaimedRewards, std::vector<Runtime::Guid>{Quest});
    ASSERT_EQ(got.Quests.size(), 1u);
    EXPECT_EQ(got.Quests[0].CounterValue, 4);
    EXPECT_TRUE(got.Quests[0].Claimed);

    server.SetFallback({200, "{}"});
    Finish(seasonPass.ClaimTierResourcesAsync(Season, none));
    Finish(seasonPass.ClaimQuestsAsync(std::vector<Runtime::Guid>{Quest, Season}, none));
    server.SetFallback({200, "[]"});
    Finish(seasonPass.IncrementQuestAsync(Quest, 3, none));
    Quests::IncrementQuestRangeRequest range;
    // Quest goes in first and is expected first in the body, although Season's text would sort
    // before it. The bodies are compared as text, so this order matters.
    range.Increments.insert({Quest, 2});
    range.Increments.insert({Season, 5});
    Finish(seasonPass.IncrementQuestRangeAsync(range, none));
    server.SetFallback({200, "{}"});
    // The first value is sent as PurchaseId and the second as SeasonId. Quest merely supplies a
    // second distinct id here.
    Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync(Purchases::PurchaseConsumptionRequest{Quest, Season}));
    // The answer is not JSON, yet the call has to succeed, so claiming the season end chests must
    // not depend on parsing the body.
    server.SetFallback({200, "whatever the server says"});
    Finish(seasonPass.ClaimSeasonEndChestsAsync(Season, none));

    struct Expected {
        std::string line;
        std::string body;
    };
    // Requests are matched by position, so this list must keep the order of the calls above. An
    // empty body means that everything the server needs is in the path or query.
    const std::vector<Expected> expected = {
        {"GET /game/1/seasonpass?seasonId=" + SeasonText, ""},
        {"POST /game/1/seasonpass/claim/all", "\"" + SeasonText + "\""},
        {"POST /game/1/seasonpass/quests/claim", R"([")" + QuestText + R"(",")" + SeasonText + R"("])"},
        {"POST /game/1/seasonpass/quests/increment/" + QuestText + "/3", ""},
        {"POST /game/1/seasonpass/quests/increment-range",
         R"({"Increments":{")" + QuestText + R"(":2,")" + SeasonText + R"(":5}})"},
        {"POST /game/1/seasonpass/purchase",
         R"({"PurchaseId":")" + QuestText + R"(","SeasonId":")" + SeasonText + R"("})"},
        {"POST /game/1/seasonpass/season-end-chests/claim/" + SeasonText, ""},
    };
    const auto requests = server.Requests();
    // The exact count also shows that none of the calls fetched the player resources on the side.
    // It is an ASSERT because the loop indexes requests by the expected size.
    ASSERT_EQ(requests.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].Line(), expected[i].line);
        EXPECT_EQ(requests[i].Body, expected[i].body) << expected[i].line;
    }
    EXPECT_EQ(SeasonPassClient::GetClaimSeasonEndChestUri(Season),
              "game/1/seasonpass/season-end-chests/claim/" + SeasonText);
}

TEST_F(SeasonPassClientTest, AQuestClaimWithoutQuestsFailsBeforeSending) {
    try {
        Finish(seasonPass.ClaimQuestsAsync(std::vector<Runtime::Guid>{}, none));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentNullException&) {
        FAIL() << "not the empty-list error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "questIds");
        EXPECT_EQ(error.Message(), "questIds cannot be empty.");
    }
    try {
        // No list at all, unlike the empty vector above, has to raise the null error for the same
        // parameter.
        Finish(seasonPass.ClaimQuestsAsync(std::nullopt, none));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "questIds");
    }
    // Covers both attempts: the arguments are checked before any request goes out.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SeasonPassClientTest, ClaimsPutTheAnsweredResourcesIntoTheCache) {
    LoadCache();
    server.Set(
        "POST /game/1/seasonpass/claim/all",
        {200, R"({"ClaimedTiers":[")" + QuestText + R"("],"UpdatedResources":[)" +
                  SeasonPassClientTestsResource("Gems", 25) + "," + SeasonPassClientTestsResource(Points, 90) + "]}"});
    // The claimed tiers are the return value, while the updated resources reach the caller through
    // the cache: Gems go from 10 to 25 and points from 40 to 90.
    EXPECT_EQ(Finish(seasonPass.ClaimTierResourcesAsync(Season, none)), std::vector<Runtime::Guid>{Quest});
    EXPECT_EQ(Cached("Gems"), 25);
    EXPECT_EQ(Cached(Points), 90);

    // A quest claim answers with a single points resource instead of a list. It replaces the
    // cached amount, so 90 becomes 140 and not 230.
    server.Set("POST /game/1/seasonpass/quests/claim",
               {200, R"({"ClaimedQuestIds":[")" + QuestText + R"("],"UpdatedSeasonPoints":)" +
                         SeasonPassClientTestsResource(Points, 140) + "}"});
    const auto claimed = Finish(seasonPass.ClaimQuestsAsync(std::vector<Runtime::Guid>{Quest}, none));
    EXPECT_EQ(claimed.ClaimedQuestIds, std::vector<Runtime::Guid>{Quest});
    EXPECT_EQ(Cached(Points), 140);

    // Even a purchase that was already consumed can carry the premium resource. The call then
    // returns the type without throwing and still stores the amount, so premium goes from 0 to 1.
    server.Set("POST /game/1/seasonpass/purchase",
               {200, R"({"Type":"PurchaseAlreadyConsumed","Message":"no","PremiumResource":)" +
                         SeasonPassClientTestsResource(Premium, 1) + "}"});
    const auto consumed = Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync({Quest, Season}));
    EXPECT_EQ(consumed.Type, Purchases::PurchaseConsumptionResponseType::PurchaseAlreadyConsumed);
    EXPECT_EQ(Cached(Premium), 1);
    // The server's full list still has the starting amounts, so the new ones can only have come
    // from the claim answers.
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(SeasonPassClientTest, AnAnswerWithoutResourcesChangesNoCachedResource) {
    LoadCache();
    // Three ways to have nothing to store: an empty list here, then an absent points resource,
    // then an absent premium resource.
    server.Set("POST /game/1/seasonpass/claim/all",
               {200, R"({"ClaimedTiers":[")" + QuestText + R"("],"UpdatedResources":[]})"});
    EXPECT_EQ(Finish(seasonPass.ClaimTierResourcesAsync(Season, none)), std::vector<Runtime::Guid>{Quest});
    server.Set("POST /game/1/seasonpass/quests/claim", {200, R"({"ClaimedQuestIds":[]})"});
    Finish(seasonPass.ClaimQuestsAsync(std::vector<Runtime::Guid>{Quest}, none));
    server.Set("POST /game/1/seasonpass/purchase", {200, R"({"Type":"PurchaseNotFound"})"});
    const auto consumed = Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync({Quest, Season}));
    EXPECT_EQ(consumed.Type, Purchases::PurchaseConsumptionResponseType::PurchaseNotFound);
    // The answer has no Message, so this is the text the response holds by default, even though
    // the type is PurchaseNotFound. Callers have to decide by Type, not by Message.
    EXPECT_EQ(consumed.Message, "Purchase successfully consumed");

    EXPECT_EQ(Cached("Gems"), 10);
    EXPECT_EQ(Cached(Points), 40);
    EXPECT_EQ(Cached(Premium), 0);
    // The cache was not dropped either. The amounts alone would not show that, since a reload
    // returns the same numbers.
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(SeasonPassClientTest, AFailedRequestFailsTheCallAndLeavesTheCache) {
    LoadCache();
    // Every request without its own answer now gets a 404, which covers all three calls below.
    server.SetFallback({404, R"({"message":"no such purchase"})"});
    EXPECT_ANY_THROW(Finish(seasonPass.ConsumePremiumSeasonPassPurchaseAsync({Quest, Season})));
    EXPECT_ANY_THROW(Finish(seasonPass.ClaimTierResourcesAsync(Season, none)));
    EXPECT_ANY_THROW(Finish(seasonPass.ClaimSeasonEndChestsAsync(Season, none)));
    // Empties the log so that the loads counted below are those made by the following reads. A
    // failure that had emptied the cache would show up as one load.
    server.Clear();
    EXPECT_EQ(Cached(Premium), 0);
    EXPECT_EQ(Cached("Gems"), 10);
    EXPECT_EQ(Loads(), 0u);
}

TEST(GameActionIdConstantsTest, AllListsTheTwentyTwoValuesInOrder) {
    using SeasonPass::GameActions::GameActionIdConstants;
    const std::vector<std::string> all = GameActionIdConstants::All();
    // Stops the test on a wrong size, because the fixed indexes below would otherwise read past
    // the end.
    ASSERT_EQ(all.size(), 22u);
    EXPECT_EQ(all.front(), "ClaimGemLetter");
    EXPECT_EQ(all.back(), "WinHatAdventureLevel");
    EXPECT_EQ(all[8], "CompleteGRX");
    EXPECT_EQ(all[9], "CompleteAQBRoom");
    EXPECT_EQ(all[10], "EarnAQBCoins");
    EXPECT_EQ(all[15], GameActionIdConstants::ReachLevelTof);
    // A new list each time: a caller's change does not reach the next.
    std::vector<std::string> changed = GameActionIdConstants::All();
    changed.clear();
    EXPECT_EQ(GameActionIdConstants::All(), all);
}

}  // namespace
}  // namespace Brask::Tezra::Gateway::Testing
