#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "backend/sdk/VantorSession.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/document/Wallet.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/net/HttpStatusCode.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/ShopClients.h"
#include "store/shop/PurchaseHistoryService.h"
#include "store/billing/PaymentServiceActConversion.h"
#include "engine/routines/Routine.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "store/shop/PurchasedProductProvider.h"
#include "store/shop/PurchasesDateFilter.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "store/billing/IPaymentService.h"

namespace Brask::Tezra::Shop {
namespace {

namespace PurchaseHistoryTestsProducts = GameServer::Common::Http::Products;
using Runtime::DateTime;
using Runtime::TimeSpan;

DateTime PurchaseHistoryTestsAt(const char* text) { return DateTime::Parse(text); }

// Faulted, with its error read (so it counts as observed).
template <class T>
bool Faulted(const Runtime::Task<T>& task) {
    // The exception is read only when the task has faulted, because && stops at the first false
    // operand.
    return task.IsFaulted() && task.Exception() != nullptr;
}

// Answers the scripted history (or fails with `failure`) and records every request.
class HistoryBillingClient final : public Gateway::Clients::IBillingClient {
public:
    Runtime::Task<PurchaseHistoryTestsProducts::GetBillingPurchasesResponseV2> GetPlayerBillingAsync(
        std::string playerId) override {
        // Logged before the failure check, so a fetch that fails still shows up as a request; a
        // test can then tell "asked and refused" from "never asked".
        requests.push_back("get " + playerId);
        if (failure)
            return Runtime::FromException<PurchaseHistoryTestsProducts::GetBillingPurchasesResponseV2>(failure);
        return Runtime::FromResult(answer);
    }
    // The synchronous form neither logs a request nor honours `failure`, so the request checks
    // cover the asynchronous path alone.
    PurchaseHistoryTestsProducts::GetBillingPurchasesResponseV2 GetPlayerBilling(const std::string&) override {
        return answer;
    }
    Runtime::Task<PurchaseHistoryTestsProducts::InsertBillingPurchasesResponse> InsertBillingPurchaseAsync(
        PurchaseHistoryTestsProducts::InsertBillingPurchasesRequest request) override {
        // An unset field is logged as "-", so a report without a player would read "insert -
        // receipt-1 gems.size.7" and fail the comparison instead of passing silently.
        requests.push_back("insert " + request.PlayerId.value_or("-") + " " + request.BillingId.value_or("-") + " " +
                           request.ProductId.value_or("-"));
        // Inserts have a failure of their own, so a report can be refused while fetches would
        // still succeed. That makes the absence of a following "get" meaningful.
        if (insertFailure)
            return Runtime::FromException<PurchaseHistoryTestsProducts::InsertBillingPurchasesResponse>(insertFailure);
        return Runtime::FromResult(PurchaseHistoryTestsProducts::InsertBillingPurchasesResponse{});
    }
    PurchaseHistoryTestsProducts::InsertBillingPurchasesResponse InsertBillingPurchase(
        const PurchaseHistoryTestsProducts::InsertBillingPurchasesRequest&) override {
        return {};
    }

    PurchaseHistoryTestsProducts::GetBillingPurchasesResponseV2 answer;
    // Null means success; a test sets it back to null to let the server recover.
    std::exception_ptr failure;
    std::exception_ptr insertFailure;
    std::vector<std::string> requests;
};

class HistoryClients final : public Online::IApiGatewayClientProvider<Gateway::Clients::IBillingClient> {
public:
    // Hands out the same client on every call, so a script changed in the middle of a test applies
    // to the service's next request.
    std::shared_ptr<Gateway::Clients::IBillingClient> GetClient() override { return client; }
    std::shared_ptr<HistoryBillingClient> client = std::make_shared<HistoryBillingClient>();
};

// One flag drives all the answers, so they can't contradict each other whichever of them the
// service asks. The flag may be flipped between calls.
class HistoryOfflineCheck final : public Backend::Vantor::IOfflineModeChecker {
public:
    bool IsSessionConnected() override { return !offline; }
    bool IsOfflineMode() override { return offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = false;
};

std::exception_ptr ServerError() {
    // A 500 wrapped in an exception_ptr, the form in which the billing client's failure fields
    // hold an error and FromException takes it.
    return std::make_exception_ptr(Runtime::Net::HttpRequestException(
        "Internal Server Error", nullptr, Runtime::Net::HttpStatusCode::InternalServerError));
}

// Members are initialised in declaration order: `clients` and `offline` must stay above `service`,
// which is built from them, and `clients` above `server`. The reference is bound once, so script
// the existing client rather than replacing `clients->client`.
struct HistoryFixture {
    std::shared_ptr<HistoryClients> clients = std::make_shared<HistoryClients>();
    std::shared_ptr<HistoryOfflineCheck> offline = std::make_shared<HistoryOfflineCheck>();
    std::shared_ptr<PurchaseHistoryService> service =
        std::make_shared<PurchaseHistoryService>(clients, offline, nullptr);
    HistoryBillingClient& server = *clients->client;

