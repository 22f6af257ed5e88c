/*
 * Runs a real PaymentController against an in-memory store and a player document saved in a
 * temporary folder, and checks what a purchase grants, records, announces and consumes. StoreState
 * is shared by successive Game objects, so vouchers and the call log outlive a Game just as the
 * save folder does. A test calls Start, then Buy or Deliver, and reads the result from the event
 * list, the store's call list and the document's records. Kill followed by Start plays a crash and
 * a restart. The fakes answer inside the call unless consumptions are held back, so a whole
 * delivery run normally finishes before Buy or Deliver returns.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/PlayerPrefs.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/tests/PlayerControllerTestSupport.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include <nlohmann/json.hpp>

#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "store/billing/BillingInitializers.h"
#include "store/billing/FakeBundleProvider.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PaymentReadinessCalls.h"
#include "testing/ExpectLoggedErrors.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/billing/IVantorBilling.h"
#include "store/billing/ServerProducts.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "store/shop/BundlePaymentProductProvider.h"
#include "store/shop/BundleProviderFactory.h"

namespace Brask::Tezra::Payment {
namespace {

namespace DelayedPurchase = ::Core::BillingSystem::DelayedPurchase;
using Configuration::ProductMetaData;
using Player::Testing::FacadeFixture;
using PaymentControllerTestsStrings = std::vector<std::string>;

// The store, which outlives a killed game: its vouchers, its catalogue and what it was asked.
struct StoreState {
    // What Products() hands to the controller. A configured product without an entry here is not
    // found by the controller's look-ups, so a test that adds metadata normally adds a catalogue
    // entry as well, before Start.
    std::vector<InAppPurchaseProduct::Product> catalogue;
    std::vector<Voucher> vouchers;
    PaymentControllerTestsStrings calls;
    // Passed to the purchase callback unchanged. Success is the one answer that also adds a
    // voucher; Pending and Failed leave the voucher list as it was.
    PurchaseStatus purchaseAnswer = PurchaseStatus::Success;
    // A bought product leaves a voucher with this id.
    std::string nextVoucherId;
    // Consumptions stay unanswered (the game is killed while it waits).
    bool answerConsumes = true;
    // Held consumption answers, in the order they were asked for. Each closure shares ownership of
    // the StoreState that holds this list, so the list has to be emptied for the state to be
    // freed; Kill does that, or a test moves the answers out.
    std::vector<std::function<void()>> unanswered;
    // Without a value no consumption fails: a string never compares equal to an empty optional, so
    // ConsumeVoucher needs no separate check.
    std::optional<std::string> failConsumeOf;
};

// Forwards to the shared StoreState and notes calls there before answering, so the log shows the
// order in which the controller asked. The service itself keeps just the start state, and each
// Game gets a new one that must be initialized again.
class FakePaymentService final : public IPaymentService {
public:
    explicit FakePaymentService(std::shared_ptr<StoreState> store) : m_store(std::move(store)) {}
    void Init(InitCallback onDone) override {
        m_store->calls.push_back("init");
        // The flag is set before the callback, because the controller may ask IsInitialized from
        // inside it.
        if (initError.empty()) m_initialized = true;
        onDone(initError.empty(), initError);
    }
    void PurchaseProduct(const std::string& id, PurchaseCallback onDone, std::optional<PurchaseProperties>) override {
        m_store->calls.push_back("buy " + id);
        // The voucher is in the list before the callback runs, so a fetch started from within the
        // answer already finds it. It goes to the end: with A and B outstanding, buying C gives
        // the order A, B, C.
        if (m_store->purchaseAnswer == PurchaseStatus::Success)
            m_store->vouchers.push_back(Voucher{m_store->nextVoucherId, id, VoucherSourceType::Purchase});
        onDone(m_store->purchaseAnswer);
    }
    bool IsInitialized() const override { return m_initialized; }
    const std::vector<InAppPurchaseProduct::Product>& Products() const override { return m_store->catalogue; }
    // Hands over the list in stored order and does not use the error callback, so a run in these
    // tests can fail at a consumption or at a processor but not at the fetch.
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback) override {
        m_store->calls.push_back("fetch");
        onSuccess(m_store->vouchers);
    }
    void ConsumeVoucher(const Voucher& voucher, ConsumedCallback onSuccess, ErrorCallback onError) override {
        m_store->calls.push_back("consume " + voucher.VoucherId);
        // A refused consumption leaves the voucher in the list, so the next run meets it again.
        if (voucher.VoucherId == m_store->failConsumeOf) {
            onError("store down");
            return;
        }
        // The closure may run long after this call has returned, so it captures a shared pointer
        // to the state and not this service.
        auto store = m_store;
        auto answer = [store, voucher, onSuccess] {
            // Removal comes before onSuccess because the run carries on inside that callback and
            // the next delivery reports how many vouchers are held. If the voucher has already
            // gone, nothing is removed and success is still reported.
            std::erase_if(store->vouchers, [&](const Voucher& held) { return held.VoucherId == voucher.VoucherId; });
            onSuccess(ProductReceiptPair(voucher.ProductId, voucher.VoucherId, voucher.Source));
        };
        if (m_store->answerConsumes) {
            answer();
        } else {
            m_store->unanswered.push_back(answer);
        }
    }
    // Set it before Init is called; an empty text means the start succeeds, and other text is
    // passed on as the error.
    std::string initError;

private:
    std::shared_ptr<StoreState> m_store;
    bool m_initialized = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Gives the same filter as the main and the fallback answer, so the configured products do not
// depend on which of the two the controller asks for.
class FixedFilter final : public IProductFilterProvider {
public:
    Configuration::ProductFilter GetProductFilter() override { return filter; }
    Configuration::ProductFilter GetFallbackProductFilter() override { return filter; }
    Configuration::ProductFilter filter;
};

// The delayed-purchase section of the document the player state holds now.
class DocumentSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    explicit DocumentSection(std::shared_ptr<Player::PlayerDataController> data) : m_data(std::move(data)) {}
    // Goes through the data controller at each call and does not keep the section pointer, so a
    // document that is replaced later is the one that gets read and written.
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override {
        return m_data->GetDocument()->DelayedPurchasePersistentData;
    }

private:
    std::shared_ptr<Player::PlayerDataController> m_data;
};

// The loyalty programme's section of the document.
class DocumentLoyalty final : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData> {
public:
    explicit DocumentLoyalty(std::shared_ptr<Player::PlayerDataController> data) : m_data(std::move(data)) {}
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return m_data->GetDocument()->LoyaltyData; }

private:
    std::shared_ptr<Player::PlayerDataController> m_data;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

class PaymentControllerTestsHistory final : public Shop::IPurchaseHistoryService {
public:
    void Init(std::shared_ptr<Commons::Vantor::IPlayerAdapter>) override {}
    Runtime::Task<void> InsertBillingPurchase(std::string billingId, std::string productId) override {
        // The attempt is noted before the outcome is chosen, so this list counts sendings and not
        // acceptances. A lost answer travels inside the returned task and is not thrown at the
        // caller.
        inserted.push_back(productId + "/" + billingId);
        if (insertsFail) return Runtime::FromException(std::make_exception_ptr(std::runtime_error("answer lost")));
        return Runtime::CompletedTask();
    }
    // Each record's answer is lost.
    bool insertsFail = false;
    Shop::PurchaseHistory GetAllBillingPurchases() const override { return bought; }
    Runtime::Task<Shop::PurchaseHistory> FetchBillingPurchasesAsync() override { return Runtime::FromResult(bought); }
    // Filled by the tests alone: InsertBillingPurchase does not add to it. A product bought
    // earlier in the same session is therefore missing here, and the controller has to know of it
    // by other means.
    Shop::PurchaseHistory bought;
    PaymentControllerTestsStrings inserted;
};

// By default a gem product in the Shop group. Amounts such as Gems or LoyaltyPoints keep their
// initial values unless the test sets them on the returned copy.
ProductMetaData Meta(std::string id, Configuration::TEZRAIAPType type = Configuration::TEZRAIAPType::GemsPurchase,
                     Configuration::ProductDisplayGroup group = Configuration::ProductDisplayGroup::Shop) {
    ProductMetaData meta;
    meta.Id = std::move(id);
    meta.Type = type;
    meta.DisplayGroup = group;
    return meta;
}

// Sets just the id and the price; the price is what the price-order test sorts by.
InAppPurchaseProduct::Product Info(std::string id, float price) {
    InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    info.ReferencePrice = price;
    return info;
}

// One start of the game over the save folder: the player state over the last locally saved
// document, a payment service over the shared store and a new controller.
struct Game {
    Game(const std::string& folder, std::shared_ptr<StoreState> storeState, const std::vector<ProductMetaData>& metas,
         std::shared_ptr<Shops::Gems::Products::IProductProvider> bundles = nullptr)
        : player(folder), store(std::move(storeState)) {
        // Comes first because the ledger and the loyalty programme below read the document through
        // dataController. EXPECT is used since gtest's fatal assertions return from the function,
        // which a constructor does not allow.
        EXPECT_EQ(player.Setup(), "success");
        service = std::make_shared<FakePaymentService>(store);
        filter->filter.ProductMetaDatas = metas;
        // Kept as a member too, so that tests can query the ledger directly and hand the same one
        // to a second controller.
        ledger = std::make_shared<DelayedPurchase::PurchaseLedger>(
            std::make_shared<DocumentSection>(player.dataController), player.clock);
        PaymentController::Services services;
        services.Player = player.controller;
        services.PaymentService = service;
        services.GemShopConfiguration = gemShop;
        services.TweakDataConfiguration = tweak;
        services.ProductFilterProvider = filter;
        services.PurchaseLedger = ledger;
        services.ServerTime = player.clock;
        services.EventManager = player.bus;
        services.Logger = logger;
        services.PurchaseHistoryService = history;
        // Shares the tweak object with the payment controller, so a flag changed after the start
        // reaches both.
        services.LoyaltyProgram = std::make_shared<LoyaltyProgram::LoyaltyProgramController>(
            std::make_shared<DocumentLoyalty>(player.dataController), tweak, player.bus, nullptr);
        services.BundleProvider = std::move(bundles);
        controller = std::make_shared<PaymentController>(std::move(services));
        // Both handlers capture this, so a Game must stay at one address; the fixture holds it
        // through a unique_ptr. A delivery adds two entries, and the held count still includes the
        // voucher being announced.
        succeeded = controller->PurchaseSucceeded().Subscribe([this](const std::shared_ptr<PaymentProduct>& product) {
            events.push_back("succeeded " + product->Id());
            // Each delivery is announced before its voucher is consumed.
            events.push_back("vouchers held " + std::to_string(store->vouchers.size()));
        });
        failed = controller->PurchaseFailed().Subscribe([this](const std::shared_ptr<PaymentProduct>& product) {
            // The product is null when the requested id is unknown, and the entry then reads
            // "failed none".
            events.push_back("failed " + (product ? product->Id() : std::string("none")));
        });
        // Comes after the subscriptions because the fake service answers inside this call, and
        // events raised during the start would otherwise be missed.
        controller->Initialize();
    }

    // The answer so far; a later answer lands in `later`.
    std::optional<PurchaseStatus> Buy(const std::string& productId, const std::string& voucherId,
                                      std::shared_ptr<std::optional<PurchaseStatus>> later = nullptr) {
        // Must be set before the purchase, since the fake store reads it while PurchaseProduct
        // runs.
        store->nextVoucherId = voucherId;
        // The callback shares ownership of this holder, so an answer that arrives after Buy has
        // returned still has somewhere to land. An optional without a value means no answer yet:
        // EXPECT_FALSE on the result of Buy checks for waiting, not for PurchaseStatus::Failed.
        auto answer = later ? later : std::make_shared<std::optional<PurchaseStatus>>();
        controller->PurchaseProduct(
            productId, [answer](PurchaseStatus status) { *answer = status; }, std::nullopt);
        return *answer;
    }
    // The outcome so far; a run still waiting for the store answers later into a copy of its own.
    std::string Deliver() {
        // The text has three kinds of value: "pending" while no callback has run, "done" after
        // success, and otherwise the error message itself.
        auto outcome = std::make_shared<std::string>("pending");
        controller->ConsumeAnyUnconsumedVouchers([outcome] { *outcome = "done"; },
                                                 [outcome](const std::string& message) { *outcome = message; });
        return *outcome;
    }
    // The pearls beyond those of the first start's new document.
    int32_t Pearls() { return player.dataController->GetWallet()->SecondaryCurrency - *startPearls; }
    // The total in the document, not a difference like Pearls; the tests expect it to start at
    // zero.
    int32_t LoyaltyPoints() { return player.dataController->GetDocument()->LoyaltyData->LoyaltyPoints; }
    // Returns a copy in delivery order. Call it again after another run, because an earlier result
    // does not follow the document.
    std::vector<DelayedPurchase::DeliveredPurchase> Records() {
        return player.dataController->GetDocument()->DelayedPurchasePersistentData->DeliveredPurchases;
    }

    // Declared first, so it is built before the members that use its controller, clock and bus,
    // and destroyed after them.
    FacadeFixture player;
    std::shared_ptr<StoreState> store;
    std::shared_ptr<FakePaymentService> service;
    std::shared_ptr<FakeConfigurationDataProvider<Shop::GemShopConfiguration>> gemShop =
        std::make_shared<FakeConfigurationDataProvider<Shop::GemShopConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tweak =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    std::shared_ptr<FixedFilter> filter = std::make_shared<FixedFilter>();
    std::shared_ptr<DelayedPurchase::PurchaseLedger> ledger;
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<PaymentControllerTestsHistory> history = std::make_shared<PaymentControllerTestsHistory>();
    std::shared_ptr<PaymentController> controller;
    // Filled in by the fixture's Start once the constructor is done. Pearls dereferences it, so it
    // cannot be called before that.
    std::shared_ptr<int32_t> startPearls;
    PaymentControllerTestsStrings events;
    Runtime::Connection succeeded;
    Runtime::Connection failed;
};

// Holds what outlives a game (the folder, the store and the configured products) apart from the
// Game, which is replaced at each start. Changes to metas or bundles take effect at the next
// Start.
class PaymentControllerTest : public ::testing::Test {
protected:
    PaymentControllerTest() {
        store->catalogue = {Info("pearls.5", 4.99f), Info("gems.1", 0.99f), Info("gems.2", 1.99f),
                            Info("bundle", 9.99f)};
        // The one default product with amounts. Buying it once is expected to raise Pearls by 5
        // and LoyaltyPoints by 50, and to leave a record with 10 Gems and one first-purchase
        // reward entry. gems.1 and gems.2 grant nothing countable, which suits tests about order.
        ProductMetaData pearls = Meta("pearls.5", Configuration::TEZRAIAPType::SecondaryCurrencyPurchase);
        pearls.SecondaryCurrency = 5;
        pearls.LoyaltyPoints = 50;
        pearls.Gems = 10;
        pearls.FirstPurchaseRewardData = {
            {{"RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Feathers"))}}};
        metas = {pearls, Meta("gems.1"), Meta("gems.2")};
    }

    void Start() {
        // The old Game goes before the new one is built. The assignment below would otherwise
        // construct the second Game first, and two would work on the same save folder at once.
        game.reset();
        game = std::make_unique<Game>(folder.Path(), store, metas, bundles);
        // Taken at the first start alone, so Pearls counts across restarts: 5 pearls granted
        // before a Kill still read as 5 afterwards, and a repeated grant would read as 10.
        if (!startPearls)
            startPearls = std::make_shared<int32_t>(game->player.dataController->GetWallet()->SecondaryCurrency);
        game->startPearls = startPearls;
    }
    // The game dies: nothing of it survives but the saved files and the store.
    void Kill() {
        // The Game goes first, then the held answers, whose callbacks have nobody left to tell.
        // The vouchers and the call log stay, as they belong to the store.
        game.reset();
        store->unanswered.clear();
    }

    // Declared before game, so the folder object is still there while the last Game is torn down.
    Player::Storage::Testing::TemporaryFolder folder;
    std::shared_ptr<StoreState> store = std::make_shared<StoreState>();
    std::vector<ProductMetaData> metas;
    // The gem shop's bundle chooser of the next start; none by default.
    std::shared_ptr<Shops::Gems::Products::IProductProvider> bundles;
    std::unique_ptr<Game> game;
    std::shared_ptr<int32_t> startPearls;
};

TEST_F(PaymentControllerTest, ProductLookUpFollowsTheFilterAndTheHiddenGroup) {
    store->catalogue.push_back(Info("hidden.only", 1.0f));
    store->catalogue.push_back(Info("gems.3", 1.99f));
    metas.push_back(
        Meta("hidden.only", Configuration::TEZRAIAPType::GemsPurchase, Configuration::ProductDisplayGroup::Hidden));
    // The same id configured a second time, in the Offer group. The 77 Gems tell the two entries
    // apart, so the look-ups below show which one was chosen.
    ProductMetaData twice =
        Meta("gems.1", Configuration::TEZRAIAPType::GemsPurchase, Configuration::ProductDisplayGroup::Offer);
    twice.Gems = 77;
    metas.push_back(twice);
    metas.push_back(Meta("gems.3"));
    metas.push_back(Meta("not.in.store"));
    Start();
    auto& c = *game->controller;

    // The four are pearls.5, gems.1, gems.2 and gems.3. hidden.only and the second gems.1 belong
    // to other groups, and not.in.store has no catalogue entry.
    EXPECT_EQ(c.GetProducts(ProductDisplayGroup::Shop).size(), 4u) << "no product without a store record";
    ASSERT_TRUE(c.GetProduct("hidden.only", std::nullopt));
    ASSERT_TRUE(c.GetProduct("hidden.only", ProductDisplayGroup::Shop)) << "hidden is found through any filter";
    EXPECT_EQ(c.GetProduct("gems.1", std::nullopt)->DisplayGroup, ProductDisplayGroup::Shop) << "the first visible";
    EXPECT_EQ(c.GetProduct("gems.1", ProductDisplayGroup::Offer)->Gems, 77);
    EXPECT_FALSE(c.GetProduct("gems.2", ProductDisplayGroup::Offer)) << "nothing passes and nothing is hidden";
    EXPECT_FALSE(c.GetProduct("not.in.store", std::nullopt));

    // Equal prices keep the configured order; the buyers' hide list needs a purchase.
    game->gemShop->value.ProductsToHideForBuyers = {"gems.1"};
    auto ids = [](const std::vector<std::shared_ptr<PaymentProduct>>& products) {
        PaymentControllerTestsStrings found;
        for (const auto& product : products) found.push_back(product->Id());
        return found;
    };
    // The last argument lists the player's purchases. With an empty list the hide list is not
    // applied, so gems.1 at 0.99 comes first; gems.2 and gems.3 both cost 1.99 and keep the order
    // in which they were configured.
    EXPECT_EQ(ids(c.GetProductsInPriceOrder(ProductDisplayGroup::Shop, std::nullopt, PaymentControllerTestsStrings{})),
              (PaymentControllerTestsStrings{"gems.1", "gems.2", "gems.3", "pearls.5"}));
    // "x" is not a configured product and still makes the player a buyer: a list that is not empty
    // is enough for gems.1 to be hidden.
    EXPECT_EQ(
        ids(c.GetProductsInPriceOrder(ProductDisplayGroup::Shop, std::nullopt, PaymentControllerTestsStrings{"x"})),
        (PaymentControllerTestsStrings{"gems.2", "gems.3", "pearls.5"}));
    EXPECT_EQ(ids(c.GetProducts(ProductDisplayGroup::Shop,
                                std::vector<TEZRAIAPType>{Configuration::TEZRAIAPType::SecondaryCurrencyPurchase})),
              (PaymentControllerTestsStrings{"pearls.5"}));
}

TEST_F(PaymentControllerTest, AFailedStartIsWarnedUnlessItIsTheServicesOwn) {
    Start();
    // The first two errors are kept out of the warnings. The braces in the third show that the
    // text reaches the log as it is and is not treated as a format pattern.
    for (const auto& [error, warned] : std::vector<std::pair<std::string, bool>>{
             {"ErrorOperationFailed Offline", false}, {"Request timeout after 3 s", false}, {"Boom {0}", true}}) {
        SCOPED_TRACE(error);
        game->logger->Clear();
        // A second service over the same store, with a failure of its own. The game's service
        // stays initialized and lends its neighbours (ledger, clock, bus and logger) to the
        // failing controller.
        auto failing = std::make_shared<FakePaymentService>(store);
        failing->initError = error;
        PaymentController::Services services;
        services.Player = game->player.controller;
        services.PaymentService = failing;
        services.GemShopConfiguration = game->gemShop;
        services.TweakDataConfiguration = game->tweak;
        services.ProductFilterProvider = game->filter;
        services.PurchaseLedger = game->ledger;
        services.ServerTime = game->player.clock;
        services.EventManager = game->player.bus;
        services.Logger = game->logger;
        PaymentController controller(services);
        // Starts without a value, so the comparison with false fails both when success is reported
        // and when nothing is reported at all.
        std::optional<bool> result;
        auto heard = controller.Initialized().Subscribe([&](bool success) { result = success; });
        controller.Initialize();
        EXPECT_EQ(result, false);
        EXPECT_FALSE(controller.GetProduct("gems.1", std::nullopt));
        EXPECT_EQ(game->logger->WarningsAndErrors(),
                  warned ? PaymentControllerTestsStrings{error} : PaymentControllerTestsStrings{});
        // A failed start still counts as a finished one: whoever awaits it gets a completed task
        // and learns of the failure through Initialized.
        EXPECT_TRUE(controller.InitializeAsync().IsCompletedSuccessfully());
    }
}

TEST_F(PaymentControllerTest, TheStoreChecksCallsLookTheControllerUpEachTimeAndAMissingOneIsNeverReady) {
    std::shared_ptr<PaymentController> bound;
    // The lambda refers to the variable and not to its present value, so assigning bound later is
    // enough for the same calls object to reach the controller.
    const PaymentReadinessCalls calls = MakePaymentReadinessCalls([&bound] { return bound; }, "[Shop]");
    std::string outcome;
    const auto consume = [&] {
        // Reset before each run, so that the "done" of an earlier run cannot pass for the result
        // of this one.
        outcome = "pending";
        calls.ConsumeAnyUnconsumedVouchers([&] { outcome = "done"; },
                                           [&](const std::string& error) { outcome = error; });
    };
    // None bound: nothing is ready and nothing is required; the calls that must act report it.
    EXPECT_FALSE(calls.InternetRequired());
    EXPECT_FALSE(calls.Initialized());
    EXPECT_FALSE(calls.Initializing());
    {
        // Initialize has no callback to report through, so the missing controller is logged with
        // the tag given above. ConsumeAnyUnconsumedVouchers has an error callback and uses that
        // instead.
        TestSupport::ExpectLoggedErrors expected("[Shop] No payment controller is bound.");
        calls.Initialize();
    }
    consume();
    EXPECT_EQ(outcome, "no payment controller is bound");

    // Bound later: the same calls reach it.
    Start();
    bound = game->controller;
    EXPECT_TRUE(calls.InternetRequired());
    EXPECT_TRUE(calls.Initialized());
    EXPECT_FALSE(calls.Initializing());
    store->vouchers = {{"A", "gems.1"}};
    consume();
    EXPECT_EQ(outcome, "done");
    EXPECT_TRUE(store->vouchers.empty());
}

TEST_F(PaymentControllerTest, VouchersAreDeliveredInStoreOrderAndThePurchaseAnswersAfterTheLast) {
    Start();
    store->vouchers = {{"A", "gems.1"}, {"B", "gems.2"}};
    std::optional<PurchaseStatus> answer = game->Buy("pearls.5", "C");
    EXPECT_EQ(answer, PurchaseStatus::Success);
    // The held counts run 3, 2, 1: A is announced while A, B and C are all in the store, then
    // consumed, and so on. Consuming before announcing would give 2, 1, 0.
    EXPECT_EQ(game->events,
              (PaymentControllerTestsStrings{"succeeded gems.1", "vouchers held 3", "succeeded gems.2",
                                             "vouchers held 2", "succeeded pearls.5", "vouchers held 1"}));
    // A single fetch serves all three vouchers, and the purchase itself starts the run without a
    // separate Deliver.
    EXPECT_EQ(store->calls,
              (PaymentControllerTestsStrings{"init", "buy pearls.5", "fetch", "consume A", "consume B", "consume C"}));
    EXPECT_TRUE(store->vouchers.empty());
    EXPECT_EQ(game->Pearls(), 5);
    EXPECT_EQ(game->LoyaltyPoints(), 50);
    EXPECT_EQ(game->history->inserted, (PaymentControllerTestsStrings{"gems.1/A", "gems.2/B", "pearls.5/C"}));
    ASSERT_EQ(game->Records().size(), 3u);
    EXPECT_EQ(game->Records()[2].Gems, 10);
    EXPECT_EQ(game->Records()[2].LoyaltyPoints, 50);
    EXPECT_EQ(game->Records()[2].FirstPurchaseRewardData.size(), 1u);
    // Consumed is set once a voucher has been settled with the store, so after a complete run no
    // record is left unmarked.
    for (const auto& record : game->Records()) EXPECT_TRUE(record.Consumed) << record.ReceiptId;
}

TEST_F(PaymentControllerTest, PendingFailedAndUnknownPurchasesRaiseWhatTheyShould) {
    Start();
    store->purchaseAnswer = PurchaseStatus::Pending;
    EXPECT_EQ(game->Buy("gems.1", "A"), PurchaseStatus::Pending);
    // A pending purchase raises neither event; it has neither been delivered nor failed.
    EXPECT_TRUE(game->events.empty());
    store->purchaseAnswer = PurchaseStatus::Failed;
    EXPECT_EQ(game->Buy("gems.1", "A"), PurchaseStatus::Failed);
    EXPECT_EQ(game->Buy("no.such", "A"), PurchaseStatus::Failed);
    EXPECT_EQ(game->events, (PaymentControllerTestsStrings{"failed gems.1", "failed none"}));
    // An unknown id is refused by the controller itself, so the store is not asked to sell it.
    EXPECT_EQ(std::count(store->calls.begin(), store->calls.end(), "buy no.such"), 0);
}

TEST_F(PaymentControllerTest, AFailedConsumeEndsTheRunAndTheBoughtItemIsPendingNotFailed) {
    Start();
    store->vouchers = {{"A", "gems.1"}};
    store->failConsumeOf = "A";
    // The run takes A first, grants it and then fails to consume it, so B is not reached. The
    // player has paid for gems.2 and its voucher still exists, which is why the answer is Pending.
    EXPECT_EQ(game->Buy("gems.2", "B"), PurchaseStatus::Pending);
    EXPECT_EQ(store->calls.back(), "consume A") << "later vouchers stay in the store";
    EXPECT_EQ(game->events, (PaymentControllerTestsStrings{"succeeded gems.1", "vouchers held 2"}));
    ASSERT_EQ(game->logger->WarningsAndErrors().size(), 1u);
    // The message names the product that was being bought, although the consumption that failed
    // belonged to A, a voucher of gems.1.
    EXPECT_EQ(game->logger->WarningsAndErrors()[0],
              "ConsumeVoucher failed after purchase was successful. msg: store down id: gems.2");

    // The next run finishes A's consumption without granting it again, then delivers B.
    store->failConsumeOf.reset();
    EXPECT_EQ(game->Deliver(), "done");
    // A adds no entries the second time. B is announced with one voucher held, because A has been
    // consumed by then.
    EXPECT_EQ(game->events, (PaymentControllerTestsStrings{"succeeded gems.1", "vouchers held 2", "succeeded gems.2",
                                                           "vouchers held 1"}));
    EXPECT_TRUE(store->vouchers.empty());
}

TEST_F(PaymentControllerTest, DisabledLoyaltyPointsStillDeliverTheLoot) {
    Start();
    game->tweak->value.ABGroupDisableLoyaltyPoints = true;
    // The recorder returns a reference to a list that keeps growing, so it is taken before the
    // purchase and read after it.
    auto& points = game->player.recorder.Record<Billing::LoyaltyPointsChangedEventArgs>();
    auto& completed = game->player.recorder.Record<Billing::HardCurrencyPurchaseCompletedEvent>();
    EXPECT_EQ(game->Buy("pearls.5", "A"), PurchaseStatus::Success);
    EXPECT_EQ(game->Pearls(), 5);
    EXPECT_EQ(game->LoyaltyPoints(), 0);
    EXPECT_TRUE(points.empty());
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].ReceiptId, "A");
    EXPECT_EQ(completed[0].OfferId, "pearls.5");

    game->tweak->value.ABGroupDisableLoyaltyPoints = false;
    EXPECT_EQ(game->Buy("pearls.5", "B"), PurchaseStatus::Success);
    // One event after two purchases: the 50 points withheld from the first purchase are not made
    // up later.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].PointsDelta, 50);
    EXPECT_EQ(points[0].Source, "pearls.5");
    EXPECT_TRUE(game->Records()[1].FirstPurchaseRewardData.empty()) << "bought before in this session";
}

// Offers the bundles it holds.
class HeldBundles final : public Shops::Gems::Products::IProductProvider {
public:
    // Ignores the metadata it is given. Left untouched, the list is empty, which is the case the
    // next test needs.
    Shops::Gems::Products::ProductList Get(const Shops::Gems::Products::ProductMetadata*) override { return offered; }
    Shops::Gems::Products::ProductList offered;
};

TEST_F(PaymentControllerTest, TheCompletedPurchaseNamesTheChoosersFirstBundle) {
    // Has to be set before Start, because the chooser is handed to the controller while the Game
    // is constructed.
    bundles = std::make_shared<Code::System::Payment::FakeBundleProvider>();
    Start();
    auto& completed = game->player.recorder.Record<Billing::HardCurrencyPurchaseCompletedEvent>();
    EXPECT_EQ(game->Buy("gems.1", "A"), PurchaseStatus::Success);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].ActiveBundleInfo, "com.brask.quon.shoppack.599");

    auto held = std::make_shared<HeldBundles>();
    bundles = held;
    Kill();
    Start();
    // The earlier list came from the killed Game's recorder and must not be read any more, so the
    // new Game needs a list of its own.
    auto& later = game->player.recorder.Record<Billing::HardCurrencyPurchaseCompletedEvent>();
    EXPECT_EQ(game->Buy("gems.1", "B"), PurchaseStatus::Success);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].ActiveBundleInfo, "") << "a chooser that offers nothing names no bundle";
}

// The promoted bundles are the Shop group's products that a fresh chooser offers, in the Shop
// list's order, whatever order the chooser gives.
TEST_F(PaymentControllerTest, ThePromotedBundlesAreTheShopProductsTheChooserOffersInShopOrder) {
    const std::string b299 = "com.brask.quon.shoppack.299", b699 = "com.brask.quon.shoppack.699",
                      b1399 = "com.brask.quon.pack.1399";
    store->catalogue.push_back(Info(b299, 2.99f));
    store->catalogue.push_back(Info(b699, 6.99f));
    store->catalogue.push_back(Info(b1399, 13.99f));
    struct Case {
        const char* name;
        bool spender;
        ProductDisplayGroup groupOf1399;
        PaymentControllerTestsStrings bundles;
    };
    // In the second case the chooser puts the 13.99 bundle first, but 6.99 was configured before
    // it and leads the result. In the third case the dearer bundle is in the Offer group, so 6.99
    // is left alone.
    for (const Case& c : std::vector<Case>{
             {"a new player gets the cheapest", false, ProductDisplayGroup::Shop, {b299}},
             {"the chooser's dearer-first order is not kept", true, ProductDisplayGroup::Shop, {b699, b1399}},
             {"a bundle outside the Shop group is left out", true, ProductDisplayGroup::Offer, {b699}},
         }) {
        SCOPED_TRACE(c.name);
        // Keeps pearls.5, gems.1 and gems.2 and drops the bundles of the case before. Without this
        // they would pile up, and the old Shop entry for the 13.99 bundle would spoil the third
        // case.
        metas.resize(3);
        metas.push_back(Meta(b299, TEZRAIAPType::Bundle));
        metas.push_back(Meta(b699, TEZRAIAPType::Bundle));
        metas.push_back(Meta(b1399, TEZRAIAPType::Bundle, c.groupOf1399));
        Start();
        game->gemShop->value.BundleAmount = 6;
        // The history belongs to the Game, so it is filled after each Start and before the
        // provider is asked. One earlier bundle purchase is what separates a spender from a new
        // player here.
        if (c.spender)
            game->history->bought[b699].push_back(game->player.clock->Now() - Runtime::TimeSpan::FromDays(3));
        auto factory = std::make_shared<Shops::Gems::Products::BundleProviderFactory>(
            std::make_shared<Shops::Gems::Products::GemShopBundleAmountProvider>(game->gemShop), game->gemShop,
            game->service, game->history, game->player.clock, nullptr);
        ShopBundles::BundlePaymentProductProvider provider(factory, game->controller);
        PaymentControllerTestsStrings ids;
        for (const auto& product : provider.Get()) ids.push_back(product->Id());
        EXPECT_EQ(ids, c.bundles);
        Kill();
    }
}

TEST_F(PaymentControllerTest, OverlappingRunsDeliverEachVoucherOnce) {
    Start();
    store->answerConsumes = false;
    store->vouchers = {{"A", "gems.1"}};
    // A has been granted and announced, and the run now waits for the store to confirm the
    // consumption.
    EXPECT_EQ(game->Deliver(), "pending");
    // A purchase while the start screen's run waits for the store joins the run.
    auto answer = std::make_shared<std::optional<PurchaseStatus>>();
    EXPECT_FALSE(game->Buy("pearls.5", "B", answer));
    EXPECT_TRUE(game->controller->IsDelivering());
    // Must be switched on before the held answer runs: the run continues inside that call and asks
    // for B's consumption there, which would otherwise be held back too.
    store->answerConsumes = true;
    // Moved out so that the closure is not run from a list the controller's next request could
    // change. A count of one shows that the purchase did not ask for a second consumption.
    auto first = std::move(store->unanswered);
    ASSERT_EQ(first.size(), 1u);
    first[0]();
    EXPECT_EQ(*answer, PurchaseStatus::Success);
    EXPECT_FALSE(game->controller->IsDelivering());
    // Both counts are 1 for different reasons: A was announced before B was bought, and B after A
    // had been removed.
    EXPECT_EQ(game->events, (PaymentControllerTestsStrings{"succeeded gems.1", "vouchers held 1", "succeeded pearls.5",
                                                           "vouchers held 1"}));
    EXPECT_EQ(std::count(store->calls.begin(), store->calls.end(), "consume A"), 1);
    EXPECT_EQ(game->Pearls(), 5);
}

TEST_F(PaymentControllerTest, AKillBeforeTheStoreConsumedRestartsWithoutAGrant) {
    Start();
    store->answerConsumes = false;
    EXPECT_FALSE(game->Buy("pearls.5", "R1"));
    // The grant does not wait for the store's confirmation, so the kill below falls between
    // granting and consuming.
    EXPECT_EQ(game->Pearls(), 5);
    Kill();

    store->answerConsumes = true;
    Start();
    EXPECT_EQ(game->Pearls(), 5) << "the delivery was saved before the store was asked";
    EXPECT_EQ(game->LoyaltyPoints(), 50);
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_TRUE(game->events.empty()) << "nothing granted or raised again";
    EXPECT_EQ(game->Pearls(), 5);
    EXPECT_EQ(game->LoyaltyPoints(), 50);
    EXPECT_TRUE(store->vouchers.empty());
    ASSERT_EQ(game->ledger->Unpresented().size(), 1u);
    EXPECT_TRUE(game->Records()[0].Consumed);
    // This list belongs to the new Game, so an empty one means that nothing was sent to the server
    // after the restart.
    EXPECT_EQ(game->history->inserted, PaymentControllerTestsStrings{});
}

// The game server's answer to a purchase's record is lost: the purchase is delivered once, and the
// record is sent again by the next run (after a restart too) until the server has taken it.
TEST_F(PaymentControllerTest, ARecordTheServerDidNotTakeIsSentAgainByTheNextRunUntilTaken) {
    Start();
    {
        TestSupport::ExpectLoggedErrors lost("answer lost");
        game->history->insertsFail = true;
        // The player's goods do not depend on the server's record: the purchase succeeds although
        // the sending fails.
        EXPECT_EQ(game->Buy("pearls.5", "R1"), PurchaseStatus::Success);
        EXPECT_EQ(game->history->inserted, PaymentControllerTestsStrings{"pearls.5/R1"});
        // A retry without a restart: the next run sends it again.
        EXPECT_EQ(game->Deliver(), "done");
        // One logged error for each lost sending, the first from Buy and the second from Deliver.
        EXPECT_EQ(lost.Count(), 2u);
    }
    EXPECT_EQ(game->history->inserted, (PaymentControllerTestsStrings{"pearls.5/R1", "pearls.5/R1"}));
    ASSERT_EQ(game->Records().size(), 1u);
    EXPECT_FALSE(game->Records()[0].Reported);
    Kill();

    // The new Game's history has insertsFail switched off, so the sending is accepted this time.
    Start();
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_EQ(game->history->inserted, PaymentControllerTestsStrings{"pearls.5/R1"}) << "sent again after the restart";
    EXPECT_EQ(game->Pearls(), 5) << "delivered once";
    ASSERT_EQ(game->Records().size(), 1u);
    EXPECT_TRUE(game->Records()[0].Reported);
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_EQ(game->history->inserted, PaymentControllerTestsStrings{"pearls.5/R1"}) << "taken: not sent again";
    Kill();

    Start();
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_EQ(game->history->inserted, PaymentControllerTestsStrings{}) << "the mark was saved";
    EXPECT_EQ(game->Pearls(), 5);
}

TEST_F(PaymentControllerTest, ARestartFromTheDocumentBeforeTheRunDeliversOnce) {
    Start();
    // Puts a document without the delivery into the folder, so that the restart has a known state
    // to load.
    game->player.dataController->SaveToLocalStorageNow();
    // The game dies before the delivery's save lands: the voucher is still in the store and the
    // document knows nothing of it.
    store->vouchers = {{"R1", "pearls.5"}};
    Kill();
    Start();
    EXPECT_EQ(game->Deliver(), "done");
    // The document has no record of R1, so this is a first delivery and the pearls are granted.
    // The later start finds the record and an empty store, and the total stays at 5.
    EXPECT_EQ(game->Pearls(), 5);
    Kill();
    Start();
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_EQ(game->Pearls(), 5);
    EXPECT_EQ(game->Records().size(), 1u);
}

TEST_F(PaymentControllerTest, AConsumedVoucherWhoseMarkWasNotSavedIsNotDeliveredAgain) {
    Start();
    store->answerConsumes = false;
    EXPECT_FALSE(game->Buy("pearls.5", "R1"));
    // The store consumed it, but the game died before it heard so.
    store->vouchers.clear();
    Kill();
    Start();
    // The store lists nothing any more, so the run has no voucher to work on and no occasion to
    // mark the record as consumed. The 5 pearls are those from before the kill.
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_EQ(game->Pearls(), 5);
    ASSERT_EQ(game->Records().size(), 1u);
    EXPECT_FALSE(game->Records()[0].Consumed) << "an unconsumed record keeps guarding its receipt";
}

TEST_F(PaymentControllerTest, SuccessMeansTheRecordIsInTheSavedDocument) {
    Start();
    game->history->bought["pearls.5"] = {Runtime::DateTime(2025, 1, 1)};
    EXPECT_EQ(game->Buy("pearls.5", "R1"), PurchaseStatus::Success);
    // The test makes no save of its own before this, so what the next Game reads had to reach the
    // folder without the test's help.
    Kill();
    Start();
    ASSERT_EQ(game->Records().size(), 1u);
    EXPECT_EQ(game->Records()[0].ReceiptId, "R1");
    EXPECT_TRUE(game->Records()[0].Consumed);
    // pearls.5 is configured with a first-purchase reward, yet the record has none, because the
    // history already held an earlier purchase of it.
    EXPECT_TRUE(game->Records()[0].FirstPurchaseRewardData.empty()) << "the history holds the product";
}

TEST_F(PaymentControllerTest, AnOfflineVoucherWithoutIdIsRecordedUnderANewGuid) {
    Start();
    EXPECT_EQ(game->Buy("gems.1", "00000000-0000-0000-0000-000000000000"), PurchaseStatus::Success);
    store->vouchers = {{"", "gems.2"}, {"X", "unknown.product"}};
    // A voucher whose product is not configured is skipped with a log entry; it does not turn the
    // run into a failure for the caller.
    EXPECT_EQ(game->Deliver(), "done");
    ASSERT_EQ(game->Records().size(), 2u);
    for (const auto& record : game->Records()) {
        Runtime::Guid id;
        EXPECT_TRUE(Runtime::Guid::TryParse(record.ReceiptId, id) && !id.IsEmpty()) << record.ReceiptId;
    }
    // The two ids must differ, because the receipt id is what marks a voucher as already
    // delivered. A shared one would make the second purchase look like a repeat.
    EXPECT_NE(game->Records()[0].ReceiptId, game->Records()[1].ReceiptId);
    ASSERT_EQ(store->vouchers.size(), 1u) << "a voucher of an unknown product stays with the store";
    EXPECT_EQ(store->vouchers[0].VoucherId, "X");
    EXPECT_NE(game->logger->WarningsAndErrors().back().find("unknown.product"), std::string::npos);
}

// A processor that delivers on a server of its own.
class ServerStep final : public IVoucherProcessor {
public:
    explicit ServerStep(std::string productId) : m_productId(std::move(productId)) {}
    bool CanProcess(const Voucher& voucher) override { return voucher.ProductId == m_productId; }
    void ProcessOutstandingVoucher(const Voucher& voucher, std::function<void()> onSuccess,
                                   std::function<void()> onError) override {
        // Noted before the outcome is chosen, so the list counts attempts, failed ones included.
        consumed.push_back(voucher.VoucherId);
        if (fail) {
            onError();
        } else {
            onSuccess();
        }
    }
    PaymentControllerTestsStrings consumed;
    bool fail = false;

private:
    std::string m_productId;
};

TEST_F(PaymentControllerTest, AProcessorsServerStepComesBeforeTheRecord) {
    Start();
    auto processor = std::make_shared<ServerStep>("gems.2");
    // The initializer hands its processors to the controller, which spares the test a call to
    // AddVoucherProcessor. It has to run before the purchase so that gems.2 vouchers go through
    // the server step.
    Initializers::PaymentControllerInitializer initializer(game->controller, {processor});
    EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    processor->fail = true;
    EXPECT_EQ(game->Buy("gems.2", "S1"), PurchaseStatus::Pending);
    EXPECT_TRUE(game->Records().empty()) << "nothing recorded without the server's delivery";
    EXPECT_EQ(game->Deliver(), "Payment extension error");
    processor->fail = false;
    EXPECT_EQ(game->Deliver(), "done");
    // Three attempts for one purchase: the failed one during Buy, the failed Deliver and the
    // Deliver that succeeds. The step is repeated as long as no record of the receipt exists.
    EXPECT_EQ(processor->consumed, (PaymentControllerTestsStrings{"S1", "S1", "S1"}));
    EXPECT_EQ(game->Records().size(), 1u);
    EXPECT_EQ(store->calls.back(), "consume S1") << "an ordinary processor's voucher is consumed in the store too";
}

TEST_F(PaymentControllerTest, AKnownReceiptDoesNotRepeatAProcessorsServerStep) {
    Start();
    auto processor = std::make_shared<ServerStep>("gems.2");
    game->controller->AddVoucherProcessor(processor);
    store->answerConsumes = false;
    // The server step has run and the receipt is recorded; just the store's confirmation is
    // outstanding when the game is killed.
    EXPECT_FALSE(game->Buy("gems.2", "S1"));
    EXPECT_EQ(processor->consumed, PaymentControllerTestsStrings{"S1"});
    Kill();

    // The server refuses a purchase it delivered already; the restart must not ask it again.
    store->answerConsumes = true;
    // Placed behind S1 to show that the run goes on past a known receipt.
    store->vouchers.push_back({"T1", "gems.1"});
    Start();
    auto restarted = std::make_shared<ServerStep>("gems.2");
    // If the processor were asked again, the run would end in an error, so "done" together with an
    // empty list proves that the step was skipped.
    restarted->fail = true;
    game->controller->AddVoucherProcessor(restarted);
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_TRUE(restarted->consumed.empty());
    EXPECT_TRUE(store->vouchers.empty()) << "the known voucher is consumed in the store and the next one delivered";
    // S1 is consumed without an event, so T1 is the one voucher left when it is announced.
    EXPECT_EQ(game->events, (PaymentControllerTestsStrings{"succeeded gems.1", "vouchers held 1"}));
    EXPECT_EQ(game->Records().size(), 2u);
}

// The season pass on the game server: consumes purchases by id.
class FakeSeasonPass final : public Store::SeasonPass::ISeasonPassPurchase {
public:
    std::string PremiumPassProductId() override { return "pass"; }
    std::optional<Runtime::Guid> CurrentSeasonId() override { return season; }
    Runtime::Task<Store::SeasonPass::PremiumPurchaseConsumptionResult> ConsumePremiumPurchaseAsync(
        Runtime::Guid purchaseId, Runtime::Guid) override {
        // The id is added before it is counted: the first call finds one entry and answers
        // Consumed, a repeat finds two and answers AlreadyConsumed.
        consumed.push_back(purchaseId.ToString());
        Store::SeasonPass::PremiumPurchaseConsumptionResult result;
        result.Outcome = std::count(consumed.begin(), consumed.end(), purchaseId.ToString()) > 1
                             ? Store::SeasonPass::PremiumPurchaseConsumption::AlreadyConsumed
                             : Store::SeasonPass::PremiumPurchaseConsumption::Consumed;
        return Runtime::FromResult(result);
    }
    // Any id will do, since the fake ignores the season passed to it when it consumes a purchase.
    std::optional<Runtime::Guid> season = Runtime::Guid::NewGuid();
    PaymentControllerTestsStrings consumed;
};

// Yields no billing service at all, so the pass test also shows that the pass path of the
// processor gets by without one.
class NoBilling final : public BillingSystem::IVantorBillingProvider {
public:
    std::shared_ptr<BillingSystem::IVantorBilling> GetOrCreateBillingService() override { return nullptr; }
};

TEST_F(PaymentControllerTest, APassVoucherIsConsumedOnTheServerNotInTheStore) {
    store->catalogue.push_back(Info("pass", 9.99f));
    metas.push_back(Meta("pass", Configuration::TEZRAIAPType::SeasonPass));
    Start();
    auto seasonPass = std::make_shared<FakeSeasonPass>();
    auto processor = std::make_shared<ServerConsumedVoucherProcessor>(std::make_shared<NoBilling>(), seasonPass,
                                                                      game->player.bus, game->logger);
    // Products other than the pass are left to the ordinary path, which consumes them in the
    // store.
    EXPECT_FALSE(processor->CanProcess(Voucher{"x", "gems.1"}));
    game->controller->AddVoucherProcessor(processor);
    auto& outcomes = game->player.recorder.Record<Billing::ConsumeOutcomeEventArgs>();

    const std::string purchase = Runtime::Guid::NewGuid().ToString();
    EXPECT_EQ(game->Buy("pass", purchase), PurchaseStatus::Success);
    EXPECT_EQ(seasonPass->consumed, PaymentControllerTestsStrings{purchase});
    // The fake store removes a voucher only in ConsumeVoucher, so this one stays listed and the
    // next run will meet it again.
    EXPECT_EQ(std::count(store->calls.begin(), store->calls.end(), "consume " + purchase), 0);
    EXPECT_TRUE(game->Records()[0].Consumed);
    // The store still lists it: the server's "already consumed" settles it, nothing is granted again.
    EXPECT_EQ(game->Deliver(), "done");
    // Unlike an ordinary processor's step, the pass consumption is sent again for a known receipt,
    // since the server call is what settles the voucher. AlreadyConsumed therefore has to count as
    // success.
    EXPECT_EQ(seasonPass->consumed.size(), 2u);
    // Two entries make one delivery, so the second run announced nothing.
    EXPECT_EQ(game->events.size(), 2u);

    // A voucher id that is no GUID is refused with the failed consume event.
    store->vouchers = {{"not-a-guid", "pass"}};
    EXPECT_EQ(game->Deliver(), "Payment extension error");
    // One event for the purchase, one for the repeated consumption and one for the refusal, which
    // is the entry at index 2.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[2].PurchaseId, "not-a-guid");
    EXPECT_EQ(outcomes[2].ProductName, "pass");
    EXPECT_EQ(outcomes[2].Status, PurchaseStatus::Failed);
    EXPECT_EQ(game->Records().size(), 1u);
}

TEST_F(PaymentControllerTest, AnOfferProductIsClaimedOncePerReceipt) {
    store->catalogue.push_back(Info("offer.pack", 4.99f));
    metas.push_back(Meta("offer.pack", Configuration::TEZRAIAPType::Bundle, Configuration::ProductDisplayGroup::Offer));
    Offers::Tests::OfferServices saved;  // the offers' saved state, kept across the two starts
    saved.configuration->value.HideAllOffers = false;
    auto offerTemplate = Offers::Tests::SingleTemplate("pack", "offer.pack");
    offerTemplate->Duration = 60;
    saved.configuration->value.OfferTemplates = {offerTemplate};
    std::shared_ptr<Offers::OfferController> offers;
    // Captures by reference, so each call builds on the Game that exists at that moment. It has to
    // follow Start, and it must be called again after a restart to listen to the new controller.
    auto startOffers = [&] {
        offers = std::make_shared<Offers::OfferController>(Offers::OfferController::Services{
            nullptr, saved.storage, saved.configuration, saved.time,
            std::make_shared<FakeConfigurationDataProvider<PaymentConfiguration>>(), game->service, saved.data, nullptr,
            game->player.bus, nullptr, nullptr, nullptr});
        offers->AddOffer(offers->Factory().GetOffer(offerTemplate));
        offers->ListenToPurchases(*game->controller);
    };
    // PlayerPrefs is reached through static calls and is not tied to a Game, so it is cleared here
    // and at the end to keep stored values from passing between tests.
    Engine::PlayerPrefs::DeleteAll();
    Start();
    startOffers();
    store->answerConsumes = false;
    // Stored before the purchase because the delivery, and with it the claim, happens inside Buy.
    Offers::OfferPurchaseIntent::StoreIntent("pack", "", "offer.pack");
    EXPECT_FALSE(game->Buy("offer.pack", "R1"));
    // The claim is counted at the delivery, while the store's confirmation is still outstanding
    // and Buy has no answer yet.
    EXPECT_EQ(saved.data->data->OffersClaimedData.at("pack"), 1);
    // The game dies before the store consumed; the store hands the same receipt over again, and an
    // intent for the offer is stored once more.
    offers.reset();
    Kill();
    store->answerConsumes = true;
    Start();
    startOffers();
    // Without a second intent the check below would prove little: a repeated announcement would
    // find no intent and might claim nothing for that reason alone.
    Offers::OfferPurchaseIntent::StoreIntent("pack", "", "offer.pack");
    EXPECT_EQ(game->Deliver(), "done");
    EXPECT_EQ(saved.data->data->OffersClaimedData.at("pack"), 1) << "the same receipt claims nothing";
    EXPECT_EQ(saved.data->data->OffersLifeTimeClaimCap.at("pack"), 1);
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace Brask::Tezra::Payment
