// The player-resource cache, setter and purchase client against a loopback
// game server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commons/net/JsonClient.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/resources/exchange/client/PurchaseClient.h"
#include "rewards/resources/player_resources/client/PlayerResourcesClient.h"
#include "rewards/resources/tests/ResourceTestSupport.h"
#include "runtime/net/HttpClient.h"
#include "runtime/tasks/MainThreadDispatcher.h"

namespace ResourceTesting {
namespace {

using namespace ::Brask::Tezra::Resources::Commons::HttpRepositories;
using ::testing::ElementsAre;

// Serves both as the key under which the server's answer is set and as the text the server logs
// for the call, so the two must stay identical.
constexpr const char* All = "GET /game/1/player-resources/all";

// The records share one Id, so only the ResourceId tells them apart. The identifier is inserted
// without JSON escaping, so it must not contain quotes or backslashes.
std::string Record(const std::string& resourceId, int64_t amount) {
    return R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","ResourceId":")" + resourceId + R"(","Amount":)" +
           std::to_string(amount) + "}";
}

class PlayerResourceCacheTest : public ::testing::Test {
protected:
    // Leaves the cache unloaded: no request goes out until a test reads. The answer set here stays
    // in force until a test sets another under the same key.
    PlayerResourceCacheTest() {
        m_httpClient->SetBaseAddress(Runtime::Net::Uri(m_server.BaseAddress()));
        m_client =
            std::make_shared<::Brask::Commons::System::Net::Http::JsonClient>(m_httpClient, m_serializer, "/ping");
        m_cache = std::make_shared<CachedPlayerResourceRepository>(m_client);
        m_server.Answer(All, "[" + Record("SoftCurrency", 100) + "," + Record("XpPotion", 7) + "]");
    }

    // Counts only the read-all requests, so posts and single-record reads do not disturb the
    // number of cache loads.
    size_t Loads() {
        size_t loads = 0;
        for (const auto& call : m_server.Calls()) loads += call == All ? 1 : 0;
        return loads;
    }

