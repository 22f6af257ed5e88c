// Buying resources with resources: daily cost tables, reservation locks and
// counts in the local cache, on the commons clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/data_access/DataAccessException.h"
#include "commons/net/ForbiddenException.h"
#include "commons/system/DateTimeProvider.h"
#include "rewards/resources/exchange/CostTableService.h"
#include "rewards/resources/exchange/ResourceExchanger.h"
#include "rewards/resources/tests/ResourceTestSupport.h"
#include "rewards/resources/transactions/ResourceTransactionHandler.h"
#include "runtime/time/TimeSpan.h"

namespace ResourceTesting {
namespace {

using ::Brask::Commons::System::DateTimeProvider;
using Resources::Exchange::CostTableService;
using Resources::Exchange::ResourceExchanger;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;
using ::testing::ElementsAre;

const Guid ExchangeTestsPlayer = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
// Has neither a profile nor a balance in the fixture, so it stands for a player the services
// cannot find.
const Guid Stranger = Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");

// Returns the message of the expected exception type, or a fixed text when nothing is thrown, so a
// comparison with the expected message fails readably. An exception of an unrelated type passes
// through and fails the test by itself.
template <class E>
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return "no failure of the expected kind";
}

// The exchangers made in one test share the balances, transactions, configuration and cost service
// held here, so purchase counts and locks carry over between them. Each test gets a fresh fixture.
class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() {
        // The clock is static state shared by the whole process, so it is pinned here and reset in
        // the destructor. The pinned 23:00 UTC is 00:00 on 11 March for the player, which puts the
        // next local midnight a full 24 hours away.
        DateTimeProvider::SetUtcNow(m_now);
        // The final 60 is the player's offset from UTC, one hour ahead. It decides when the daily
        // counts restart.
        m_profiles->Add(ExchangeTestsPlayer, 1, 60);
        m_balances->Add(ExchangeTestsPlayer, "SoftCurrency", 1000);
        // Two offers paid in SoftCurrency with the same three prices. The XpPotion table leaves
        // out AllowInfinitePurchases and may be used without end; the HardCurrency table turns it
        // off and sells two units per purchase.
        m_config->Store("PurchaseTables", R"({"PurchaseTables":[)"
                                          R"({"ResourceForSale":{"ResourceId":"XpPotion","Quantity":1},)"
                                          R"("CostTable":{"ResourceId":"SoftCurrency","Amounts":[10,20,50]}},)"
                                          R"({"ResourceForSale":{"ResourceId":"HardCurrency","Quantity":2},)"
                                          R"("CostTable":{"ResourceId":"SoftCurrency","AllowInfinitePurchases":false,)"
                                          R"("Amounts":[10,20,50]}}]})");
    }
    // Without the reset, the pinned time would leak into later tests in the same process.
    ~ExchangeTest() override { DateTimeProvider::Reset(); }

    ResourceExchanger Exchanger() {
        return ResourceExchanger(
            std::make_shared<Resources::Transactions::ResourceTransactionHandler>(m_transactions, m_balances), m_config,
            m_costs);
    }
    // The amount withdrawn by each exchange so far.
    std::vector<int64_t> Prices() {
        // Relies on the payment being the first transaction of each range. The call at(0) throws
        // if a range was empty.
        std::vector<int64_t> prices;
        for (const auto& call : m_transactions->Calls()) prices.push_back(call.at(0).Amount);
        return prices;
    }

    // 23:30 UTC is 00:30 local for the player (UTC+1).
    const DateTime m_now{2024, 3, 10, 23, 0, 0, DateTimeKind::Utc};
    // Members are initialised in declaration order. The transaction repository takes the balances,
    // and the cost service takes the cache and the profiles, so these must stay declared above
    // their users.
    std::shared_ptr<MemoryProfileRepository> m_profiles = std::make_shared<MemoryProfileRepository>();
    std::shared_ptr<MemoryPlayerResourceRepository> m_balances = std::make_shared<MemoryPlayerResourceRepository>();
    std::shared_ptr<MemoryTransactionRepository> m_transactions =
        std::make_shared<MemoryTransactionRepository>(m_balances);
    std::shared_ptr<TextConfigHandler> m_config = std::make_shared<TextConfigHandler>();
    std::shared_ptr<::Brask::Commons::System::Caching::Local::RepositoryCache> m_cache = MakeCache();
    std::shared_ptr<CostTableService> m_costs = std::make_shared<CostTableService>(m_cache, m_profiles);
};

