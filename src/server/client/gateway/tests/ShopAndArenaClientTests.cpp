// The shop, billing, arena and coin-boost clients and the server reward
// processing against a loopback game server, with the resources subsystem's
// player-resource cache.

#include "server/client/gateway/ArenaStreakClients.h"
#include "server/client/gateway/ShopClients.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Gateway::Testing {
namespace {

using namespace Clients;
using Resources::Commons::HttpRepositories::CachedPlayerResourceRepository;
namespace RewardModels = GameServer::Common::Models::Rewards;

// Loads every player resource. It keys the fixture's starting amounts and is the line Loads()
// looks for.
constexpr const char* ShopAndArenaClientTestsAllResources = "GET /game/1/player-resources/all";
// Serves as the id of every shop item here, and once as a reward id that no catalogue knows.
const Runtime::Guid ItemGuid = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const std::string ItemText = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The id is pasted in unescaped and the amount is written as a bare number, so ids must be plain
// text.
std::string ShopAndArenaClientTestsResource(const std::string& id, int64_t amount) {
    return R"({"ResourceId":")" + id + R"(","Amount":)" + std::to_string(amount) + "}";
}

// A catalogue of given rewards that records each lookup in a shared log.
template <class T>
class RecordingRepository final : public RewardModels::IReadOnlyRewardRepositoryAsync<T> {
public:
    // The log is held by reference and shared by several repositories, which is what makes the
    // order of lookups across them visible. It has to outlive each repository.
    RecordingRepository(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    // Logs before deciding the outcome, so failed and fruitless lookups are recorded too.
    Runtime::Task<std::shared_ptr<T>> GetAsync(RewardModels::RewardId rewardId) override {
        m_log.push_back(m_name);
        // The failure is delivered inside the returned task, not thrown from this call, so it
        // surfaces when the task is awaited.
        if (fails)
            return Runtime::FromException<std::shared_ptr<T>>(std::make_exception_ptr(std::runtime_error("lost")));
        auto found = rewards.find(rewardId.ToString());
        // An unknown reward is a successful task with a null pointer. The processor takes that as
        // a cue to ask the next catalogue, unlike a failed task, which ends the processing.
        return Runtime::FromResult(found == rewards.end() ? std::shared_ptr<T>() : found->second);
    }
    // Returns nothing and leaves no log entry, so the lookups checked by the tests are
    // single-reward lookups.
    Runtime::Task<std::vector<std::shared_ptr<T>>> GetAllAsync(Runtime::CancellationToken) override {
        return Runtime::FromResult(std::vector<std::shared_ptr<T>>());
    }

    // Keyed by the text form of the reward id, the same form GetAsync searches with.
    std::map<std::string, std::shared_ptr<T>> rewards;
    bool fails = false;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The four catalogues, the reward processor and the shop clients all work against one cache and
// one server. Tests steer them by changing a catalogue's rewards or its fails flag, and then check
// the lookup log, the cached amounts and the number of loads.
class ShopTest : public ::testing::Test, public GatewayFixture {
protected:
    // The player starts with 100 HatCoins and 2 SeasonPassPremium. The body runs after all members
    // are initialized, so it can use the catalogues and the id declared further down.
    ShopTest() {
        server.Set(ShopAndArenaClientTestsAllResources,
                   {200, "[" + ShopAndArenaClientTestsResource("HatCoins", 100) + "," +
                             ShopAndArenaClientTestsResource("SeasonPassPremium", 2) + "]"});
        auto reward = std::make_shared<RewardModels::SeasonPassReward>();
        reward->SetId(SeasonPassRewardId);
        // Names the resource that the deposit goes to. It matches a resource in the list above, so
        // the cache has an amount to add to.
        reward->SeasonPassRewardType = "SeasonPassPremium";
        // Only the season pass catalogue knows a reward, and it is the last one asked, so a
        // successful deposit passes through all four.
        seasonPass->rewards[SeasonPassRewardId.ToString()] = reward;
        processor =
            Online::Rewards::CreateServerRewardsProcessor(arena, duplicateCoins, seasonPassPoints, seasonPass, cache);
    }

    // The loading request is wiped from the log, so both Loads() and checks on the exact request
    // lines start from nothing. The canned answers stay in place, as later reloads show.
    void LoadCache() {
        Finish(cache->GetAllAsync());
        server.Clear();
    }
    // Returns -1 for a resource that is not there. Reading an emptied cache makes it load again,
    // so this call can itself add a request to the log.
    int64_t Cached(const std::string& id) {
        auto resource = Finish(cache->GetAsync(id));
        return resource ? resource->Amount() : -1;
    }
    size_t Loads() {
        size_t loads = 0;
        for (const auto& line : server.Lines()) loads += line == ShopAndArenaClientTestsAllResources ? 1 : 0;
        return loads;
    }
    // Builds an item priced in HatCoins. With a reward it grants a fixed quantity of 3, which
    // leads to a cached 2 + 3 = 5 after a purchase. Without one it takes the plain path, which
    // relies on the server's modified resources.
    static ShopItem Item(int32_t price, std::optional<RewardModels::RewardId> reward = std::nullopt) {
        ShopItem item;
        item.Id = ItemGuid;
        item.PriceResourceQuantity = ::Brask::Tezra::Shop::ResourceQuantity{"HatCoins", price};
        if (reward) item.ExchangeRewardQuantity = RewardModels::RewardQuantity(*reward, 3);
        return item;
    }

    const RewardModels::RewardId SeasonPassRewardId{std::string_view("SeasonPassPremium")};
    // Declared before the repositories because each of them keeps a reference to it.
    std::vector<std::string> lookups;
    std::shared_ptr<RecordingRepository<RewardModels::ArenaReward>> arena =
        std::make_shared<RecordingRepository<RewardModels::ArenaReward>>("arena", lookups);
    std::shared_ptr<RecordingRepository<RewardModels::DuplicateCostumeCoinsReward>> duplicateCoins =
        std::make_shared<RecordingRepository<RewardModels::DuplicateCostumeCoinsReward>>("duplicate coins", lookups);
    std::shared_ptr<RecordingRepository<RewardModels::SeasonPassPointsReward>> seasonPassPoints =
        std::make_shared<RecordingRepository<RewardModels::SeasonPassPointsReward>>("season pass points", lookups);
    std::shared_ptr<RecordingRepository<RewardModels::SeasonPassReward>> seasonPass =
        std::make_shared<RecordingRepository<RewardModels::SeasonPassReward>>("season pass", lookups);
    std::shared_ptr<CachedPlayerResourceRepository> cache = std::make_shared<CachedPlayerResourceRepository>(client);
    std::shared_ptr<Online::Rewards::CompositeServerRewardsProcessor> processor;
};

// --- server reward processing --------------------------------------------------

TEST_F(ShopTest, ARewardIsDepositedByTheFirstProcessorThatKnowsIt) {
    LoadCache();
    Finish(processor->ProcessAsync(RewardModels::RewardQuantity(SeasonPassRewardId, 5)));
    EXPECT_EQ(lookups, (std::vector<std::string>{"arena", "duplicate coins", "season pass points", "season pass"}));
    // The deposit adds to the held amount: 2 + 5 = 7.
    EXPECT_EQ(Cached("SeasonPassPremium"), 7);

    lookups.clear();
    // No catalogue knows this id. All four are asked, the call still completes, and no amount
    // changes.
    Finish(processor->ProcessAsync(RewardModels::RewardQuantity(RewardModels::RewardId(ItemGuid), 5)));
    EXPECT_EQ(lookups.size(), 4u);
    EXPECT_EQ(Cached("SeasonPassPremium"), 7);
    EXPECT_EQ(Cached("HatCoins"), 100);
    EXPECT_EQ(Loads(), 0u);

    // A failed lookup fails the call; later processors are not asked.
    lookups.clear();
    // The second of four catalogues fails, so the log must end with it even though the fourth
    // knows the reward.
    duplicateCoins->fails = true;
    EXPECT_ANY_THROW(Finish(processor->ProcessAsync(RewardModels::RewardQuantity(SeasonPassRewardId, 1))));
    EXPECT_EQ(lookups, (std::vector<std::string>{"arena", "duplicate coins"}));
}

TEST_F(ShopTest, DepositingAResourceTheFilledCacheLacksEmptiesIt) {
    // Points the reward at a resource that is not in the server's list. The cache then has no
    // amount to add the 5 to and is emptied instead of being left with a guess.
    seasonPass->rewards[SeasonPassRewardId.ToString()]->SeasonPassRewardType = "SeasonPassElite";
    LoadCache();
    Finish(processor->ProcessAsync(RewardModels::RewardQuantity(SeasonPassRewardId, 5)));
    // This read is what triggers the reload counted on the following check.
    EXPECT_EQ(Cached("HatCoins"), 100);
    EXPECT_EQ(Loads(), 1u) << "the next read loaded every resource again";
}

// --- purchases -----------------------------------------------------------------

TEST_F(ShopTest, AffordabilityNeedsAtLeastThePriceOfAHeldResource) {
    ShopClient shop(client, cache, processor);
    // The player holds 100 HatCoins and no Gems: a price equal to the holding is affordable, one
    // more is not, and a resource that is not held counts as unaffordable instead of raising an
    // error. The cache is not filled beforehand, so the first check has to load it.
    struct Case {
        const char* resource;
        int32_t price;
        bool affordable;
    } const cases[] = {{"HatCoins", 100, true}, {"HatCoins", 101, false}, {"HatCoins", 99, true}, {"Gems", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resource) + " " + std::to_string(c.price));
        ShopItem item = Item(c.price);
        item.PriceResourceQuantity->ResourceId = c.resource;
        EXPECT_EQ(Finish(shop.CanAffordAsync(item)), c.affordable);
    }
    ShopItem priceless = Item(1);
    // An item without a price is neither free nor unaffordable. It raises an error that names the
    // missing field.
    priceless.PriceResourceQuantity.reset();
    try {
        Finish(shop.TryPurchaseItemAsync(priceless));
        FAIL() << "no error";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "PriceResourceQuantity");
    }
}

TEST_F(ShopTest, AnUnaffordableItemIsNotBought) {
    ShopClient shop(client, cache, processor);
    LoadCache();
    auto result = Finish(shop.TryPurchaseItemAsync(Item(101)));
    EXPECT_FALSE(result.first);
    // An empty second value means that the server was never asked. A refusal by the server also
    // gives false, but comes with its answer.
    EXPECT_FALSE(result.second.has_value());
    EXPECT_TRUE(server.Lines().empty());
}

TEST_F(ShopTest, ARefusedPurchaseIsReturnedAndTouchesNothing) {
    ShopClient shop(client, cache, processor);
    LoadCache();
    // The refusal arrives as a normal 200 answer with an error code, where 2 maps to
    // InsufficientResources. It also carries a HatCoins amount of 1, which must be ignored.
    server.Set("POST /game/1/shop/purchase/" + ItemText,
               {200, R"({"Error":2,"Exception":"not enough","ModifiedResources":[)" +
                         ShopAndArenaClientTestsResource("HatCoins", 1) + "]}"});
    // The price of 100 is just affordable, so the local check passes and the request really goes
    // out.
    auto result = Finish(shop.TryPurchaseItemAsync(Item(100, SeasonPassRewardId)));
    EXPECT_FALSE(result.first);
    ASSERT_TRUE(result.second.has_value());
    EXPECT_EQ(result.second->Error, ::Brask::Tezra::Shop::ShopPurchaseError::InsufficientResources);
    EXPECT_EQ(result.second->Exception, "not enough");
    // No reward was looked up, so a refused purchase never reaches the reward processor.
    EXPECT_TRUE(lookups.empty());
    EXPECT_EQ(Cached("HatCoins"), 100);
    EXPECT_EQ(Cached("SeasonPassPremium"), 2);
}

TEST_F(ShopTest, ARewardItemDepositsItsRewardThenWithdrawsExactlyThePrice) {
    ShopClient shop(client, cache, processor);
    LoadCache();
    // The answer holds no resource amounts, so the new ones have to be worked out locally from the
    // item's reward and price.
    server.Set("POST /game/1/shop/purchase/" + ItemText, {200, R"({"Error":0})"});
    auto result = Finish(shop.TryPurchaseItemAsync(Item(100, SeasonPassRewardId)));
    EXPECT_TRUE(result.first);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Line(), "POST /game/1/shop/purchase/" + ItemText);
    // The item is identified by the path alone.
    EXPECT_TRUE(requests[0].Body.empty());
    // The reward adds 3 to 2 and the price takes 100 from 100. A reload would have shown 2 and 100
    // again.
    EXPECT_EQ(Cached("SeasonPassPremium"), 5);
    EXPECT_EQ(Cached("HatCoins"), 0);
}