    // Declared first, so it is destroyed last and outlives the client and the cache that talk to
    // it.
    LoopbackServer m_server;
    std::shared_ptr<::Brask::Commons::Testing::WireSettingsSerializer> m_serializer =
        std::make_shared<::Brask::Commons::Testing::WireSettingsSerializer>();
    std::shared_ptr<Runtime::Net::HttpClient> m_httpClient = std::make_shared<Runtime::Net::HttpClient>();
    std::shared_ptr<::Brask::Commons::System::Net::Http::JsonClient> m_client;
    std::shared_ptr<CachedPlayerResourceRepository> m_cache;
};

TEST_F(PlayerResourceCacheTest, LoadsOnceAndAnswersFromTheCache) {
    EXPECT_EQ(m_cache->Get("SoftCurrency")->Amount(), 100);
    EXPECT_EQ(m_cache->Get("XpPotion")->Amount(), 7);
    // Once loaded, the cache answers an unknown identifier with null and does not ask the server
    // about it.
    EXPECT_EQ(m_cache->Get("HardCurrency"), nullptr);
    EXPECT_EQ(Sync([&] { return m_cache->GetAsync("XpPotion"); })->Amount(), 7);
    // Three hits and one miss, blocking and asynchronous, cost a single request.
    EXPECT_THAT(m_server.Calls(), ElementsAre(All));
    // An empty identifier is an argument error and not a miss.
    EXPECT_THROW(m_cache->Get(""), Runtime::ArgumentException);

    // Dropping the cache sends nothing by itself. The second load belongs to the read that
    // follows.
    m_cache->InvalidateCache();
    EXPECT_EQ(Sync([&] { return m_cache->GetAllAsync(); }).size(), 2u);
    EXPECT_EQ(Loads(), 2u);
}

TEST_F(PlayerResourceCacheTest, DepositsAndWithdrawalsMoveTheSharedRecords) {
    // Holds the cached record itself, so the checks below see whether amounts change in place: 100
    // + 50 = 150, then 150 - 30 = 120, without a new load.
    const auto soft = m_cache->Get("SoftCurrency");
    m_cache->DepositToCache(ResourceQuantity{"SoftCurrency", 50});
    EXPECT_EQ(soft->Amount(), 150);
    m_cache->WithdrawFromCache(ResourceQuantity{"SoftCurrency", 30});
    EXPECT_EQ(soft->Amount(), 120);
    EXPECT_EQ(Loads(), 1u);
    EXPECT_THROW(m_cache->DepositToCache(std::nullopt), Runtime::ArgumentNullException);

    // An unknown resource drops the cache; the next read fetches it.
    m_server.Answer(All, "[" + Record("SoftCurrency", 120) + "," + Record("BlackPearl", 3) + "]");
    // The deposit is not added on top of the reloaded amount. The server's answer already holds
    // the 3, and adding them again would give 6.
    m_cache->DepositToCache(ResourceQuantity{"BlackPearl", 3});
    EXPECT_EQ(m_cache->Get("BlackPearl")->Amount(), 3);
    EXPECT_EQ(Loads(), 2u);
    // A reload builds new records. Pointers taken before it are still valid but no longer follow
    // the cache.
    EXPECT_NE(m_cache->Get("SoftCurrency"), soft);
}

TEST_F(PlayerResourceCacheTest, UpdatesNeedALoadedCache) {
    auto early = std::make_shared<PlayerResource>();
    early->SetResourceId("SoftCurrency");
    early->SetAmount(999);
    // Before the first load, neither the update nor the withdrawal has an effect or starts a load.
    // The read below therefore gives the server's 100, and not 999 or 99.
    m_cache->TryUpdateInCache(early);
    m_cache->WithdrawFromCache(ResourceQuantity{"SoftCurrency", 1});
    EXPECT_EQ(m_cache->Get("SoftCurrency")->Amount(), 100);

    // With the cache loaded, the given object itself becomes the cached record, as the pointer
    // comparison shows.
    m_cache->TryUpdateInCache(PlayerResourceList{early});
    EXPECT_EQ(m_cache->Get("SoftCurrency"), early);
    EXPECT_EQ(Loads(), 1u);

    // An empty answer is an empty cache: every read loads again.
    m_server.Answer(All, "[]");
    m_cache->InvalidateCache();
    // One earlier load and two reads of the empty answer make the three loads.
    EXPECT_TRUE(m_cache->GetAll().empty());
    EXPECT_TRUE(m_cache->GetAll().empty());
    EXPECT_EQ(Loads(), 3u);
}

// Runs the main thread's posted work until `task` has completed (a read started on the main thread
// resumes there when its answer is in), for at most 10 s.
template <class T>
bool PlayerResourceCacheTestsFinish(const Runtime::Task<T>& task) {
    // The steady clock keeps the limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        // Must run on the main thread, where the waiting reads resume. Merely blocking on the task
        // there would never let it finish.
        Runtime::MainThreadDispatcher::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // False after the time limit, so a stuck read fails the caller's assertion instead of hanging
    // the run.
    return task.IsCompleted();
}

// A read that waits for the server outlives the repository: its answer lands in memory the read
// still holds (not in a freed repository) and reaches the caller.
TEST_F(PlayerResourceCacheTest, AReadWaitingForTheServerOutlivesTheRepository) {
    // The test depends on this: the reads must be started on the main thread for their
    // continuations to wait for RunPending.
    ASSERT_TRUE(Runtime::MainThreadDispatcher::IsMainThread());
    Runtime::Task<PlayerResourcePtr> one = m_cache->GetAsync("XpPotion");
    Runtime::Task<PlayerResourceList> all = m_cache->GetAllAsync();
    // A weak pointer watches the repository without keeping it alive. Its expiry after the reset
    // proves that neither pending read owns the repository.
    const std::weak_ptr<CachedPlayerResourceRepository> gone = m_cache;
    m_cache.reset();
    ASSERT_TRUE(gone.expired());
    // Holds even if the server has already answered, because nothing has run the posted work yet.
    ASSERT_FALSE(one.IsCompleted()) << "resumes on the main thread only";
    ASSERT_TRUE(PlayerResourceCacheTestsFinish(one));
    ASSERT_TRUE(PlayerResourceCacheTestsFinish(all));
    ASSERT_NE(one.Result(), nullptr);
    EXPECT_EQ(one.Result()->Amount(), 7);
    EXPECT_EQ(all.Result().size(), 2u);
}

// A load whose answer comes after the cache was loaded and moved keeps the newer amounts; one
// that an invalidation overtook is not kept either.
TEST_F(PlayerResourceCacheTest, ALateAnswerKeepsTheChangesMadeWhileItWaited) {
    ASSERT_TRUE(Runtime::MainThreadDispatcher::IsMainThread());
    // Its request goes out now, but its answer is not processed until the pending work is run
    // below, after the cache has changed.
    Runtime::Task<PlayerResourcePtr> waiting = m_cache->GetAsync("SoftCurrency");
    // A blocking read loads the cache meanwhile (the waiting read resumes on the main thread).
    EXPECT_EQ(m_cache->Get("SoftCurrency")->Amount(), 100);
    // The deposit gives 100 + 50 = 150 and the withdrawal 7 - 2 = 5. Storing the late answer would
    // put back 100 and 7.
    m_cache->DepositToCache(ResourceQuantity{"SoftCurrency", 50});
    m_cache->WithdrawFromCache(ResourceQuantity{"XpPotion", 2});
    ASSERT_FALSE(waiting.IsCompleted());
    ASSERT_TRUE(PlayerResourceCacheTestsFinish(waiting));
    EXPECT_EQ(m_cache->Get("SoftCurrency")->Amount(), 150);
    EXPECT_EQ(m_cache->Get("XpPotion")->Amount(), 5);
    ASSERT_NE(waiting.Result(), nullptr);
    EXPECT_EQ(waiting.Result()->Amount(), 150) << "the read answers the cache's record";
    // One load from the waiting read and one from the blocking read that overtook it.
    EXPECT_EQ(Loads(), 2u);

    m_cache->InvalidateCache();
    // Starts after one invalidation and is overtaken by the next, so its answer belongs to a state
    // that has already been dropped.
    Runtime::Task<PlayerResourceList> stale = m_cache->GetAllAsync();
    m_cache->InvalidateCache();
    ASSERT_TRUE(PlayerResourceCacheTestsFinish(stale));
    EXPECT_EQ(stale.Result().size(), 2u) << "the answer still reaches its caller";
    // Only the request matters here. The two earlier loads, the stale one and this one make four.
    m_cache->Get("SoftCurrency");
    EXPECT_EQ(Loads(), 4u) << "the next read loads again";
}

TEST_F(PlayerResourceCacheTest, SetPostsTheQuantityAndReplacesTheCachedRecord) {
    // This read also loads the cache, which has to be done before the setter's answer can replace
    // a record in it.
    const auto before = m_cache->Get("XpPotion");
    m_server.Answer("POST /game/1/player-resources", Record("XpPotion", 200));
    PlayerResourceHttpSetter setter(m_client, m_cache);

    const auto answer = setter.Set(ResourceQuantity{"XpPotion", 200});
    EXPECT_EQ(answer->Amount(), 200);
    // The request names the number Quantity, while the record in the answer names it Amount.
    EXPECT_THAT(m_server.Bodies(), ElementsAre(R"({"ResourceId":"XpPotion","Quantity":200})"));
    // The cache holds the very object the setter returned.
    EXPECT_EQ(m_cache->Get("XpPotion"), answer);
    // A set swaps the record, unlike a deposit or withdrawal, which changes it in place. Holders
    // of the old record keep seeing 7.
    EXPECT_EQ(before->Amount(), 7);

    m_server.Answer("POST /game/1/player-resources/range", "[" + Record("SoftCurrency", 1) + "]");
    const auto range = Sync([&] { return setter.SetRangeAsync({{"SoftCurrency", 1}}); });
    ASSERT_EQ(range.size(), 1u);
    // The range answer replaces the loaded 100 as well, and the load count below shows that no
    // reload was needed.
    EXPECT_EQ(m_cache->Get("SoftCurrency")->Amount(), 1);
    EXPECT_EQ(Loads(), 1u);
}

TEST_F(PlayerResourceCacheTest, DuplicateAnswerFailsAndKeepsTheCache) {
    // Two records for one resource make the load throw; neither of them wins.
    m_server.Answer(All, "[" + Record("SoftCurrency", 1) + "," + Record("SoftCurrency", 2) + "]");
    EXPECT_THROW(m_cache->Get("SoftCurrency"), Runtime::ArgumentException);
    m_server.Answer(All, "[" + Record("SoftCurrency", 5) + "]");
    // The failed load left nothing behind, so this read asks the server again and gets the
    // corrected answer.
    EXPECT_EQ(m_cache->Get("SoftCurrency")->Amount(), 5);

    // A kept read-all outlives a drop and a reload of the cache.
    const PlayerResourceList kept = m_cache->GetAll();
    m_server.Answer(All, "[" + Record("SoftCurrency", 1) + "," + Record("SoftCurrency", 2) + "]");
    m_cache->InvalidateCache();
    // The cache was dropped first, so there is no older content to fall back on and the failure
    // reaches the caller.
    EXPECT_THROW(m_cache->GetAll(), Runtime::ArgumentException);
    m_server.Answer(All, "[" + Record("XpPotion", 1) + "]");
    EXPECT_EQ(m_cache->GetAll().size(), 1u);
    // The kept list shares ownership of its records, so the invalidation, the failed load and the
    // reload leave it as it was.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->ResourceId(), "SoftCurrency");
    EXPECT_EQ(kept[0]->Amount(), 5);

    // An absent record in the answer fails the load too, and reaches no reader.
    m_server.Answer(All, "[null," + Record("HardCurrency", 3) + "]");
    m_cache->InvalidateCache();
    EXPECT_THROW(m_cache->GetAll(), Runtime::ArgumentException);
    m_server.Answer(All, "[" + Record("HardCurrency", 3) + "]");
    EXPECT_THAT(m_cache->GetAll(), ElementsAre(::testing::NotNull()));
}

TEST_F(PlayerResourceCacheTest, IdentifiersTravelAsOnePathSegment) {
    // The slash becomes %2F and the space %20. A bare slash would split the identifier into two
    // path segments and address another resource.
    m_server.Answer("GET /game/1/player-resources/Spell%2FBlizzard%20X", Record("Spell/Blizzard X", 2));
    // This repository asks for the single record instead of loading the whole list.
    ReadOnlyPlayerResourceHttpRepository plain(m_client);
    EXPECT_EQ(plain.Get("Spell/Blizzard X")->Amount(), 2);

    m_server.Answer("GET /purchase/XpPotion/using/SoftCurrency", R"({"PurchaseCount":3,"AffectedResources":[]})");
    m_server.Answer("GET /purchase/XpPotion/using/SoftCurrency/count", R"({"PurchaseCount":2})");
    m_server.Answer("GET /player/resources", "[" + Record("SoftCurrency", 4) + "]");
    ::Brask::Game::Commons::Resources::Exchange::Client::PurchaseClient purchases(m_client);
    // The call names the payment first and the bought resource second; the path has them the other
    // way round.
    EXPECT_EQ(purchases.Purchase("SoftCurrency", "XpPotion").PurchaseCount, 3);
    const auto count = purchases.GetCurrentCount("SoftCurrency", "XpPotion");
    EXPECT_EQ(count.PurchaseCount, 2);
    // The count answer leaves the field out and it stays unset, which differs from the empty list
    // in the purchase answer.
    EXPECT_FALSE(count.AffectedResources);
    ::Brask::Game::Commons::Resources::PlayerResources::Client::PlayerResourcesClient resources(m_client);
    EXPECT_EQ(Sync([&] { return resources.GetPlayerResourcesAsync(); }).at(0)->Amount(), 4);
    // The complete log in order: one request per call, and no read-all, since the fixture's cache
    // is not used here.
    EXPECT_THAT(
        m_server.Calls(),
        ElementsAre("GET /game/1/player-resources/Spell%2FBlizzard%20X", "GET /purchase/XpPotion/using/SoftCurrency",
                    "GET /purchase/XpPotion/using/SoftCurrency/count", "GET /player/resources"));
}

}  // namespace
}  // namespace ResourceTesting