    // The local binding's player, whose id is "ziv".
    void Login() {
        // Left out of construction so that a test can exercise the service before it has a player.
        service->Init(std::make_shared<Commons::Vantor::PlayerAdapter>(std::make_shared<::Vantor::Player>()));
    }
};

TEST(PurchaseHistoryTest, AFetchTakesTheServersHistoryAndOfflineKeepsTheCopyWithoutARequest) {
    HistoryFixture f;
    f.Login();
    // Offline before any fetch has happened: the task succeeds with an empty history rather than
    // faulting.
    f.offline->offline = true;
    auto offlineFetch = f.service->FetchBillingPurchasesAsync();
    ASSERT_TRUE(offlineFetch.IsCompletedSuccessfully());
    EXPECT_TRUE(offlineFetch.Result().empty());

    f.offline->offline = false;
    f.server.answer.Products = {
        {"gems.size.1",
         {PurchaseHistoryTestsAt("2026-01-02T00:00:00Z"), PurchaseHistoryTestsAt("2026-01-05T00:00:00Z")}}};
    auto fetch = f.service->FetchBillingPurchasesAsync();
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(fetch.Result(), f.server.answer.Products);
    EXPECT_EQ(f.service->GetAllBillingPurchases(), f.server.answer.Products);

    // The next answer replaces the copy entirely; offline answers what the last fetch left.
    f.server.answer.Products = {{"pack.3999", {PurchaseHistoryTestsAt("2026-02-01T00:00:00Z")}}};
    // The returned value is dropped; the call matters because it replaces the stored copy that the
    // offline fetch below must return.
    f.service->FetchBillingPurchasesAsync().Result();
    f.offline->offline = true;
    EXPECT_EQ(f.service->FetchBillingPurchasesAsync().Result(), f.server.answer.Products);
    // Four fetches were made but two requests logged, which shows that the two offline ones never
    // reached the client.
    EXPECT_EQ(f.server.requests, (std::vector<std::string>{"get ziv", "get ziv"}));
}

TEST(PurchaseHistoryTest, AnInsertIsReportedWithThePlayerAndFollowedByAFetch) {
    HistoryFixture f;
    f.Login();
    // Scripted before the insert, because the fetch that follows a successful report happens
    // within the same call and takes this answer.
    f.server.answer.Products = {{"gems.size.7", {PurchaseHistoryTestsAt("2026-03-01T10:00:00Z")}}};
    auto insert = f.service->InsertBillingPurchase("receipt-1", "gems.size.7");
    ASSERT_TRUE(insert.IsCompletedSuccessfully());
    EXPECT_EQ(f.server.requests, (std::vector<std::string>{"insert ziv receipt-1 gems.size.7", "get ziv"}));
    EXPECT_EQ(f.service->GetAllBillingPurchases(), f.server.answer.Products);

    // A refused report faults the task, fetches nothing and leaves the history as it was.
    f.server.insertFailure = ServerError();
    // Clearing the log leaves the refused report alone in it, so a fetch made after the refusal
    // would show up as an extra "get ziv".
    f.server.requests.clear();
    auto refused = f.service->InsertBillingPurchase("receipt-2", "pack.3999");
    EXPECT_TRUE(Faulted(refused));
    EXPECT_EQ(f.server.requests, (std::vector<std::string>{"insert ziv receipt-2 pack.3999"}));
    EXPECT_EQ(f.service->GetAllBillingPurchases().size(), 1u);
}

TEST(PurchaseHistoryTest, AFailedFetchEmptiesTheHistoryAndFaultsItsTaskSoTheActWritesNothing) {
    HistoryFixture f;
    f.Login();
    // Fills the stored copy first; otherwise the later check for an empty history would also pass
    // if the failed fetch had left the copy untouched.
    f.server.answer.Products = {{"gems.size.1", {PurchaseHistoryTestsAt("2026-01-02T00:00:00Z")}}};
    f.service->FetchBillingPurchasesAsync().Result();

    f.server.failure = ServerError();
    auto failed = f.service->FetchBillingPurchasesAsync();
    EXPECT_TRUE(Faulted(failed));
    EXPECT_TRUE(f.service->GetAllBillingPurchases().empty()) << "the shop sees a player without purchases";

    // The conversion of a spender must not run on a history that is not known.
    class State final : public Player::IPaymentServiceActPlayerState {
    public:
        bool GetIsPsaConverted() const override { return converted; }
        void SetIsPsaConverted(bool value) override { converted = value; }
        bool converted = false;
    };
    auto state = std::make_shared<State>();
    auto wallet = std::make_shared<Player::Wallet>();
    // Total and paid gems differ on purpose: 100 paid must stay 100 after the faulted conversion
    // and become 150 after the successful one, so the two outcomes can't be confused.
    wallet->Gems = 150;
    wallet->PaidGems = 100;
    Compliance::PaymentServicesAct::PaymentServiceActPlayerConverter converter(state, wallet, f.service);
    auto conversion = converter.ExecuteConversionAsync();
    EXPECT_TRUE(Faulted(conversion));
    EXPECT_FALSE(state->converted);
    EXPECT_EQ(wallet->PaidGems, 100);

    // Once the server answers again, a spender's gems all become paid.
    f.server.failure = nullptr;
    // `answer` still holds the gems.size.1 purchase from the start of the test, so clearing the
    // failure is enough to make this player a spender again.
    EXPECT_TRUE(converter.ExecuteConversionAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(state->converted);
    EXPECT_EQ(wallet->PaidGems, 150);
}

TEST(PurchaseHistoryTest, TheStartUpConversionOverAServerErrorConvertsNothingAndAppliesAgain) {
    HistoryFixture f;
    f.Login();
    f.server.failure = ServerError();
    class State final : public Player::IPaymentServiceActPlayerState {
    public:
        bool GetIsPsaConverted() const override { return converted; }
        void SetIsPsaConverted(bool value) override { converted = value; }
        bool converted = false;
    };
    auto state = std::make_shared<State>();
    auto wallet = std::make_shared<Player::Wallet>();
    wallet->Gems = 150;
    auto logger = std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    // Builds a fresh converter and action over the same state, wallet, service and logger, so what
    // carries over from one start to the next is what those objects hold.
    auto start = [&] {
        return Compliance::PaymentServicesAct::Actions::PaymentServiceActPlayerConversionStartupAction(
            std::make_shared<Compliance::PaymentServicesAct::PaymentServiceActPlayerConverter>(state, wallet,
                                                                                               f.service),
            logger);
    };
    auto first = start();
    ASSERT_TRUE(first.ConditionPassed());
    Engine::Routine failing = first.Execute(nullptr);
    // Steps the routine by hand until MoveNext returns false, so it has run to its end before the
    // checks read the state, wallet and log.
    while (failing.MoveNext()) {
    }
    EXPECT_FALSE(state->converted);
    EXPECT_EQ(wallet->PaidGems, 0);
    // The server error ends as one logged warning and the routine still finishes; the player stays
    // unconverted.
    EXPECT_EQ(logger->Warnings().size(), 1u);
    EXPECT_TRUE(logger->Infos().empty());

    f.server.failure = nullptr;
    // A purchase is scripted as well as the failure cleared, because all 150 gems become paid for
    // a player with purchases.
    f.server.answer.Products = {{"gems.size.1", {PurchaseHistoryTestsAt("2026-01-02T00:00:00Z")}}};
    auto second = start();
    // Still passes because the failed start left the converted flag false. After the successful
    // run the flag is true, and the third start below is refused.
    ASSERT_TRUE(second.ConditionPassed());
    Engine::Routine converting = second.Execute(nullptr);
    while (converting.MoveNext()) {
    }
    EXPECT_TRUE(state->converted);
    EXPECT_EQ(wallet->PaidGems, 150);
    EXPECT_FALSE(start().ConditionPassed());
}

TEST(PurchaseHistoryTest, AFetchBeforeThePlayerIsKnownFailsWithoutARequest) {
    HistoryFixture f;
    // Login is deliberately not called. The fetch reports the absent player through a faulted
    // task, and the empty log shows that it stopped before asking the server.
    auto fetch = f.service->FetchBillingPurchasesAsync();
    EXPECT_TRUE(Faulted(fetch));
    EXPECT_TRUE(f.service->GetAllBillingPurchases().empty());
    EXPECT_TRUE(f.server.requests.empty());
}

TEST(PurchasesDateFilterTest, OnlyEachProductsLatestPurchaseCountsInsideTheClosedInterval) {
    const PurchaseHistory history = {
        {"a", {PurchaseHistoryTestsAt("2026-01-05T00:00:00Z")}},  // on the start
        {"b", {PurchaseHistoryTestsAt("2026-01-10T00:00:00Z")}},  // on the end
        {"c",
         {PurchaseHistoryTestsAt("2026-01-07T00:00:00Z"),
          PurchaseHistoryTestsAt("2026-01-11T00:00:00Z")}},  // bought again after the end
        {"d",
         {PurchaseHistoryTestsAt("2026-01-08T00:00:00Z"),
          PurchaseHistoryTestsAt("2026-01-06T00:00:00Z")}},       // latest not last
        {"e", {PurchaseHistoryTestsAt("2026-01-05T00:00:00Z")}},  // ties with a
        {"f", {}},
    };
    const WindowedPurchases view = PurchasesDateFilter::GetOrderedBillingPurchasesFromDateInterval(
        PurchaseHistoryTestsAt("2026-01-05T00:00:00Z"), PurchaseHistoryTestsAt("2026-01-10T00:00:00Z"), history);
    std::vector<std::string> order;
    for (const auto& [productId, date] : view) order.push_back(productId);
    // Newest first: b on the 10th, d on the 8th, then a and e, both on the 5th, with a ahead. c is
    // left out although its purchase on the 7th lies inside, because its latest is on the 11th; f
    // has no dates and is left out too.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "e"}));
    EXPECT_EQ(view.at("d"), PurchaseHistoryTestsAt("2026-01-08T00:00:00Z"));
}

// Serves the provider as a price list. Its callbacks are answered at once and a purchase reports
// Failed, so purchases in these tests come from the scripted history alone.
class StoreCatalogue final : public Payment::IPaymentService {
public:
    void Init(InitCallback onDone) override { onDone(true, ""); }
    void PurchaseProduct(const std::string&, PurchaseCallback onDone,
                         std::optional<Payment::PurchaseProperties>) override {
        onDone(Payment::PurchaseStatus::Failed);
    }
    bool IsInitialized() const override { return true; }
    const std::vector<StoreProduct>& Products() const override { return products; }
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback) override { onSuccess({}); }
    void ConsumeVoucher(const Payment::Voucher&, ConsumedCallback, ErrorCallback onError) override { onError("none"); }
    // The order of entries matters: it decides which of two equally priced products is expected to
    // win.
    std::vector<StoreProduct> products;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// `provider` is built from `store`, `settings`, `clock` and `history.service`, so it must stay
// declared below them.
struct ProviderFixture {
    HistoryFixture history;
    std::shared_ptr<StoreCatalogue> store = std::make_shared<StoreCatalogue>();
    std::shared_ptr<FakeConfigurationDataProvider<GemShopConfiguration>> settings =
        std::make_shared<FakeConfigurationDataProvider<GemShopConfiguration>>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    PurchasedProductProvider provider{store, settings, clock, history.service};
    DateTime now = PurchaseHistoryTestsAt("2026-03-10T12:00:00Z");

    ProviderFixture() {
        // Done in the body because `now` is declared after `clock`; by this point both are
        // initialised, and the clock leaves its starting value of 0.
        clock->SetNow(now);
        history.Login();
        // Two products share the price 6.99, with the shoppack listed before gems.size.7; the test
        // of equal prices depends on that order.
        store->products = {{"gems.size.1", 0.99f, "$0.99", "USD"},
                           {"com.brask.quon.shoppack.699", 6.99f, "$6.99", "USD"},
                           {"gems.size.7", 6.99f, "$6.99", "USD"},
                           {"com.brask.quon.shoppack.2099", 20.99f, "$20.99", "USD"}};
    }
    // Replaces the whole history rather than adding to it, so a later call must pass the earlier
    // purchases again. The argument is taken by value, which leaves the caller's own map usable
    // after the move.
    void Bought(PurchaseHistory purchases) {
        history.server.answer.Products = std::move(purchases);
        ASSERT_TRUE(history.service->FetchBillingPurchasesAsync().IsCompletedSuccessfully());
    }
    // Turns "no product" into nullopt, so an absent product fails a comparison with an id instead
    // of being dereferenced.
    static std::optional<std::string> Id(const std::optional<StoreProduct>& product) {
        if (!product) return std::nullopt;
        return product->ProductId;
    }
};

TEST(PurchasedProductProviderTest, WithInstantUpshiftAPurchaseCountsAtOnceAndUntilItsWindowEnds) {
    ProviderFixture f;
    const TimeSpan day = TimeSpan::FromDays(1);
    // The window of 7 days is [now - 6 days, now + 1 day]; both ends are inside.
    f.Bought({{"gems.size.1", {f.now + day}},
              {"gems.size.7", {f.now - day * 6}},
              {"com.brask.quon.shoppack.2099", {f.now - day * 6 - TimeSpan::FromSeconds(1)}}});
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetLastValidPurchase()), "gems.size.1");
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetMostExpensiveValidPurchase()), "gems.size.7");
    // With now at 10 March 12:00, seven days start on 4 March 12:00 and miss this purchase by one
    // second. Eight days start on 3 March 12:00, so it counts, and 20.99 beats 6.99.
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetMostExpensivePurchaseOnTimeWindow(8)), "com.brask.quon.shoppack.2099");
}