TEST_F(ShopTest, APlainItemPutsTheModifiedResourcesIntoTheCache) {
    ShopClient shop(client, cache, processor);
    LoadCache();
    server.Set("POST /game/1/shop/purchase/" + ItemText, {200, R"({"Error":0,"ModifiedResources":[]})"});
    Finish(shop.PurchaseItemAsync(Item(30)));
    // The price of 30 is not taken off locally for a plain item. With an empty list the cached
    // amount stays at 100.
    EXPECT_EQ(Cached("HatCoins"), 100);

    server.Set("POST /game/1/shop/purchase/" + ItemText,
               {200, R"({"Error":0,"ModifiedResources":[)" + ShopAndArenaClientTestsResource("HatCoins", 70) + "]}"});
    Finish(shop.PurchaseItemAsync(Item(30)));
    // The server's amount replaces the cached one. It is not a difference to apply.
    EXPECT_EQ(Cached("HatCoins"), 70);
    // An item without a reward does not go through the processor.
    EXPECT_TRUE(lookups.empty());
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(ShopTest, AMadePurchaseIsNotReportedFailedWhenTheLocalFollowUpFails) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    ShopClient shop(client, cache, processor);
    LoadCache();
    // The first catalogue asked now fails, so the reward cannot be processed after the server has
    // already accepted the purchase.
    arena->fails = true;
    server.Set("POST /game/1/shop/purchase/" + ItemText, {200, R"({"Error":0,"Amount":9})"});
    auto result = Finish(shop.TryPurchaseItemAsync(Item(100, SeasonPassRewardId)));
    // The player has paid, so the result stays a success and keeps the server's answer, including
    // its Amount. The local failure is logged instead of thrown.
    EXPECT_TRUE(result.first);
    EXPECT_EQ(result.second->Amount, 9);
    server.Clear();
    // The 100 comes from a fresh load, because after a failed follow-up the cached amounts can no
    // longer be relied on.
    EXPECT_EQ(Cached("HatCoins"), 100);
    EXPECT_EQ(Loads(), 1u) << "the cache was dropped and read again";
}