TEST_F(ExchangeTest, DailyPricesClimbTheTableAndRestartAtLocalMidnight) {
    auto exchanger = Exchanger();
    std::vector<int64_t> counts;
    for (int i = 0; i < 4; ++i)
        counts.push_back(exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount);
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 4));
    // The table has three prices, and the fourth purchase repeats the last one. Together they cost
    // 10 + 20 + 50 + 50 = 130, which leaves 870 of the 1000.
    EXPECT_THAT(Prices(), ElementsAre(10, 20, 50, 50));
    EXPECT_EQ(m_balances->Balance(ExchangeTestsPlayer, "SoftCurrency")->Amount(), 870);
    EXPECT_EQ(m_balances->Balance(ExchangeTestsPlayer, "XpPotion")->Amount(), 4);
    // Reading the count reserves nothing and does not advance it.
    EXPECT_EQ(exchanger.GetCurrentPurchaseCount(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount, 4);

    // The fifth purchase is used to inspect the result: the paid resource comes first and the
    // bought one second, each as its own record.
    const auto result = exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion");
    ASSERT_TRUE(result.AffectedResources);
    ASSERT_EQ(result.AffectedResources->size(), 2u);
    EXPECT_EQ(result.AffectedResources->at(0)->ResourceId(), "SoftCurrency");
    EXPECT_EQ(result.AffectedResources->at(1)->Transactions->front().TransactionTypeId,
              Guid::Parse("53d7e889-9ccd-4531-8f04-b91c0437d681"));

    // Local midnight of the player (UTC+1) is 23:00 UTC the next day.
    DateTimeProvider::SetUtcNow(DateTime(2024, 3, 11, 23, 0, 1, DateTimeKind::Utc));
    // One second past the boundary the count already reads 0, before a new purchase has been made.
    EXPECT_EQ(exchanger.GetCurrentPurchaseCount(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount, 0);
    EXPECT_EQ(exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount, 1);
    // With the count back at zero, the price starts again from the first entry of the table.
    EXPECT_EQ(Prices().back(), 10);
}

TEST_F(ExchangeTest, FiniteTableRefusesTheFourthPurchase) {
    auto exchanger = Exchanger();
    // Uses up the three prices of 10, 20 and 50.
    for (int i = 0; i < 3; ++i) exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "HardCurrency");
    EXPECT_EQ(FailureOf<::Brask::Commons::System::Security::ForbiddenException>(
                  [&] { exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "HardCurrency"); }),
              "No more purchases allowed");
    // The refusal comes before a transaction is run: three calls remain, and three purchases of
    // two units give the balance of 6.
    EXPECT_EQ(m_transactions->Calls().size(), 3u);
    EXPECT_EQ(m_balances->Balance(ExchangeTestsPlayer, "HardCurrency")->Amount(), 6);

    // An empty table has no first price and no last price to repeat, so the lookup throws even for
    // a count of zero.
    Resources::Exchange::CostTable empty;
    EXPECT_THROW(CostTableService::GetNextAmount(empty, 0), Runtime::InvalidOperationException);
}