TEST(PurchasedProductProviderTest, WithoutInstantUpshiftAPurchaseCountsOnlyOnceADayOld) {
    ProviderFixture f;
    f.settings->value.IsInstantUpshiftActive = false;
    f.Bought({{"gems.size.1", {f.now}}});
    EXPECT_FALSE(f.provider.GetLastValidPurchase());
    EXPECT_FALSE(f.provider.GetMostExpensiveValidPurchase());
    // A longer window moves the start back but not the end, so even 30 days don't reach a purchase
    // made just now.
    EXPECT_FALSE(f.provider.GetMostExpensivePurchaseOnTimeWindow(30));
    // The unshifted one-day view still sees it.
    EXPECT_TRUE(f.provider.GetPurchasesWithinTimeWindow(1).contains("gems.size.1"));

    // Bought 5 days ago and again today: only the latest counts, and it lies after the window.
    f.Bought({{"gems.size.7", {f.now - TimeSpan::FromDays(5), f.now}}});
    EXPECT_FALSE(f.provider.GetMostExpensiveValidPurchase());
    // The clock moves to 11 March 12:00, which makes the purchase of 10 March 12:00 exactly one
    // day old; that is enough for it to count.
    f.clock->SetNow(f.now + TimeSpan::FromDays(1));
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetMostExpensiveValidPurchase()), "gems.size.7");
}