TEST_F(ShopTest, ItemListsCompleteEveryRewardlessItem) {
    const std::string reward = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    // Four items with the same id that differ in what they grant: only an exchange resource, a
    // reward as well as an exchange resource, neither, and an exchange resource without an id.
    const std::string list = R"([{"Id":")" + ItemText +
                             R"(","ExchangeResourceQuantity":{"ResourceId":"Gems","Quantity":4}},)"
                             R"({"Id":")" +
                             ItemText + R"(","Cap":5,"ExchangeRewardQuantity":{"Id":")" + reward +
                             R"(","Quantity":2},"ExchangeResourceQuantity":{"ResourceId":"Gems","Quantity":4}},)"
                             R"({"Id":")" +
                             ItemText +
                             R"(","Cap":null},)"
                             R"({"Id":")" +
                             ItemText + R"(","ExchangeResourceQuantity":{"Quantity":4}}])";
    const std::string shopId = "9a1e5a4c-0b0c-4d2f-8a61-3d4b6e7f8a90";
    server.Set("GET /game/1/shop/" + shopId, {200, list});
    server.Set("GET /game/2/arenasr/shop/arena", {200, list});

    ShopClient shop(client, cache, processor);
    ArenaShopClient arenaShop(client, cache, processor);
    // Elements of a braced list are evaluated left to right, so the shop is asked before the arena
    // shop. The request lines checked after the loop depend on that order.
    for (const auto& items :
         {Finish(shop.GetShopItemsAsync(Runtime::Guid::Parse(shopId))), Finish(arenaShop.GetItemsAsync())}) {
        ASSERT_EQ(items.size(), 4u);
        // The exchange resource is turned into a reward with the same name and quantity, here Gems
        // and 4.
        EXPECT_EQ(items[0].ExchangeRewardQuantity,
                  RewardModels::RewardQuantity(RewardModels::RewardId(std::string_view("Gems")), 4));
        // A reward the server gave wins over the exchange resource: the quantity stays 2 and does
        // not become 4.
        EXPECT_EQ(items[1].ExchangeRewardQuantity.Id.ToString(), reward);
        EXPECT_EQ(items[1].ExchangeRewardQuantity.Quantity, 2);
        EXPECT_FALSE(items[2].HasReward());
        EXPECT_FALSE(items[3].HasReward()) << "an exchange resource without an id names no reward";
        // No cap, given or null, is no limit; not a cap of zero.
        EXPECT_EQ(items[0].Cap, std::optional<int32_t>());
        EXPECT_EQ(items[1].Cap, std::optional<int32_t>(5));
        EXPECT_EQ(items[2].Cap, std::optional<int32_t>());
    }
    EXPECT_EQ(server.Lines(),
              (std::vector<std::string>{"GET /game/1/shop/" + shopId, "GET /game/2/arenasr/shop/arena"}));

    LoadCache();
    // Arena items are listed under their own path but bought through the same purchase path as
    // ordinary shop items.
    server.Set("POST /game/1/shop/purchase/" + ItemText, {200, R"({"Error":3})"});
    // Error 3 is returned in the response, not thrown, so callers of PurchaseItemAsync have to
    // look at Error.
    EXPECT_EQ(Finish(arenaShop.PurchaseItemAsync(Item(1))).Error,
              ::Brask::Tezra::Shop::ShopPurchaseError::NonExistentItem);
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"POST /game/1/shop/purchase/" + ItemText}));
}

