/*
 * Drives the shop controller, and the unclaimed-reward claim built on it, against fakes for the
 * server, the storage and the reward system. The fixture gives the controller callbacks that read
 * plain fixture members when they are called, so a test changes a variable and the next controller
 * call sees it. A claim goes from the handler through the controller to the shop client, and from
 * there to registration, one local save and the hand-out. The storage fake copies the shared
 * section on each save and the reward fake notes how many saves it has seen, which is how that
 * order is checked. The last test puts the real client over a loopback server in place of the fake
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "server/client/gateway/AqbClients.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "store/billing/DirurEzorController.h"
#include "store/tests/StoreScreenFakes.h"

namespace Brask::Tezra::StoreTesting {
namespace {

using namespace AQB::DirurEzor;
using AQB::Shop::UnclaimedRewardsHandler;
using Commons::Persistence::PersistentData::PersistentDirurEzorData;
namespace SeasonShop = GameServer::Common::Http::SeasonShop;

// The shop's game-server calls: answers set per call, each call recorded; `fails` fails every task.
class FakeShopClient final : public Gateway::Clients::Tournament::IAqbShopClient {
public:
    Runtime::Task<SeasonShop::SeasonShopItemsResponse> GetItemsAsync() override {
        // Recorded before the failure check, as in the other two calls, so a failed request still
        // counts: a failed fetch followed by a good one leaves {"items", "items"}.
        calls.push_back("items");
        // The error travels inside the returned task and is not thrown from the call itself, so
        // the caller meets it where it reads the task.
        if (fails) return Runtime::FromException<SeasonShop::SeasonShopItemsResponse>(Error());
        return Runtime::FromResult(items);
    }
    Runtime::Task<SeasonShop::SeasonShopPurchaseResponse> PurchaseItemAsync(int32_t itemId) override {
        // The argument is part of the recorded text, so one comparison of `calls` checks the kind
        // of call, its id and the order: buying item 3 records "purchase/3".
        calls.push_back("purchase/" + std::to_string(itemId));
        if (fails) return Runtime::FromException<SeasonShop::SeasonShopPurchaseResponse>(Error());
        return Runtime::FromResult(purchase);
    }
    Runtime::Task<SeasonShop::SeasonShopUnclaimedItemsResponse> GetUnclaimedItemsAsync(int32_t id) override {
        // The id is the last claimed transaction, so a stored id of 10 records "unclaimed/10".
        calls.push_back("unclaimed/" + std::to_string(id));
        if (fails) return Runtime::FromException<SeasonShop::SeasonShopUnclaimedItemsResponse>(Error());
        return Runtime::FromResult(unclaimed);
    }
    static std::exception_ptr Error() { return std::make_exception_ptr(std::runtime_error("offline")); }

    // Read at each call, so a test can fail one request and let the next one through on the same
    // client.
    bool fails = false;
    std::vector<std::string> calls;
    SeasonShop::SeasonShopItemsResponse items;
    SeasonShop::SeasonShopPurchaseResponse purchase;
    // Left as built, it holds no reward items, which gives the claim a successful but empty
    // answer.
    SeasonShop::SeasonShopUnclaimedItemsResponse unclaimed;
};

// The client is chosen at each GetClient call, not when the provider is built.
// DirurEzorLoopbackTest relies on this: it sets `real` in its own constructor, after the base
// fixture has already handed this provider to the controller.
class Clients final
    : public ::Brask::Tezra::Online::IApiGatewayClientProvider<Gateway::Clients::Tournament::IAqbShopClient> {
public:
    std::shared_ptr<Gateway::Clients::Tournament::IAqbShopClient> GetClient() override {
        if (real) return real;
        return client;
    }
    // The fixture binds its `server` reference to this object, so the pointer must not be replaced
    // once the fixture exists.
    std::shared_ptr<FakeShopClient> client = std::make_shared<FakeShopClient>();
    // When set, answered instead of the fake: the real client over a server.
    std::shared_ptr<Gateway::Clients::Tournament::IAqbShopClient> real;
};

// Value hands out the same object each time, so the controller, the storage fake and the test all
// see one state. A test prepares the section by writing to `data` directly.
class DirurEzorControllerTestsSection final
    : public Commons::Persistence::IPersistentDataProvider<PersistentDirurEzorData> {
public:
    std::shared_ptr<PersistentDirurEzorData> Value() const override { return data; }
    std::shared_ptr<PersistentDirurEzorData> data = std::make_shared<PersistentDirurEzorData>();
};

// Each local save keeps a copy of the section as it was written.
class DirurEzorControllerTestsStorage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    explicit DirurEzorControllerTestsStorage(std::shared_ptr<DirurEzorControllerTestsSection> section)
        : m_section(std::move(section)) {}
    // A copy of the value, not of the pointer: with the pointer, every entry would show the newest
    // state, and saved[0] could not prove which id was written by that save.
    void SaveToLocalStorage() override { saved.push_back(*m_section->data); }
    std::vector<PersistentDirurEzorData> saved;

private:
    std::shared_ptr<DirurEzorControllerTestsSection> m_section;
};

// Records registrations and hand-outs in order, with the saves seen at each hand-out.
class ClaimRewardSystem final : public Rewards::IRewardSystem {
public:
    explicit ClaimRewardSystem(DirurEzorControllerTestsStorage* storage) : m_storage(storage) {}
    void RegisterRewards(const Rewards::RewardList& rewards, Rewards::RewardSourceInfoPtr info) override {
        // Only the amounts are kept. The tests give each reward a different quantity, so the
        // amounts are enough to tell rewards and their order apart.
        for (const auto& reward : rewards) registered.push_back(reward->Amount());
        // A missing source info is stored as ArenaReward, the same as the starting value, so
        // expecting AquilorShop fails both when nothing was registered and when no info was
        // passed.
        registeredSource = info ? info->Source() : RewardSource::ArenaReward;
        // A count of the saves so far. Seeing 0 here and 1 at the hand-out places exactly one save
        // between the two steps.
        savesAtRegistration = m_storage->saved.size();
    }
    // The overload whose arguments the claim test checks. The amounts are appended, so a second
    // hand-out would add to `shown`, while the other fields hold the latest call's values.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr, bool registers) override {
        for (const auto& reward : rewards) shown.push_back(reward->Amount());
        savesAtHandout = m_storage->saved.size();
        handoutRegisters = registers;
        handoutQueue = renderQueue;
        return Runtime::CompletedTask();
    }
    // Leaves no record, so a claim that went through this overload would leave `shown` empty and
    // fail the claim test.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    // The rest of the interface is filled in without recording anything, so a test cannot tell
    // from this fake whether these methods were called.
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return StoreTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return StoreTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return StoreTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return StoreTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return StoreTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return StoreTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return StoreTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }

    std::vector<int32_t> registered;
    std::vector<int32_t> shown;
    RewardSource registeredSource = RewardSource::ArenaReward;
    size_t savesAtRegistration = 0;
    size_t savesAtHandout = 0;
    // Starts as true, and the queue below as 0, so the expected false and -1 can only come from a
    // hand-out that really ran.
    bool handoutRegisters = true;
    int32_t handoutQueue = 0;

private:
    // Not owned. The fixture declares `storage` before `rewards`, so the storage is still there
    // while the fixture's reward system exists.
    DirurEzorControllerTestsStorage* m_storage;
};

// Builds one server record. The quantity comes back as the amount of the built reward, so
// Unclaimed(11, 100) appears as 100 in `registered`.
GameServer::Common::Models::SeasonShop::UnclaimedRewardItem Unclaimed(int32_t transaction, int32_t quantity) {
    GameServer::Common::Models::SeasonShop::UnclaimedRewardItem item;
    item.TransactionId = transaction;
    item.Quantity = quantity;
    return item;
}

// GoogleTest builds a new fixture for each test, so calls, saves and the section start fresh. The
// order of the members matters, because several are built from earlier ones.
class DirurEzorControllerTest : public ::testing::Test {
protected:
    DirurEzorControllerTest() {
        // The tests compare amounts that come from server records, such as a quantity of 5 giving
        // a reward of 5, so the factory has to build from the data it is given.
        rewardFactory->buildFromData = true;
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(rewardFactory);
        DirurEzorController::Services services;
        services.HttpResponseFactory = std::make_shared<::Brask::Tezra::Online::HttpResponseFactory>();
        services.PlayerDataStorageController = storage;
        services.ShopClient = clients;
        services.PersistentDirurEzorData = section;
        // This and the callbacks below capture the fixture and read its members when called, so
        // the controller must not use them after the fixture is gone.
        services.BackendLastTransactionId = [this] { return backendLastTransaction; };
        services.SetEagleCoins = [this](int32_t coins) { eagleCoins = coins; };
        services.AlwaysOpenShopActive = [this] { return alwaysOpen; };
        services.CurrentSeasonId = [this] { return season; };
        services.UtcNow = [this] { return now; };
        controller = std::make_shared<DirurEzorController>(services);
    }
    // The locator outlives the fixture, so without this the factory of a finished test would still
    // be registered when the next one starts.
    ~DirurEzorControllerTest() override { ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr); }

    // Makes a new handler for each claim, so only the controller, the section and the reward
    // system carry state from one claim to the next. Result can be read at once because the fake
    // client answers with completed tasks.
    UnclaimedRewardsHandler::Outcome Claim() {
        return UnclaimedRewardsHandler(controller, rewards).HandleAsync().Result();
    }

    std::shared_ptr<PresetRewardFactory> rewardFactory = std::make_shared<PresetRewardFactory>();
    std::shared_ptr<Clients> clients = std::make_shared<Clients>();
    // Bound while the members are initialised, so it has to stay below `clients`.
    FakeShopClient& server = *clients->client;
    std::shared_ptr<DirurEzorControllerTestsSection> section = std::make_shared<DirurEzorControllerTestsSection>();
    std::shared_ptr<DirurEzorControllerTestsStorage> storage =
        std::make_shared<DirurEzorControllerTestsStorage>(section);
    std::shared_ptr<ClaimRewardSystem> rewards = std::make_shared<ClaimRewardSystem>(storage.get());
    int32_t backendLastTransaction = 0;
    // No test has the server answer with -1, so finding it still here shows that the balance
    // callback was not called.
    int32_t eagleCoins = -1;
    bool alwaysOpen = true;
    int32_t season = 4;
    Runtime::DateTime now = Runtime::DateTime(2026, 5, 1, 10, 0, 0, Runtime::DateTimeKind::Utc);
    std::shared_ptr<DirurEzorController> controller;
};

// The stored id 10 is below the backend's 12, so there is something to claim. The request carries
// 10, the answer holds transactions 11 and 12, and 12 becomes the stored id. Saving before the
// hand-out matters because a stop while rewards are shown would otherwise leave 10 stored, and the
// next claim would ask for the same transactions again.
TEST_F(DirurEzorControllerTest, AClaimAsksAfterTheStoredIdAndSavesTheLastOneBeforeAnyHandout) {
    section->data->LastClaimedTransactionid = 10;
    backendLastTransaction = 12;
    EXPECT_TRUE(controller->HasUnclaimedItems());
    server.unclaimed.RewardItems = {Unclaimed(11, 100), Unclaimed(12, 200)};

    EXPECT_EQ(Claim(), UnclaimedRewardsHandler::Outcome::Claimed);
    EXPECT_EQ(server.calls, (std::vector<std::string>{"unclaimed/10"}));
    // Fatal on purpose, because the next line reads saved[0].
    ASSERT_EQ(storage->saved.size(), 1u) << "one local save for the id and the registered rewards";
    EXPECT_EQ(storage->saved[0].LastClaimedTransactionid, 12);
    EXPECT_EQ(rewards->registered, (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(rewards->registeredSource, RewardSource::AquilorShop);
    EXPECT_EQ(rewards->savesAtRegistration, 0u) << "registered before the save, so the save holds them";
    EXPECT_EQ(rewards->savesAtHandout, 1u) << "saved before the first reward is shown";
    EXPECT_EQ(rewards->shown, (std::vector<int32_t>{100, 200}));
    EXPECT_FALSE(rewards->handoutRegisters) << "registered once, not again by the hand-out";
    EXPECT_EQ(rewards->handoutQueue, -1);
    // The stored id has reached the backend's 12, so the same condition that allowed the claim now
    // holds back another one.
    EXPECT_FALSE(controller->HasUnclaimedItems());
}

// Covers the three ways a claim gives nothing: equal ids, a failed request and an empty answer.
// The last two must give different outcomes, yet neither may save or move the id, so the
// transactions after 10 can still be asked for later.
TEST_F(DirurEzorControllerTest, AClaimTellsAFailedRequestFromAnEmptyAnswerAndKeepsTheId) {
    section->data->LastClaimedTransactionid = 10;
    backendLastTransaction = 10;
    EXPECT_FALSE(controller->HasUnclaimedItems());

    backendLastTransaction = 12;
    server.fails = true;
    EXPECT_EQ(Claim(), UnclaimedRewardsHandler::Outcome::RequestFailed);
    server.fails = false;
    EXPECT_EQ(Claim(), UnclaimedRewardsHandler::Outcome::NothingUnclaimed);
    EXPECT_TRUE(storage->saved.empty());
    EXPECT_EQ(section->data->LastClaimedTransactionid, 10);
    EXPECT_TRUE(rewards->registered.empty());
    EXPECT_TRUE(rewards->shown.empty());
}

TEST_F(DirurEzorControllerTest, TheItemsAreFetchedOnceAndAFailedFetchCachesNothing) {
    server.fails = true;
    auto failed = controller->GetShopProductsAsync().Result();
    EXPECT_FALSE(failed.IsSuccessful());
    EXPECT_FALSE(failed.Response);
    EXPECT_FALSE(controller->Items());

    server.fails = false;
    // The six compared numbers all differ, so swapping a season count with a lifetime count would
    // show: the entry must become {7, 30, 1, 2, 3, 9}. The quantity 5 is checked apart, as the
    // reward's amount.
    GameServer::Common::Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem entry;
    entry.SetId(7);
    entry.Price = 30;
    entry.Quantity = 5;
    entry.MaxPurchaseCount = 2;
    entry.MaxLifetimePurchaseCount = 9;
    entry.CurrentSeasonPurchaseCount = 1;
    entry.CurrentLifetimePurchaseCount = 3;
    server.items.RewardItems = {entry};
    auto first = controller->GetShopProductsAsync().Result();
    ASSERT_TRUE(first.IsSuccessful());
    ASSERT_EQ(first.Response->size(), 1u);
    const DirurEzorItem& item = first.Response->front();
    EXPECT_EQ(std::vector<int32_t>({item.ItemId, item.Price, item.SeasonPurchaseCount, item.MaxSeasonPurchaseCount,
                                    item.LifeTimePurchaseCount, item.MaxLifeTimePurchaseCount}),
              std::vector<int32_t>({7, 30, 1, 2, 3, 9}));
    ASSERT_TRUE(item.Reward);
    EXPECT_EQ(item.Reward->Amount(), 5);

    auto second = controller->GetShopProductsAsync().Result();
    EXPECT_EQ(second.Response.get(), first.Response.get()) << "the same list object";
    // Three fetches made two requests: the failed one, which left nothing to reuse, and the first
    // good one. The third was answered from the kept list.
    EXPECT_EQ(server.calls, (std::vector<std::string>{"items", "items"}));
}

// A failed purchase must leave the balance at its starting -1, while a successful one passes on
// the server's remaining 40. The two recorded calls show that each purchase asks the server
// exactly once, with no retry after the failure.
TEST_F(DirurEzorControllerTest, APurchaseSetsTheCoinBalanceOnlyWhenItSucceeds) {
    server.fails = true;
    EXPECT_FALSE(controller->BuyShopProductAsync(3).Result().IsSuccessful());
    EXPECT_EQ(eagleCoins, -1);
    server.fails = false;
    server.purchase.RemainingEagleCoins = 40;
    server.purchase.TransactionId = 13;
    EXPECT_EQ(controller->BuyShopProductAsync(3).Result().Response.TransactionId, 13);
    EXPECT_EQ(eagleCoins, 40);
    EXPECT_EQ(server.calls, (std::vector<std::string>{"purchase/3", "purchase/3"}));
}

TEST_F(DirurEzorControllerTest, TheViewedStateKeepsEachSeasonOnceAndLastsADay) {
    EXPECT_FALSE(controller->ShopAlreadyViewedToday()) << "never viewed";
    EXPECT_FALSE(controller->ShopAlreadyViewed());
    controller->MarkShopViewed();
    // The second mark in the same season must not add another 4 to the list.
    controller->MarkShopViewed();
    EXPECT_EQ(section->data->ShopViewedForSeasonId, (std::vector<int32_t>{4}));
    EXPECT_TRUE(controller->ShopAlreadyViewed());
    ASSERT_FALSE(storage->saved.empty());
    EXPECT_EQ(storage->saved.back().ShopViewedForSeasonId, (std::vector<int32_t>{4}));

    // Kept apart because the controller reads `now` through its callback, and the lines below move
    // it.
    const Runtime::DateTime viewed = now;
    now = viewed + Runtime::TimeSpan::FromHours(23);
    EXPECT_TRUE(controller->ShopAlreadyViewedToday());
    // Together with the 23 hours above this places the limit between 23 and 25 hours; the exact
    // moment it ends is not fixed here.
    now = viewed + Runtime::TimeSpan::FromHours(25);
    EXPECT_FALSE(controller->ShopAlreadyViewedToday());

    // The clock now stands 25 hours after the first view. A mark that also wrote the time would
    // therefore change LastViewedShopDateTime, while season 5 must be added to the list either
    // way.
    season = 5;
    alwaysOpen = false;
    controller->MarkShopViewed();
    EXPECT_EQ(section->data->ShopViewedForSeasonId, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(section->data->LastViewedShopDateTime, viewed) << "the view time moves only with the tuning flag";
}

// The whole request path: the claim, the game server's shop client and the gateway stack over a
// loopback server.
class DirurEzorLoopbackTest : public DirurEzorControllerTest, public Gateway::Testing::GatewayFixture {
protected:
    // The base fixture and its controller are complete by now; setting `real` redirects the
    // provider they already hold. Both the adapter and its resource repository use the gateway
    // fixture's client.
    DirurEzorLoopbackTest() {
        clients->real = std::make_shared<Gateway::Clients::Tournament::AqbShopClientAdapter>(
            client, std::make_shared<Resources::Commons::HttpRepositories::CachedPlayerResourceRepository>(client));
    }
    UnclaimedRewardsHandler::Outcome ClaimOverTheWire() {
        // Completed through the gateway fixture and not by reading Result directly, since the
        // answer now comes from a server and not from a ready-made task.
        return Gateway::Testing::GatewayFixture::Finish(UnclaimedRewardsHandler(controller, rewards).HandleAsync());
    }
};

TEST_F(DirurEzorLoopbackTest, AClaimAfterStoredIdTenAsksForWhatCameAfterItAndKeepsTheIdOnAFailure) {
    section->data->LastClaimedTransactionid = 10;
    backendLastTransaction = 12;
    const std::string unclaimed = "GET /game/1/seasonshop/unclaimed/10";

    // Both base classes have a member called `server`, so the loopback one has to be named with
    // its class.
    GatewayFixture::server.Set(unclaimed, {500, R"({"errorCode":1,"message":"down"})"});
    EXPECT_EQ(ClaimOverTheWire(), UnclaimedRewardsHandler::Outcome::RequestFailed);
    EXPECT_EQ(section->data->LastClaimedTransactionid, 10);
    EXPECT_TRUE(storage->saved.empty());
    EXPECT_TRUE(rewards->shown.empty());

    // Drops the failing answer and the lines recorded so far, so the check of Lines below sees the
    // second claim alone.
    GatewayFixture::server.Clear();
    GatewayFixture::server.Set(
        unclaimed, {200, R"({"RewardItems":[)"
                         R"({"TransactionId":11,"ItemId":1,"Type":"HardCurrency","Quantity":100,"RewardData":[]},)"
                         R"({"TransactionId":12,"ItemId":2,"Type":"HardCurrency","Quantity":200,"RewardData":[]}]})"});
    EXPECT_EQ(ClaimOverTheWire(), UnclaimedRewardsHandler::Outcome::Claimed);
    // The same path again, still ending in 10: the failed claim did not move the id, and the
    // successful one needed a single request.
    EXPECT_EQ(GatewayFixture::server.Lines(), std::vector<std::string>{unclaimed});
    ASSERT_EQ(storage->saved.size(), 1u);
    EXPECT_EQ(storage->saved[0].LastClaimedTransactionid, 12);
    EXPECT_EQ(rewards->savesAtHandout, 1u) << "saved before the first reward is shown";
    EXPECT_EQ(rewards->shown, (std::vector<int32_t>{100, 200}));

    // Equal ids now: the start-screen claim's condition holds it back, so nothing more is asked for.
    EXPECT_FALSE(controller->HasUnclaimedItems());
}

}  // namespace
}  // namespace Brask::Tezra::StoreTesting