TEST(PurchasedProductProviderTest, TheDearestPurchaseIsTheFirstListedOfEqualPricesAndBundlesNeedAStrictlyLaterDate) {
    ProviderFixture f;
    f.settings->value.DaysToTrackShopBundlePurchase = 3;
    // 7 March 12:00, the instant after which a bundle purchase must lie when three days are
    // tracked.
    const DateTime cutOff = f.now - TimeSpan::FromDays(3);
    PurchaseHistory bought = {{"gems.size.7", {f.now - TimeSpan::FromHours(1)}},
                              {"com.brask.quon.shoppack.699", {f.now - TimeSpan::FromHours(2)}},
                              {"no.longer.sold", {f.now}}};
    f.Bought(bought);
    // Both candidates cost 6.99. The shoppack wins by its earlier place in the store's list,
    // although gems.size.7 was bought an hour later.
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetMostExpensiveValidPurchase()), "com.brask.quon.shoppack.699");
    // The newest purchase is of a product absent from the store's list. The result is empty; it
    // doesn't fall back to gems.size.7, the next newest.
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetLastValidPurchase()), std::nullopt) << "the store sells it no more";

    bought["com.brask.quon.shoppack.2099"] = {cutOff};
    f.Bought(bought);
    // 2099 was bought exactly at the cut-off and gems.size.7 is no bundle.
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetMostExpensiveValidBundlePurchase()), "com.brask.quon.shoppack.699");
    // One tick earlier the cut-off also moves back one tick, so the purchase of 7 March 12:00 is
    // now strictly later than it. The 20.99 bundle then counts and beats the one at 6.99.
    f.clock->SetNow(f.now - TimeSpan::FromTicks(1));
    EXPECT_EQ(ProviderFixture::Id(f.provider.GetMostExpensiveValidBundlePurchase()), "com.brask.quon.shoppack.2099");
}

}  // namespace
}  // namespace Brask::Tezra::Shop