// --- billing and coin boost ----------------------------------------------------

TEST_F(ShopTest, BillingAndCoinBoostGoToTheirPaths) {
    BillingClient billing(client);
    ArenaCoinBoostClient boost(client);
    server.Set("GET /game/2/billing/getbillings/p1", {200, R"({"Products":{"gems_small":["2026-01-02T03:04:05Z"]}})"});
    server.Set(
        "GET /game/1/arenasr/coinboost/status",
        {200, R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","Expiry":"2026-01-02T03:04:05Z","Multiplier":1.5})"});

    auto history = Finish(billing.GetPlayerBillingAsync("p1"));
    ASSERT_EQ(history.Products.count("gems_small"), 1u);
    EXPECT_EQ(history.Products["gems_small"].size(), 1u);
    // The id is encoded as one path segment: the slash becomes %2F, the space %20 and the question
    // mark %3F.
    billing.GetPlayerBilling("a/b c?");
    GameServer::Common::Http::Products::InsertBillingPurchasesRequest insert;
    insert.PlayerId = "p1";
    insert.BillingId = "order-1";
    Finish(billing.InsertBillingPurchaseAsync(insert));
    const Competitive::Arena::PlayerArenaCoinBoost status = Finish(boost.GetStatusAsync());
    // Exact comparison is fine because 1.5 has an exact floating-point form.
    EXPECT_EQ(status.Multiplier, 1.5f);
    // The player id is derived from the Id field of the answer.
    EXPECT_EQ(status.PlayerId().ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    Competitive::Arena::ArenaCoinBoostActivateRequest activate;
    activate.Activations.push_back({Runtime::DateTime(), 30, 2.0f});
    Finish(boost.ActivateAsync(activate));

    const auto requests = server.Requests();
    // The bodies are picked by index below, so this list also fixes which request is which: 2 is
    // the billing insert, 3 the status query and 4 the activation.
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{
                                  "GET /game/2/billing/getbillings/p1",
                                  "GET /game/2/billing/getbillings/a%2Fb%20c%3F",
                                  "POST /game/2/billing/insertbilling",
                                  "GET /game/1/arenasr/coinboost/status",
                                  "POST /game/1/arenasr/coinboost/activate",
                              }));
    EXPECT_EQ(nlohmann::json::parse(requests[2].Body)["BillingId"], "order-1");
    EXPECT_TRUE(requests[3].Body.empty());
    const nlohmann::json activation = nlohmann::json::parse(requests[4].Body).at("Activations").at(0);
    EXPECT_EQ(activation.at("DurationMinutes"), 30);
    EXPECT_EQ(activation.at("Multiplier"), 2.0);
    // Only the presence of the time is checked. The request was built with a default date.
    EXPECT_TRUE(activation.contains("ActivatedAt"));
}