TEST_F(ExchangeTest, ReservationHoldsItsLockForTenSeconds) {
    // The paid resource comes before the bought one in the key, so the reverse exchange has a
    // separate count and lock.
    const std::string key = ResourceExchanger::CostKey("SoftCurrency", "XpPotion");
    EXPECT_EQ(key, "ResourceExchanger:SoftCurrency:XpPotion");
    EXPECT_EQ(CostTableService::LockKey(ExchangeTestsPlayer, key),
              "Cost:Lock:ResourceExchanger:SoftCurrency:XpPotion:0f8fad5b-d9cb-469f-a165-70867728950e");
    Resources::Exchange::CostTable table;
    table.ResourceId = "SoftCurrency";
    table.Amounts = {10};
    // Reserves through the service directly and never completes the purchase, so the lock stays in
    // the cache. NextCount is the count this purchase would reach, not the current one.
    const auto first = m_costs->GetAndReserveNextCost(table, ExchangeTestsPlayer, key);
    EXPECT_EQ(first.NextCount, 1);
    EXPECT_EQ(first.Cost, (Resources::ResourceQuantity{"SoftCurrency", 10}));

    auto exchanger = Exchanger();
    // The exchanger builds the same key for the same player, meets the lock and fails at once
    // instead of waiting for it.
    EXPECT_EQ(FailureOf<Runtime::InvalidOperationException>(
                  [&] { exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion"); }),
              "Reservation already initiated");
    // Eleven seconds take the clock past the ten-second lock.
    DateTimeProvider::SetUtcNow(m_now + TimeSpan::FromSeconds(11));
    // The count is 1 and not 2, because the abandoned reservation was never counted.
    EXPECT_EQ(exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount, 1);
    // A completed exchange released its lock.
    EXPECT_EQ(exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount, 2);
}

// The cases share one player and one cache and build on each other, so their order matters: the
// lock left by the failed payment is still held in the last two checks.
TEST_F(ExchangeTest, FailuresStopBeforeMoneyMoves) {
    auto exchanger = Exchanger();
    // No offer sells XpPotion for gems: refused before any lock.
    EXPECT_THROW(exchanger.Exchange(ExchangeTestsPlayer, "HardCurrency", "XpPotion"),
                 Runtime::InvalidOperationException);
    // The absent lock shows that the offer is looked up before the reservation is made.
    EXPECT_FALSE(m_cache->ContainsKey(
        CostTableService::LockKey(ExchangeTestsPlayer, ResourceExchanger::CostKey("HardCurrency", "XpPotion"))));

    // A player without a profile: nothing executes.
    EXPECT_THROW(exchanger.Exchange(Stranger, "SoftCurrency", "XpPotion"),
                 ::Brask::Commons::System::DataAccess::ItemNotFoundException);
    // Covers both failures above, since neither the missing offer nor the missing profile reached
    // the transactions.
    EXPECT_TRUE(m_transactions->Calls().empty());

    // A payment the balance cannot cover fails uncounted, and keeps the lock.
    m_balances->Balance(ExchangeTestsPlayer, "SoftCurrency")->SetAmount(5);
    // The first price is 10 and the balance holds 5.
    EXPECT_THROW(exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion"),
                 Resources::Transactions::NonSufficientResourcesException);
    // A purchase is counted after its transactions succeed, so the next attempt is still priced as
    // the first.
    EXPECT_EQ(exchanger.GetCurrentPurchaseCount(ExchangeTestsPlayer, "SoftCurrency", "XpPotion").PurchaseCount, 0);
    EXPECT_EQ(m_balances->Balance(ExchangeTestsPlayer, "XpPotion")->Amount(), 0);
    // The clock has not moved, so the lock kept by the failed payment refuses this retry until it
    // expires.
    EXPECT_THROW(exchanger.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion"),
                 Runtime::InvalidOperationException);

    // Missing configuration raises a different error from a missing offer. The lock is still held
    // for this key in the shared cost service, so the error also shows that the configuration is
    // read before the lock is tried.
    TextConfigHandler none;
    ResourceExchanger unconfigured(
        std::make_shared<Resources::Transactions::ResourceTransactionHandler>(m_transactions, m_balances),
        std::make_shared<TextConfigHandler>(none), m_costs);
    EXPECT_THROW(unconfigured.Exchange(ExchangeTestsPlayer, "SoftCurrency", "XpPotion"),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace ResourceTesting
