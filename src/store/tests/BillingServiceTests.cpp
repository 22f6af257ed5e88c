/*
 * Runs the billing service against a fake store that answers when a test tells it to, and against
 * an engine loop that a test steps by hand. Log lines, events, purchase answers and queued
 * products go into one journal, so a test compares the order of effects across these channels and
 * not just their presence. Most purchase tests call Initialise, then Buy, then let the store
 * answer, and step the loop to the end of the wait. Uncertain outcomes are held for a while, and a
 * confirmation in that time can turn them into a success.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/EventBusTestSupport.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/EngineLoop.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/tasks/Task.h"
#include "store/billing/BillingService.h"
#include "store/billing/IDelayedPurchaseBillingConsumer.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/tests/FakeStoreBilling.h"

namespace {

namespace T = ::Brask::Tezra;
using T::BillingSystem::BillingService;
using T::Payment::PurchaseStatus;
using BillingServiceTestsStore = T::BillingSystem::StorePurchaseStatus;
using ::testing::ElementsAre;

// One list of what happened, in order: log lines, events sent and answers given.
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    // Matches at the start of an entry: rfind with position 0 finds the prefix there or not at
    // all. A short prefix such as "answer" therefore counts the answers of several products
    // together.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& e : entries) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// One flag drives the whole checker. Going offline also reports the session as not connected.
class Offline final : public T::Backend::Vantor::IOfflineModeChecker {
public:
    bool offline = false;
    bool IsSessionConnected() override { return !offline; }
    bool IsOfflineMode() override { return offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
};

// Notes each product handed over for delayed handling as "queued <id>". It holds the journal by
// reference, so the journal must outlive it.
class Consumer final : public Core::BillingSystem::DelayedPurchase::IDelayedPurchaseBillingConsumer {
public:
    explicit Consumer(Journal& journal) : m_journal(journal) {}
    void SetupPaymentListeners(std::shared_ptr<T::Store::IPaymentController>) override {}
    void PurchaseSucceeded(const std::string& productId) override { m_journal.Add("queued " + productId); }

private:
    Journal& m_journal;
};

class BillingServiceTest : public ::testing::Test {
protected:
    // The fake store keeps every callback it was handed, and those hold the service's state, which
    // holds the store's provider: dropping the store ends that circle.
    ~BillingServiceTest() override { provider->store.reset(); }

    // Subscribes to the outcome, pending success, timeout and consume events before a test starts,
    // so their lines take their place among log lines and answers. A purchase that is held reads
    // "outcome p1 gems Pending", for example.
    BillingServiceTest() {
        Record<T::Billing::PurchaseOutcomeEventArgs>(
            "outcome", [](const auto& e) { return e.PurchaseId + " " + e.ProductName + " " + ToString(e.Status); });
        Record<T::Billing::PendingPurchaseSuccessEventArgs>(
            "pending success", [](const auto& e) { return e.PurchaseId + " " + e.ProductName; });
        // The seconds are cut to a whole number, so a wait of 0.25 would be written as 0. The last
        // number is the status that was answered when the wait ended.
        Record<T::Billing::PendingPurchaseTimeoutEventArgs>("timeout", [](const auto& e) {
            return e.PurchaseId + " " + e.ProductName + " " + std::to_string(static_cast<int>(e.TimeoutSeconds)) + " " +
                   std::to_string(static_cast<int>(e.Status));
        });
        Record<T::Billing::ConsumeOutcomeEventArgs>("consume", [](const auto& e) {
            return e.PurchaseId + " " + e.ProductName + " " + std::to_string(static_cast<int>(e.Status));
        });
    }

    template <class E, class F>
    void Record(std::string name, F text) {
        // Name and text are captured by value because the handler runs long after Record has
        // returned.
        events->RegisterHandler<E>(
            std::function<void(const E&)>([this, name, text](const E& e) { journal.Add(name + " " + text(e)); }));
    }

    // Initialised over a store with the products "gems" and "pack".
    void Initialise() {
        store().AddProduct("gems");
        store().AddProduct("pack");
        // The products are in the store before it reports success, since the service takes its
        // catalogue from the store at that point.
        service->Init([](bool, const std::string&) {});
        store().InitSucceeds();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(service->IsInitialized());
        // Lines written during the start are dropped, so a test can compare the complete journal
        // from here on.
        journal.entries.clear();
    }

    // Starts a purchase whose answer goes into the journal as "answer <id> <status>".
    void Buy(const std::string& id) {
        service->PurchaseProduct(
            id,
            [this, id](PurchaseStatus status) {
                journal.Add("answer " + id + " " + std::to_string(static_cast<int>(status)));
            },
            std::nullopt);
    }

    // Not to be used once the destructor has reset the provider's store, as it dereferences that
    // pointer.
    StoreBillingTesting::FakeStore& store() { return *provider->store; }
    // The logger writes each line into the journal.
    std::shared_ptr<T::Commons::Logging::Testing::FakeDebugLogger> JournalLogger() {
        auto logger = std::make_shared<T::Commons::Logging::Testing::FakeDebugLogger>();
        logger->onLine = [this](const std::string& line) { journal.Add(line); };
        return logger;
    }

    Engine::EngineLoop loop;
    Journal journal;
    std::shared_ptr<StoreBillingTesting::FakeBillingProvider> provider =
        std::make_shared<StoreBillingTesting::FakeBillingProvider>();
    std::shared_ptr<RewardTesting::FakeGameData> gameData = std::make_shared<RewardTesting::FakeGameData>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<Offline> offline = std::make_shared<Offline>();
    // Declared last because it is built from the members above. The consumer and the logger both
    // write into the journal, which must exist by then and must be destroyed later than the
    // service.
    std::shared_ptr<BillingService> service = std::make_shared<BillingService>(
        provider, gameData, std::make_shared<Consumer>(journal), events, JournalLogger(), offline);
};

// The purchase statuses as the numbers that Buy and the timeout recorder write into the journal.
constexpr int kSuccess = 0, kFailed = 1, kPending = 2;
std::string Answer(const std::string& id, int status) { return "answer " + id + " " + std::to_string(status); }

TEST_F(BillingServiceTest, InitAnswersOnceOnEveryPath) {
    std::vector<std::pair<bool, std::string>> answers;
    auto record = [&answers](bool ok, const std::string& text) { answers.emplace_back(ok, text); };

    offline->offline = true;
    // The answer is (false, "Offline") and, as the journal check further down shows, nothing is
    // logged for it.
    service->Init(record);
    EXPECT_EQ(store().initializeCalls, 0) << "offline, the store is not touched";
    offline->offline = false;

    service->Init(record);
    EXPECT_TRUE(service->IsInitializing());
    // A failure ends the initialising state, so a later Init can try again. With no message from
    // the store the text is the error name and a trailing space, which the expected strings
    // include.
    store().InitFails(T::BillingSystem::BillingErrorCode::ErrorOperationFailed, std::nullopt);
    EXPECT_FALSE(service->IsInitializing());
    EXPECT_EQ(journal.entries,
              std::vector<std::string>{"warning [VantorBillingService] Initialization failed with error: "
                                       "ErrorOperationFailed "});

    // Starts as true, so the false expected below proves both that the callback ran and that it
    // ran before the service counted as initialised.
    bool initialisedDuringCallback = true;
    service->Init([&](bool ok, const std::string& text) {
        initialisedDuringCallback = service->IsInitialized();
        answers.emplace_back(ok, text);
    });
    store().InitSucceeds();
    store().InitSucceeds();  // a store that answers twice is heard once
    EXPECT_FALSE(initialisedDuringCallback);
    EXPECT_TRUE(service->IsInitialized());

    // The fourth request still gets its own answer, at once, while the store has been asked twice:
    // for the failed attempt and for the successful one.
    service->Init(record);
    EXPECT_EQ(store().initializeCalls, 2) << "initialised already: answered without the store";
    EXPECT_THAT(answers, ElementsAre(std::make_pair(false, std::string("Offline")),
                                     std::make_pair(false, std::string("ErrorOperationFailed ")),
                                     std::make_pair(true, std::string()), std::make_pair(true, std::string())));
}

TEST_F(BillingServiceTest, TheCatalogueKeepsOldProductsAndTheirReferencePrices) {
    auto gems = store().AddProduct("gems");
    // Micros are millionths of the currency unit, so 4990000 becomes a reference price of 4.99.
    // The localized price is passed on as the store's text.
    gems->usdMicros = 4990000;
    gems->price.localized = "4,99 EUR";
    gems->price.currency = "EUR";
    auto same = store().AddProduct("same");
    same->usdMicros = 1990000;
    same->items = {{BillingService::USD_REFERENCE_PRICE_KEY, 1990000}};
    auto overridden = store().AddProduct("overridden");
    overridden->usdMicros = 1000000;
    // The item's reference price wins over the catalogue's: 2500000 gives 2.5 although usdMicros
    // says 1.0, and the difference is logged.
    overridden->items = {{BillingService::USD_REFERENCE_PRICE_KEY, 2500000}};
    store().AddProduct("typed")->properties = {{BillingService::BILLING_PRODUCT_KEY, "Bundle"}};
    auto near = store().AddProduct("near");  // the two prices differ by less than a float can tell apart
    near->usdMicros = 100000001;
    // Near 100 million a float steps by 8, so 100000001 and 100000000 become the same float. A
    // warning appears only if the integers are compared before any conversion.
    near->items = {{BillingService::USD_REFERENCE_PRICE_KEY, 100000000}};

    service->Init([](bool, const std::string&) {});
    store().InitSucceeds();

    const auto& products = service->Products();
    // Five products were added and "typed" is skipped, so index 3 below is "near". The others keep
    // the order of the store.
    ASSERT_EQ(products.size(), 4u) << "a product with a \"Type\" property is left out";
    EXPECT_EQ(products[0].ProductId, "gems");
    EXPECT_FLOAT_EQ(products[0].ReferencePrice, 4.99f);
    EXPECT_EQ(products[0].Price, "4,99 EUR");
    EXPECT_EQ(products[0].CurrencyCode, "EUR");
    EXPECT_FLOAT_EQ(products[1].ReferencePrice, 1.99f);
    EXPECT_FLOAT_EQ(products[2].ReferencePrice, 2.5f);
    EXPECT_FLOAT_EQ(products[3].ReferencePrice, 100.0f);
    EXPECT_EQ(journal.Count("warning overridden old product USDCatalogPriceMicros does not match"), 1u);
    EXPECT_EQ(journal.Count("warning near old product USDCatalogPriceMicros does not match"), 1u)
        << "the micros are compared as whole numbers";
    EXPECT_EQ(journal.Count("warning"), 2u) << "an equal override is taken without a warning";
}

TEST_F(BillingServiceTest, AnUncertainOutcomeIsHeldForItsStatusWait) {
    // One store answer and what must follow from it. errorPath selects which of the store's two
    // callbacks brings the status, and answer is what the buyer is told in the end.
    struct Case {
        BillingServiceTestsStore status;
        bool errorPath;
        double heldSeconds;  // 0: answered at once
        int answer;
    };
    // Succeeded and Canceled are certain and pass straight through. Pending and Failed wait 2
    // seconds, Waiting waits 5. With no confirmation, Pending stays pending and Failed stays
    // failed, while Waiting is answered as a success.
    const Case cases[] = {
        {BillingServiceTestsStore::Succeeded, false, 0, kSuccess},
        {BillingServiceTestsStore::Pending, false, 2, kPending},
        {BillingServiceTestsStore::Canceled, true, 0, kFailed},
        {BillingServiceTestsStore::Failed, true, 2, kFailed},
        {BillingServiceTestsStore::Waiting, false, 5, kSuccess},
    };
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.status));
        journal.entries.clear();
        Buy("gems");
        if (c.errorPath) {
            store().PurchaseFails(c.status, "p1");
        } else {
            store().PurchaseSucceeds(c.status, "p1");
        }
        const std::string outcome = "outcome p1 gems " + ToString(c.status);
        if (c.heldSeconds == 0) {
            // The outcome event is sent before the buyer is answered, and no timeout event follows
            // because nothing was held.
            EXPECT_EQ(journal.entries, (std::vector<std::string>{outcome, Answer("gems", c.answer)}));
            continue;
        }
        // For a wait of 2 seconds this steps to 1.9, where the outcome event is out but the answer
        // is not. The next step of 0.1 reaches the end.
        loop.Step(c.heldSeconds - 0.1);
        EXPECT_EQ(journal.entries, std::vector<std::string>{outcome}) << "still held";
        loop.Step(0.1);
        // The buyer is answered first and the timeout event comes after. For Pending the end of
        // the line reads "2 2": two seconds waited, status 2 answered.
        EXPECT_EQ(journal.entries,
                  (std::vector<std::string>{outcome, Answer("gems", c.answer),
                                            "timeout p1 gems " + std::to_string(static_cast<int>(c.heldSeconds)) + " " +
                                                std::to_string(c.answer)}));
    }
}

TEST_F(BillingServiceTest, AConfirmationReleasesOnlyTheHeldPurchaseItMatches) {
    Initialise();
    Buy("gems");
    store().PurchaseSucceeds(BillingServiceTestsStore::Pending, "A");
    // A is held from second 0 and ends at 2, B from second 1 and ends at 3. The offset lets the
    // test tell the two waits apart.
    loop.Step(1.0);
    Buy("pack");
    store().PurchaseSucceeds(BillingServiceTestsStore::Pending, "B");
    journal.entries.clear();

    // B is released at second 1, while A, which was held first, must stay. The event is sent
    // before the buyer is answered, and the product is queued last.
    store().ConfirmPending("pack", "B");
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"info [VantorBillingService] Pending purchase received for product pack and "
                                        "status Succeeded, purchase id B",
                                        "pending success B pack", Answer("pack", kSuccess), "queued pack"}));
    journal.entries.clear();

    // The product name fits A but the purchase id does not. When both sides have an id, an equal
    // name is not enough.
    store().ConfirmPending("gems", "C");  // another purchase of the same product: A stays held
    EXPECT_EQ(journal.Count("answer"), 0u);
    EXPECT_EQ(journal.Count("queued gems"), 1u) << "every confirmation queues its product";
    journal.entries.clear();

    // Second 2: A runs out undisturbed by the two confirmations and gets the pending answer.
    loop.Step(1.0);  // A's own end
    EXPECT_EQ(journal.entries, (std::vector<std::string>{Answer("gems", kPending), "timeout A gems 2 2"}));
    journal.entries.clear();
    // Second 3.5, past B's end at 3. The confirmation has settled B, so neither a second answer
    // nor a timeout event may come.
    loop.Step(1.5);  // B's end: answered already
    EXPECT_TRUE(journal.entries.empty());

    // With no purchase waiting there is no pending success event, but the product still reaches
    // the delayed consumer.
    store().ConfirmPending("gems", std::nullopt);  // nothing held
    EXPECT_EQ(journal.Count("pending success"), 0u);
    EXPECT_EQ(journal.Count("queued gems"), 1u);
}

TEST_F(BillingServiceTest, AStoreThatAnswersAHeldPurchaseTwiceIsHeardOnce) {
    Initialise();
    Buy("gems");
    store().PurchaseSucceeds(BillingServiceTestsStore::Pending, "p1");
    // The second answer says Succeeded, yet it neither sends another outcome event nor changes the
    // result. A held purchase is released by a confirmation or by its wait, not by a repeated
    // store answer.
    store().PurchaseSucceeds(BillingServiceTestsStore::Succeeded, "p1");
    loop.Step(2.0);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"outcome p1 gems Pending", Answer("gems", kPending), "timeout p1 gems 2 2"}));
}

// The store and the hold-back may answer after the container dropped the service.
TEST_F(BillingServiceTest, AnswersThatComeAfterTheServiceWentReachTheirCallers) {
    Initialise();
    Buy("gems");
    store().PurchaseSucceeds(BillingServiceTestsStore::Pending, "p1");
    // Without this the service would answer Init at once, as it does when already initialised, and
    // no store callback would be left open for the time after the reset.
    store().initialized = false;  // a new store after a session reset
    store().AddProduct("overridden")->items = {{BillingService::USD_REFERENCE_PRICE_KEY, 2500000}};
    // Empty until the callback runs, so a missing answer differs from an answer of false.
    std::optional<bool> initialised;
    service->Init([&](bool ok, const std::string&) { initialised = ok; });
    // Drops the fixture's reference while a purchase is held and an Init is open. Callbacks that
    // relied on the service object itself would now reach freed memory, so they must hold what
    // they need.
    service.reset();

    store().InitSucceeds();
    EXPECT_EQ(initialised, true);
    // The catalogue is still worked through after the service is gone, as this price warning
    // shows.
    EXPECT_EQ(journal.Count("warning overridden old product"), 1u);
    loop.Step(2.0);
    // The held purchase also runs to its normal end, with the buyer's answer and the timeout
    // event.
    EXPECT_EQ(journal.Count(Answer("gems", kPending)), 1u);
    EXPECT_EQ(journal.Count("timeout p1 gems"), 1u);
}

TEST_F(BillingServiceTest, AConfirmationWithoutIdsMatchesByProductName) {
    Initialise();
    Buy("gems");
    // The store gives no purchase id for the failed purchase, so the confirmation can be matched
    // by the product name alone. A failed purchase can still become a success this way.
    store().PurchaseFails(BillingServiceTestsStore::Failed, std::nullopt);
    store().ConfirmPending("gems", std::nullopt);
    EXPECT_EQ(journal.Count(Answer("gems", kSuccess)), 1u);
    // The two spaces are intended: the purchase id between them is empty.
    EXPECT_EQ(journal.Count("pending success  gems"), 1u);
    // Goes past the 2 seconds for which a failed purchase is held, to show that the released one
    // is not answered again.
    loop.Step(3.0);
    EXPECT_EQ(journal.Count("answer"), 1u);
    EXPECT_EQ(journal.Count("timeout"), 0u);
}

TEST_F(BillingServiceTest, TheHoldBackReadsTheTuningAtEachPurchase) {
    Initialise();
    // Set after the service was initialised, so a value read once at the start would miss it.
    gameData->tweak->SecondsToWaitForSuccessfulCallbackOnPendingPurchase = 0.0f;
    Buy("gems");
    store().PurchaseSucceeds(BillingServiceTestsStore::Pending, "p1");
    // No loop step is needed: a wait of 0 answers within the store's callback.
    EXPECT_EQ(journal.Count(Answer("gems", kPending)), 1u) << "0 answers at once";

    gameData->tweak->SecondsToWaitForSuccessfulCallbackOnPendingPurchase = 0.25f;
    Buy("gems");
    store().PurchaseSucceeds(BillingServiceTestsStore::Pending, "p2");
    // At 0.2 of 0.25 seconds the count is still 1, the answer of the first purchase. The next 0.05
    // completes the wait and makes it 2.
    loop.Step(0.2);
    EXPECT_EQ(journal.Count("answer"), 1u);
    loop.Step(0.05);
    EXPECT_EQ(journal.Count("answer"), 2u);
}

TEST_F(BillingServiceTest, PurchasesTheStoreCannotTakeFailAtOnce) {
    // Bought before the service is initialised, so the refusal comes before any look at the
    // catalogue. The buyer is still answered, after the error is logged.
    Buy("gems");
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{
                  "error [CorvanePaymentService] Trying to purchase productgems. Payment service is not initialized.",
                  Answer("gems", kFailed)}));
    Initialise();
    Buy("unknown");
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{
                  "error [VantorBillingService] Trying to purchase unknown but it does not exist in the catalog",
                  Answer("unknown", kFailed)}));
    // Neither refused purchase was passed on to the store.
    EXPECT_EQ(store().purchaseCalls, 0);

    // The properties given with a purchase must arrive at the store, where the fake keeps the last
    // set it received.
    service->PurchaseProduct(
        "gems", [](PurchaseStatus) {}, T::Payment::PurchaseProperties{{"offer", "o1"}});
    ASSERT_TRUE(store().lastProperties);
    EXPECT_EQ(store().lastProperties->at("offer"), "o1");
}

TEST_F(BillingServiceTest, VouchersAreTheConsumablesOfProductsWithoutDisplayGroup) {
    std::optional<std::string> error;
    // Before initialisation the error callback is used and the success callback must stay silent,
    // rather than receive an empty list.
    service->FetchUnconsumedVouchers([](const auto&) { FAIL(); }, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "Billing service not initialized");

    // Added ahead of Initialise, so the catalogue knows the product's group by the time the
    // consumables are sorted.
    store().AddProduct("shown")->properties = {{BillingService::PRODUCT_GROUP_KEY, "Shop"}};
    Initialise();
    store().AddConsumable("pack", "r2");
    store().AddConsumable("gems", "r1");
    store().AddConsumable("shown", "r3");
    store().AddConsumable("gems", "r4")->operationName = "";  // the binding's empty name
    std::vector<T::Payment::Voucher> vouchers;
    service->FetchUnconsumedVouchers([&](const auto& v) { vouchers = v; }, [](const std::string&) { FAIL(); });
    // Four consumables leave two: r3 belongs to a product with a display group and r4 has an empty
    // operation name. r2 comes before r1 because the order of the store is kept.
    ASSERT_EQ(vouchers.size(), 2u);
    EXPECT_EQ(vouchers[0].VoucherId, "r2");
    EXPECT_EQ(vouchers[0].ProductId, "pack");
    EXPECT_EQ(vouchers[1].VoucherId, "r1");
    EXPECT_EQ(vouchers[1].Source, T::Payment::VoucherSourceType::Purchase);
}

TEST_F(BillingServiceTest, ConsumingAVoucherReportsItsOutcome) {
    // Asks to consume one voucher of "gems" and notes which callback answered. The number that
    // ends a "consumed" line is the source in the receipt pair.
    auto consume = [this](const std::string& id) {
        service->ConsumeVoucher(
            T::Payment::Voucher{.VoucherId = id, .ProductId = "gems", .Source = T::Payment::VoucherSourceType::Reward},
            [this](const T::Payment::ProductReceiptPair& pair) {
                journal.Add("consumed " + pair.ProductId + " " + pair.ReceiptId + " " +
                            std::to_string(static_cast<int>(pair.Source)));
            },
            [this](const std::string& message) { journal.Add("failed " + message); });
    };
    // Not initialised yet: the error is logged and the failure callback runs, so the caller is not
    // left waiting.
    consume("r1");
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{
                  "error [VantorBillingService] Trying to consume voucher. Billing service is not initialized.",
                  "failed Payment service not initialized"}));

    Initialise();
    auto consumable = store().AddConsumable("gems", "r1");
    // An empty operation name keeps a consumable out of the voucher list, as the test above shows,
    // but does not stop it from being consumed by its voucher id.
    consumable->operationName = "";  // the event names the field
    consume("r1");
    store().ConsumeSucceeds();
    // The consume event, with status 0 for success, goes out before the caller is told.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"consume r1 gems 0", "consumed gems r1 1"}));
    journal.entries.clear();

    consume("r1");
    // The event now carries status 1. The caller gets the store's bare message, while the log line
    // after it adds the error name.
    store().ConsumeFails("busy");
    store().ConsumeSucceeds();  // a second answer is not heard
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"consume r1 gems 1", "failed busy",
                                        "warning [VantorBillingService] Failed to consume item: ErrorOperationFailed "
                                        "busy"}));
    journal.entries.clear();

    // An unknown voucher id fails within the service, so the store's count stays at the 2 requests
    // made for r1.
    consume("r9");
    EXPECT_EQ(store().consumeCalls, 2) << "the store is not asked to consume nothing";
    EXPECT_EQ(journal.Count("failed [VantorBillingService] No consumable for voucher r9"), 1u);
    EXPECT_EQ(journal.Count("failed"), 1u);
}

TEST_F(BillingServiceTest, TheNewerCatalogueSeparatesPurchasedFromDonatedItems) {
    // This product has no display group. Its consumable r2 therefore appears neither among the
    // purchased nor among the donated items below, though the product itself is in the catalogue.
    store().AddProduct("old");
    store().AddProduct("bought")->properties = {{BillingService::PRODUCT_GROUP_KEY, "Shop"}};
    store().AddProduct("gift")->properties = {{BillingService::PRODUCT_GROUP_KEY, "Shop"}};
    Initialise();
    store().AddConsumable("bought", "r1");
    store().AddConsumable("old", "r2");
    auto gift = store().AddConsumable("gift", "r3");
    // A consumable without a store id counts as donated. It is what separates "gift" from
    // "bought", as both products are in the same group.
    gift->details.storeId.reset();
    gift->details.usdPrice.PriceAmountMicros = 2000000;
    gift->details.price.CurrencyCode = "USD";

    // Three products from this test and the two that Initialise adds make 5.
    EXPECT_EQ(service->GetBillingProducts().size(), 5u);
    auto purchased = service->GetAllUnconsumedPurchasedProducts();
    ASSERT_EQ(purchased.size(), 1u);
    EXPECT_EQ(purchased[0].ProductName, "bought");
    auto donated = service->GetAllUnconsumedDonatedProducts();
    ASSERT_EQ(donated.size(), 1u);
    EXPECT_EQ(donated[0].ProductName, "gift");

    // The task stays open until the store answers, so the store's success has to come before the
    // result is read.
    Runtime::Task<std::optional<T::BillingSystem::ConsumeResult>> consumed = service->ConsumeProduct("gift");
    store().ConsumeSucceeds();
    ASSERT_TRUE(consumed.IsCompleted());
    ASSERT_TRUE(consumed.Result().has_value());
    EXPECT_EQ(consumed.Result()->Source, T::BillingSystem::ConsumableSource::Donation);
    // The 2000000 micros set above come back as 2.0, and the currency code is taken from the same
    // consumable.
    EXPECT_FLOAT_EQ(consumed.Result()->UsdReferencePrice, 2.0f);
    EXPECT_EQ(consumed.Result()->PurchaseId, "r3");
    EXPECT_EQ(consumed.Result()->CurrencyCode, "USD");

    // With nothing to consume the task is already complete and holds an empty value. The caller
    // sees no exception, and the log keeps the error.
    Runtime::Task<std::optional<T::BillingSystem::ConsumeResult>> missing = service->ConsumeProduct("none");
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_FALSE(missing.Result().has_value());
    EXPECT_EQ(journal.Count("error Trying to consume a null product!"), 1u);

    // This form of PurchaseProduct returns a task instead of taking a callback. A certain success
    // completes it without a step of the loop.
    Runtime::Task<PurchaseStatus> bought = service->PurchaseProduct(std::string("old"));
    store().PurchaseSucceeds(BillingServiceTestsStore::Succeeded, "p1");
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_EQ(bought.Result(), PurchaseStatus::Success);
}

}  // namespace