// --- arena streaks -------------------------------------------------------------

TEST_F(ShopTest, AWonMatchDropsTheResourceCacheALostOneKeepsIt) {
    ArenaStreakClientAdapter arenaStreak(client, cache);
    struct Case {
        const char* answer;
        size_t loads;
    } const cases[] = {{R"({"Outcome":1,"PlayerScore":3})", 0}, {"", 0}, {R"({"Outcome":0,"PlayerScore":9})", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        LoadCache();
        server.Set("POST /matchmaking/1/arenasr/match/set", {200, c.answer});
        Competitive::Arena::SetMatchScoreRequest request;
        request.Ticket = "t-1";
        auto result = Finish(arenaStreak.SetMatchScoreAsync(request));
        // An empty body gives an empty result instead of a parse error. The expression is true for
        // each answer that has at least one character.
        EXPECT_EQ(result.has_value(), *c.answer != '\0');
        // Called for its effect, not its value: the read makes a dropped cache load again, which
        // the next check counts.
        Cached("HatCoins");
        EXPECT_EQ(Loads(), c.loads);
    }
    LoadCache();
    server.Set("POST /matchmaking/1/arenasr/match/set", {404, "{}"});
    // A failed request says nothing about the match, so the error reaches the caller and the
    // cached resources stay.
    EXPECT_ANY_THROW(Finish(arenaStreak.SetMatchScoreAsync({})));
    server.Clear();
    Cached("HatCoins");
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(ShopTest, StreakCallsGoToTheirPaths) {
    ArenaStreakClientAdapter arenaStreak(client, cache);
    server.Set("GET /game/1/arenasr/rewards/streak/current", {200, "4"});
    server.Set("GET /game/1/arenasr/players/streak", {200, "6"});
    server.Set("GET /game/1/arenasr/rewards/streak/status", {200, R"({"Completed":2,"Claimed":1,"Resets":3})"});
    // Resetting has to succeed with a body that is not JSON, so it goes by the status alone.
    server.Set("POST /game/1/arenasr/rewards/streak/resetcompleted", {200, "not json at all", "text/plain"});

    EXPECT_EQ(Finish(arenaStreak.GetRewardClaimedIndexAsync()), 4);
    Competitive::Arena::ClaimedStreakRequest claim;
    claim.ClaimedStreak = 4;
    // Writes the claimed index to the path it was read from. Only the method differs, so the two
    // show up as separate request lines.
    Finish(arenaStreak.SetRewardClaimedIndexAsync(claim));
    EXPECT_EQ(arenaStreak.GetPlayerStreak(), 6);
    EXPECT_EQ(Finish(arenaStreak.GetStreakStatusAsync()).Resets, 3);
    Finish(arenaStreak.ResetCompletedStreakAsync());

    const auto requests = server.Requests();
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{
                                  "GET /game/1/arenasr/rewards/streak/current",
                                  "POST /game/1/arenasr/rewards/streak/current",
                                  "GET /game/1/arenasr/players/streak",
                                  "GET /game/1/arenasr/rewards/streak/status",
                                  "POST /game/1/arenasr/rewards/streak/resetcompleted",
                              }));
    EXPECT_EQ(nlohmann::json::parse(requests[1].Body)["ClaimedStreak"], 4);
    EXPECT_TRUE(requests[4].Body.empty());

    // The body is ignored but the status is not: a 404 on the same path has to fail the call.
    server.Set("POST /game/1/arenasr/rewards/streak/resetcompleted", {404, "{}"});
    EXPECT_ANY_THROW(Finish(arenaStreak.ResetCompletedStreakAsync()));
}

}  // namespace
}  // namespace Brask::Tezra::Gateway::Testing
