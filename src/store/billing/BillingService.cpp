/*
 * Offers a store's catalog, purchases and consumables to the game on top of a billing adapter that
 * is asked for anew on each use. Init must succeed before purchases and voucher calls are let
 * through. A purchase answer may be held for a tuned number of seconds, so that a late success
 * from the store can replace a pending or failed one. The service, the purchase callbacks and the
 * running waits share one State object, which holds the list of held purchases. Callers' callbacks
 * are wrapped in Once, which lets several code paths race to answer.
 */
#include "store/billing/BillingService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "store/billing/IDelayedPurchaseBillingConsumer.h"
#include "store/billing/PurchaseOutcomeEvents.h"

namespace Brask::Tezra::BillingSystem {

namespace {

using Payment::PurchaseStatus;

constexpr const char* kTag = "[VantorBillingService] ";

// A missing info, product or name gives an empty string, so the events and log lines built from it
// need no null checks of their own.
std::string NameOf(const std::shared_ptr<IPurchaseInfoAdapter>& info) {
    if (!info) return std::string();
    std::shared_ptr<IProductAdapter> product = info->Product();
    return product ? product->GetVirtualProductName().value_or(std::string()) : std::string();
}

std::string PurchaseIdOf(const std::shared_ptr<IPurchaseInfoAdapter>& info) {
    return info ? info->PurchaseId().value_or(std::string()) : std::string();
}

// The pointer must hold an exception, as rethrowing a null one is undefined; the callers here pass
// std::current_exception() from inside a catch block. Anything that is neither exception type
// becomes "unknown error".
std::string Text(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& e) {
        return std::string(e.Message());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// A callback that runs at most once; later calls are dropped.
template <class... Args>
class Once {
public:
    // The callback sits behind a shared pointer, so copies of a Once captured by different lambdas
    // share one answer: when one copy has run, the others are spent too.
    explicit Once(std::function<void(Args...)> callback)
        : m_state(std::make_shared<std::optional<std::function<void(Args...)>>>(std::move(callback))) {}
    // Turns true just before the callback runs, not after it returns. An empty callback also
    // counts as answered after the first call.
    bool Answered() const { return !m_state->has_value(); }
    void operator()(Args... args) const {
        if (!m_state->has_value()) return;
        // The callback is moved out and the slot emptied before the call, so a callback that leads
        // back into the same Once finds it spent and does not run twice.
        std::function<void(Args...)> callback = std::move(**m_state);
        m_state->reset();
        if (callback) callback(std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<std::optional<std::function<void(Args...)>>> m_state;
};

// Gives the default values of the configuration type when the game data has none. The static
// object is built on first use and lives until the program ends, so the reference stays valid.
const Configuration::TweakDataConfiguration& BuiltInTuning() {
    static const Configuration::TweakDataConfiguration tuning;
    return tuning;
}

}  // namespace

// One purchase whose answer is being held back.
struct HeldPurchase {
    // May be empty when the store gave no id; a late success is then matched by product name.
    std::string PurchaseId;
    std::string ProductName;
    Once<PurchaseStatus> OnDone;
    // The answer given if the wait runs out; a late success replaces it with Success.
    PurchaseStatus Outcome;
};

// Kept apart from the service and held by shared pointer, so that purchase callbacks and waits can
// still use it after the service object is destroyed. Nothing in it is locked, so the service and
// the store callbacks are expected to run on one thread.
struct BillingService::State {
    std::shared_ptr<IVantorBillingProvider> CloudService;
    std::shared_ptr<Player::IGameDataProvider> GameDataProvider;
    std::shared_ptr<DelayedPurchaseConsumer> Consumer;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Commons::Logging::IDebugLogger> DebugLogger;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> OfflineModeChecker;

    // While true, IsInitialized answers false whatever the adapter says, which keeps purchases out
    // until Init has reported back.
    bool IsInitializing = false;
    // Replaced as a whole when initialization succeeds, and empty until then.
    std::vector<Payment::InAppPurchaseProduct::Product> Products;
    // In the order the purchases were held.
    std::vector<std::shared_ptr<HeldPurchase>> Held;

    // The adapter of the moment, or null (logged) when the hub cannot make one.
    std::shared_ptr<IVantorBilling> Billing() {
        try {
            // A null result and an exception both end up as null for the caller, so callers have a
            // single failure case to test. Each failed call writes an error to the log.
            std::shared_ptr<IVantorBilling> billing = CloudService->GetOrCreateBillingService();
            if (!billing) DebugLogger->LogError(std::string(kTag) + "The backend hub made no billing adapter.");
            return billing;
        } catch (...) {
            DebugLogger->LogError(std::string(kTag) + "No billing adapter: " + Text(std::current_exception()));
            return nullptr;
        }
    }

    // The caller passes in keep and must hold it as long as it uses the returned reference, since
    // it may be what keeps the configuration alive. If the game data is missing or raises, the
    // built-in values are used and keep is null.
    const Configuration::TweakDataConfiguration& Tuning(std::shared_ptr<Configuration::TweakDataConfiguration>& keep) {
        try {
            keep = GameDataProvider->TweakData();
        } catch (...) {
            keep = nullptr;
        }
        return keep ? *keep : BuiltInTuning();
    }

    // The wait depends on the store's status, not on the answer meant for the caller. Statuses
    // without a tuned value give 0, which means answer at once.
    float SecondsToWait(StorePurchaseStatus status) {
        std::shared_ptr<Configuration::TweakDataConfiguration> keep;
        const Configuration::TweakDataConfiguration& tuning = Tuning(keep);
        switch (status) {
            case StorePurchaseStatus::Failed:
                return tuning.SecondsToWaitForSuccessfulCallbackOnFailedPurchase;
            case StorePurchaseStatus::Pending:
                return tuning.SecondsToWaitForSuccessfulCallbackOnPendingPurchase;
            case StorePurchaseStatus::Waiting:
                return tuning.SecondsToWaitForSuccessfulCallbackOnWaitingPurchase;
            default:
                return 0.0f;
        }
    }

    // Logs and swallows whatever the call raises, so that the steps after it still run. The text
    // in what becomes the start of the log line.
    void RunGuarded(const char* what, const std::function<void()>& call) {
        try {
            call();
        } catch (...) {
            DebugLogger->LogError(std::string(kTag) + what + " raised: " + Text(std::current_exception()));
        }
    }
};

namespace {

Runtime::Task<> WaitBeforeReturningPurchaseStatusAsync(std::shared_ptr<BillingService::State> state,
                                                       std::shared_ptr<HeldPurchase> held, float secondsToWait);

}  // namespace

BillingService::BillingService(std::shared_ptr<IVantorBillingProvider> cloudService,
                               std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                               std::shared_ptr<DelayedPurchaseConsumer> delayedPurchaseConsumer,
                               std::shared_ptr<GameStates::IEventManager> eventManager,
                               std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                               std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker)
    : m_state(std::make_shared<State>()) {
    // The other methods use these six without checking them, so a null one is refused here, by
    // name, before the service can be used.
    if (!cloudService) throw Runtime::ArgumentNullException("cloudService");
    if (!gameDataProvider) throw Runtime::ArgumentNullException("gameDataProvider");
    if (!delayedPurchaseConsumer) throw Runtime::ArgumentNullException("delayedPurchaseConsumer");
    if (!eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!debugLogger) throw Runtime::ArgumentNullException("debugLogger");
    if (!offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
    m_state->CloudService = std::move(cloudService);
    m_state->GameDataProvider = std::move(gameDataProvider);
    m_state->Consumer = std::move(delayedPurchaseConsumer);
    m_state->EventManager = std::move(eventManager);
    m_state->DebugLogger = std::move(debugLogger);
    m_state->OfflineModeChecker = std::move(offlineModeChecker);
}

// Destroying the service does not cancel held purchases: a running wait has its own reference to
// State and still answers its caller.
BillingService::~BillingService() = default;

bool BillingService::IsInitializing() const { return m_state->IsInitializing; }

// Asks for the adapter each time, so a call can create one, and can log an error when none is
// available.
bool BillingService::IsInitialized() const {
    if (m_state->IsInitializing) return false;
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    return billing && billing->IsInitialized();
}

// The reference points into State, and its contents change when Init succeeds again; copy the list
// to keep it. It holds only products that IsOldProduct accepts, unlike GetBillingProducts, which
// returns the whole catalog.
const std::vector<Payment::InAppPurchaseProduct::Product>& BillingService::Products() const {
    return m_state->Products;
}

// A missing store id and an empty one both mean Donation; any other text means Purchase.
ConsumableSource BillingService::GetConsumableSource(const std::optional<std::string>& storeId) {
    return storeId && !storeId->empty() ? ConsumableSource::Purchase : ConsumableSource::Donation;
}

// Old means that the product's properties lack BILLING_PRODUCT_KEY; the value stored under the key
// does not matter.
bool BillingService::IsOldProduct(const IProductAdapter& product) {
    return !product.GetProperties().contains(BILLING_PRODUCT_KEY);
}

// A product without a price is still returned, with an empty price text and 0 micros.
BillingProduct BillingService::ToBillingProductInfo(const IProductAdapter& product) {
    std::shared_ptr<ICatalogPriceAdapter> price = product.GetPrice();
    return BillingProduct(product.GetVirtualProductName().value_or(std::string()),
                          price ? price->LocalizedPrice().value_or(std::string()) : std::string(),
                          price ? price->PriceAmountMicros() : 0, product.GetProperties(), product.GetItems());
}

Payment::InAppPurchaseProduct::Product BillingService::ToProductInfo(const IProductAdapter& product) const {
    const std::string name = product.GetVirtualProductName().value_or(std::string());
    float micros = static_cast<float>(product.UsdDefaultPriceAmountMicros());
    const ItemMap items = product.GetItems();
    // An entry in the product's items wins over the catalog's USD default. With a default of
    // 5990000 and an entry of 4990000, a warning is logged and 4990000 is used.
    if (auto found = items.find(USD_REFERENCE_PRICE_KEY); found != items.end()) {
        const float itemMicros = static_cast<float>(found->second);
        // Both sides are floats, which hold whole numbers exactly only up to 16777216. An entry of
        // 20000001 against a default of 20000000 compares equal and logs nothing.
        if (itemMicros != micros) {
            m_state->DebugLogger->LogWarning(
                Runtime::Format("{0} old product {1} does not match vantorProduct.UsdDefaultPriceAmountMicros falling "
                                "back to {2} value {3} {4}",
                                name, USD_REFERENCE_PRICE_KEY, USD_REFERENCE_PRICE_KEY, found->second,
                                product.UsdDefaultPriceAmountMicros()),
                {});
            micros = itemMicros;
        }
    }
    std::shared_ptr<ICatalogPriceAdapter> price = product.GetPrice();
    return Payment::InAppPurchaseProduct::Product{
        .ProductId = name,
        .ReferencePrice = micros * MICRO_PRICE_TO_REGULAR_PRICE,
        .Price = price ? price->LocalizedPrice().value_or(std::string()) : std::string(),
        .CurrencyCode = price ? price->CurrencyCode().value_or(std::string()) : std::string(),
    };
}

float BillingService::GetSecondsToWaitForPendingCallback(StorePurchaseStatus status) const {
    return m_state->SecondsToWait(status);
}

// The checks run in order: already initialized answers true at once, then offline mode and a
// missing adapter answer false with a reason. Only after these is the adapter's own initialization
// started, and its result arrives through the callbacks below.
void BillingService::Init(InitCallback onDone) {
    Once<bool, const std::string&> done(std::move(onDone));
    if (IsInitialized()) {
        done(true, std::string());
        return;
    }
    if (m_state->OfflineModeChecker->IsOfflineMode()) {
        done(false, "Offline");
        return;
    }
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    if (!billing) {
        done(false, "Billing service unavailable");
        return;
    }
    // Set before Initialize is called, because the adapter may answer during that call. Setting it
    // afterwards would overwrite the reset done by the callbacks and leave the service
    // initializing for good.
    m_state->IsInitializing = true;
    std::shared_ptr<State> state = m_state;
    auto onSuccess = [state, done, this_ = this]() {
        std::shared_ptr<IVantorBilling> current = state->Billing();
        std::vector<Payment::InAppPurchaseProduct::Product> products;
        if (current) {
            for (const std::shared_ptr<IProductAdapter>& product : current->GetProducts()) {
                if (product && IsOldProduct(*product)) products.push_back(this_->ToProductInfo(*product));
            }
        }
        state->Products = std::move(products);
        // Cleared only once the caller has heard of the success, also when its callback raises.
        struct Clear {
            State& s;
            ~Clear() { s.IsInitializing = false; }
        } clear{*state};
        // The flag is still set here, so a caller that starts a purchase from inside this callback
        // finds the service not initialized and gets Failed.
        done(true, std::string());
    };
    // The caller gets the code name and the message joined by a space; an absent message leaves
    // just the name and the space. As with success, the flag falls after the callback, even if
    // that raises.
    auto onError = [state, done](BillingErrorCode code, const std::optional<std::string>& message) {
        const std::string codeName = ToString(code);
        const std::string text = message.value_or(std::string());
        state->DebugLogger->LogWarning(
            Runtime::Format("[VantorBillingService] Initialization failed with error: {0} {1}", codeName, text), {});
        struct Clear {
            State& s;
            ~Clear() { s.IsInitializing = false; }
        } clear{*state};
        done(false, Runtime::Format("{0} {1}", codeName, text));
    };
    // Handles a purchase the store confirms later. It may belong to a purchase still held here or
    // to one whose wait has already ended, and both cases must reach the consumer.
    auto onPendingPurchaseSuccess = [state](std::shared_ptr<IPurchaseInfoAdapter> info) {
        const std::string name = NameOf(info);
        const std::string purchaseId = PurchaseIdOf(info);
        state->DebugLogger->Log(Runtime::Format(
            "[VantorBillingService] Pending purchase received for product {0} and status {1}, purchase id {2}", name,
            info ? ToString(info->Status()) : std::string("None"), purchaseId));
        // When both sides have an id, only the ids count: a held "A1" does not match an incoming
        // "A2" even for the same product. If either id is empty, the product names are compared
        // instead. The longest held match is taken.
        auto matches = [&](const std::shared_ptr<HeldPurchase>& held) {
            if (!held->PurchaseId.empty() && !purchaseId.empty()) return held->PurchaseId == purchaseId;
            return held->ProductName == name;
        };
        auto found = std::find_if(state->Held.begin(), state->Held.end(), matches);
        if (found != state->Held.end()) {
            // The entry is copied out and erased before anyone is told. The callback may start
            // another purchase that adds to Held, which would invalidate the iterator, and the
            // erased entry tells the running wait that there is nothing left to answer.
            std::shared_ptr<HeldPurchase> held = *found;
            state->Held.erase(found);
            state->EventManager->Send(Billing::PendingPurchaseSuccessEventArgs{purchaseId, name});
            // Guarded so that a raising callback cannot keep the consumer below from hearing of
            // the success.
            state->RunGuarded("A purchase callback", [&] { held->OnDone(PurchaseStatus::Success); });
        }
        // Runs whether or not a held purchase matched, so a success that arrives after the wait
        // ended is not lost.
        state->Consumer->PurchaseSucceeded(name);
    };
    try {
        billing->Initialize(std::move(onSuccess), std::move(onError), std::move(onPendingPurchaseSuccess));
    } catch (...) {
        const std::string error = Text(std::current_exception());
        m_state->DebugLogger->LogError(std::string(kTag) + "Initialization raised: " + error);
        // Cleared by hand since the callbacks may not have run. If one of them did answer before
        // the exception, the call below is dropped by Once.
        m_state->IsInitializing = false;
        done(false, error);
    }
}

namespace {

// Takes its arguments by value, because the coroutine goes on after the function that started it
// has returned and must own what it uses.
Runtime::Task<> WaitBeforeReturningPurchaseStatusAsync(std::shared_ptr<BillingService::State> state,
                                                       std::shared_ptr<HeldPurchase> held, float secondsToWait) {
    // Seconds become whole milliseconds, with the rest cut off: 1.5 waits 1500 ms and 0.0004 waits
    // 0 ms.
    co_await Runtime::Delay(static_cast<int32_t>(secondsToWait * 1000.0f));
    // Looks for this very object rather than an equal id or name. If it is gone, a late success
    // has already answered the caller, and neither the callback nor the timeout event may follow.
    auto found = std::find(state->Held.begin(), state->Held.end(), held);
    if (found == state->Held.end()) co_return;
    state->Held.erase(found);
    // Guarded so that the timeout event is sent even if the callback raises.
    state->RunGuarded("A purchase callback", [&] { held->OnDone(held->Outcome); });
    state->EventManager->Send(
        Billing::PendingPurchaseTimeoutEventArgs{held->PurchaseId, held->ProductName, secondsToWait, held->Outcome});
}

// Reports the store's status as an event at once, then either answers the caller or holds the
// answer. For example, a Pending purchase with a tuned 30 seconds answers Success if the late
// confirmation comes within them, and Pending if not.
void HandlePurchaseOutcome(const std::shared_ptr<BillingService::State>& state, PurchaseStatus outcome,
                           Once<PurchaseStatus> onDone, const std::shared_ptr<IPurchaseInfoAdapter>& info) {
    // Without purchase info the status is None, which has no wait, so a failure that carries no
    // info is answered immediately even if failed purchases have a tuned wait.
    const StorePurchaseStatus status = info ? info->Status() : StorePurchaseStatus::None;
    const std::string purchaseId = PurchaseIdOf(info);
    const std::string name = NameOf(info);
    state->EventManager->Send(Billing::PurchaseOutcomeEventArgs{purchaseId, name, status});
    const float seconds = state->SecondsToWait(status);
    // Also covers a tuned value of zero or less, which switches the holding off for that status.
    if (seconds <= 0.0f) {
        onDone(outcome);
        return;
    }
    auto held = std::make_shared<HeldPurchase>(HeldPurchase{purchaseId, name, std::move(onDone), outcome});
    // Must be in the list before the wait starts, since the wait answers only for entries it can
    // still find there.
    state->Held.push_back(held);
    Runtime::Forget(WaitBeforeReturningPurchaseStatusAsync(state, std::move(held), seconds));
}

}  // namespace

// Each refusal, whether for a service not initialized, an unknown product or a raising adapter, is
// reported to the callback as Failed and to the log, not thrown.
void BillingService::PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                                     std::optional<Payment::PurchaseProperties> purchaseProperties) {
    Once<PurchaseStatus> done(std::move(onDone));
    if (!IsInitialized()) {
        m_state->DebugLogger->LogError("[CorvanePaymentService] Trying to purchase product" + id +
                                       ". Payment service is not initialized.");
        done(PurchaseStatus::Failed);
        return;
    }
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    std::shared_ptr<IProductAdapter> product;
    if (billing) {
        for (const std::shared_ptr<IProductAdapter>& candidate : billing->GetProducts()) {
            // The name is optional, and an absent one equals no string, so a nameless product is
            // not chosen even when id is empty.
            if (candidate && candidate->GetVirtualProductName() == id) {
                product = candidate;
                break;
            }
        }
    }
    if (!product) {
        m_state->DebugLogger->LogError(std::string(kTag) + "Trying to purchase " + id +
                                       " but it does not exist in the catalog");
        done(PurchaseStatus::Failed);
        return;
    }
    StringMap properties;
    if (purchaseProperties) properties.insert(purchaseProperties->begin(), purchaseProperties->end());
    std::shared_ptr<State> state = m_state;
    auto onSuccess = [state, done](std::shared_ptr<IPurchaseInfoAdapter> info) {
        // Once the caller has been answered, a further store callback is ignored here, before it
        // can send another outcome event.
        if (done.Answered()) return;
        // Only the Pending status makes the answer Pending. A Waiting purchase gets its own wait
        // but answers Success at the end of it.
        const bool pending = info && info->Status() == StorePurchaseStatus::Pending;
        HandlePurchaseOutcome(state, pending ? PurchaseStatus::Pending : PurchaseStatus::Success, done, info);
    };
    auto onError = [state, done](BillingErrorCode, std::shared_ptr<IPurchaseInfoAdapter> info) {
        if (done.Answered()) return;
        HandlePurchaseOutcome(state, PurchaseStatus::Failed, done, info);
    };
    try {
        billing->Purchase(product, properties, std::move(onSuccess), std::move(onError));
    } catch (...) {
        m_state->DebugLogger->LogError(std::string(kTag) + "Purchase of " + id +
                                       " raised: " + Text(std::current_exception()));
        // Has no effect if the adapter already led to an answer before raising.
        done(PurchaseStatus::Failed);
    }
}

// Works in two steps: it collects the names of catalog products without PRODUCT_GROUP_KEY, then
// makes a voucher for each consumable with one of those names. Two consumables of one product thus
// give two vouchers. Exactly the products left out here are the ones UnconsumedProducts looks at.
void BillingService::FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback onError) {
    if (!IsInitialized()) {
        m_state->DebugLogger->LogError(std::string(kTag) +
                                       "Trying to fetch unconsumed vouchers. Payment service is not initialized.");
        if (onError) onError("Billing service not initialized");
        return;
    }
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    std::vector<Payment::Voucher> vouchers;
    if (billing) {
        std::vector<std::string> names;
        for (const std::shared_ptr<IProductAdapter>& product : billing->GetProducts()) {
            if (product && !product->GetProperties().contains(PRODUCT_GROUP_KEY)) {
                names.push_back(product->GetVirtualProductName().value_or(std::string()));
            }
        }
        for (const std::shared_ptr<IConsumableAdapter>& consumable : billing->GetConsumables()) {
            if (!consumable) continue;
            const std::string name = consumable->GetVirtualProductName();
            if (std::find(names.begin(), names.end(), name) == names.end()) continue;
            std::shared_ptr<IPurchaseDetailsAdapter> details = consumable->GetPurchaseDetails();
            // A consumable without purchase details or id still gives a voucher, but with an empty
            // VoucherId.
            vouchers.push_back(
                Payment::Voucher{.VoucherId = details ? details->PurchaseId().value_or(std::string()) : std::string(),
                                 .ProductId = name,
                                 .Source = Payment::VoucherSourceType::Purchase});
        }
    }
    if (onSuccess) onSuccess(vouchers);
}

// Finds the consumable by the voucher's id, not its product, so that the right one is used up when
// several share a product.
void BillingService::ConsumeVoucher(const Payment::Voucher& voucher, ConsumedCallback onSuccess,
                                    ErrorCallback onError) {
    Once<const std::string&> failed(std::move(onError));
    Once<const Payment::ProductReceiptPair&> consumed(std::move(onSuccess));
    if (!IsInitialized()) {
        m_state->DebugLogger->LogError(std::string(kTag) +
                                       "Trying to consume voucher. Billing service is not initialized.");
        failed("Payment service not initialized");
        return;
    }
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    std::shared_ptr<IConsumableAdapter> consumable;
    if (billing) {
        for (const std::shared_ptr<IConsumableAdapter>& candidate : billing->GetConsumables()) {
            if (!candidate) continue;
            std::shared_ptr<IPurchaseDetailsAdapter> details = candidate->GetPurchaseDetails();
            // An absent purchase id equals no string, so a consumable without one is not matched,
            // not even by an empty VoucherId.
            if (details && details->PurchaseId() == voucher.VoucherId) {
                consumable = candidate;
                break;
            }
        }
    }
    if (!consumable) {
        const std::string message = std::string(kTag) + "No consumable for voucher " + voucher.VoucherId;
        m_state->DebugLogger->LogWarning(message, {});
        failed(message);
        return;
    }
    std::shared_ptr<State> state = m_state;
    const std::string productName = consumable->VirtualProductName().value_or(std::string());
    // The voucher is captured by value, since the caller's reference may be gone by the time the
    // adapter answers.
    auto onConsumed = [state, voucher, productName, consumed, failed](const std::string&) {
        // Success and failure are two separate Once objects that know nothing of each other.
        // Checking both lets only the first answer through, along with its event.
        if (consumed.Answered() || failed.Answered()) return;
        state->EventManager->Send(
            Billing::ConsumeOutcomeEventArgs{voucher.VoucherId, productName, PurchaseStatus::Success});
        consumed(Payment::ProductReceiptPair(voucher.ProductId, voucher.VoucherId, voucher.Source));
    };
    auto onFailed = [state, voucher, productName, consumed, failed](BillingErrorCode code,
                                                                    const std::optional<std::string>& message) {
        if (consumed.Answered() || failed.Answered()) return;
        const std::string text = message.value_or(std::string());
        state->EventManager->Send(
            Billing::ConsumeOutcomeEventArgs{voucher.VoucherId, productName, PurchaseStatus::Failed});
        failed(text);
        state->DebugLogger->LogWarning(std::string(kTag) + "Failed to consume item: " + ToString(code) + " " + text,
                                       {});
    };
    try {
        billing->Consume(consumable, std::move(onConsumed), std::move(onFailed));
    } catch (...) {
        const std::string error = Text(std::current_exception());
        m_state->DebugLogger->LogError(std::string(kTag) + "Consume of voucher " + voucher.VoucherId +
                                       " raised: " + error);
        // Checks consumed by hand, because failed would only drop a second failure, not a failure
        // that follows a success.
        if (!consumed.Answered()) failed(error);
    }
}

// Does not require Init to have finished; without an adapter the list is empty.
std::vector<BillingProduct> BillingService::GetBillingProducts() {
    std::vector<BillingProduct> products;
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    if (!billing) return products;
    for (const std::shared_ptr<IProductAdapter>& product : billing->GetProducts()) {
        if (!product) continue;
        m_state->DebugLogger->Log("Got virtual product -> " + product->GetVirtualProductName().value_or(std::string()));
        products.push_back(ToBillingProductInfo(*product));
    }
    return products;
}

// Collects the names of consumables from the wanted source, then picks the grouped catalog
// products with those names. The result follows catalog order and lists a product once however
// many consumables it has: three of one kind give one entry. A product with both a purchased and a
// donated consumable appears in both lists.
std::vector<BillingProduct> BillingService::UnconsumedProducts(bool purchased) {
    std::vector<BillingProduct> products;
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    if (!billing) return products;
    std::vector<std::string> names;
    for (const std::shared_ptr<IConsumableAdapter>& consumable : billing->GetConsumables()) {
        if (!consumable) continue;
        std::shared_ptr<IPurchaseDetailsAdapter> details = consumable->GetPurchaseDetails();
        // Missing purchase details count as no store id, and so as a donation.
        const bool fromStore =
            GetConsumableSource(details ? details->StoreId() : std::nullopt) == ConsumableSource::Purchase;
        if (fromStore == purchased) names.push_back(consumable->GetVirtualProductName());
    }
    for (const std::shared_ptr<IProductAdapter>& product : billing->GetProducts()) {
        if (!product || !product->GetProperties().contains(PRODUCT_GROUP_KEY)) continue;
        const std::string name = product->GetVirtualProductName().value_or(std::string());
        if (std::find(names.begin(), names.end(), name) != names.end())
            products.push_back(ToBillingProductInfo(*product));
    }
    return products;
}

std::vector<BillingProduct> BillingService::GetAllUnconsumedPurchasedProducts() { return UnconsumedProducts(true); }

std::vector<BillingProduct> BillingService::GetAllUnconsumedDonatedProducts() { return UnconsumedProducts(false); }

// Turns the callback form into a task. The same checks and waits apply, so the task may finish
// only after a held answer is released, and a refused purchase gives Failed instead of an
// exception.
Runtime::Task<Payment::PurchaseStatus> BillingService::PurchaseProduct(std::string virtualProductName) {
    Runtime::TaskCompletionSource<PurchaseStatus> completion;
    PurchaseProduct(
        virtualProductName, [completion](PurchaseStatus status) mutable { completion.TrySetResult(status); },
        Payment::PurchaseProperties{});
    return completion.Task();
}

// Uses up the first consumable with this name. A missing consumable, a refusal by the adapter and
// an exception from it all give nullopt.
Runtime::Task<std::optional<ConsumeResult>> BillingService::ConsumeProduct(std::string virtualProductName) {
    Runtime::TaskCompletionSource<std::optional<ConsumeResult>> completion;
    std::shared_ptr<IVantorBilling> billing = m_state->Billing();
    std::shared_ptr<IConsumableAdapter> consumable;
    if (billing) {
        for (const std::shared_ptr<IConsumableAdapter>& candidate : billing->GetConsumables()) {
            if (candidate && candidate->GetVirtualProductName() == virtualProductName) {
                consumable = candidate;
                break;
            }
        }
    }
    if (!consumable) {
        m_state->DebugLogger->LogError("Trying to consume a null product!");
        completion.TrySetResult(std::nullopt);
        return completion.Task();
    }
    std::shared_ptr<State> state = m_state;
    // Keeps the consumable itself, because its purchase details are read only after the adapter
    // has confirmed the consumption.
    auto onConsumed = [state, consumable, virtualProductName, completion](const std::string&) mutable {
        state->DebugLogger->Log(std::string(kTag) + "Consumed product " + virtualProductName);
        std::shared_ptr<IPurchaseDetailsAdapter> details = consumable->GetPurchaseDetails();
        if (!details) {
            // With no purchase details there was no known payment, so the result is a donation
            // with a price of 0.
            completion.TrySetResult(ConsumeResult(0.0f, ConsumableSource::Donation, std::nullopt, std::nullopt));
            return;
        }
        // The amount is taken from the USD price while the currency code comes from Price(), so
        // the code does not tell the currency of the amount.
        completion.TrySetResult(ConsumeResult(
            static_cast<float>(details->UsdPrice().PriceAmountMicros) * MICRO_PRICE_TO_REGULAR_PRICE,
            GetConsumableSource(details->StoreId()), details->PurchaseId(), details->Price().CurrencyCode));
    };
    auto onFailed = [state, completion](BillingErrorCode code, const std::optional<std::string>& message) mutable {
        completion.TrySetResult(std::nullopt);
        state->DebugLogger->LogWarning(
            std::string(kTag) + "Failed to consume item: " + ToString(code) + " " + message.value_or(std::string()),
            {});
    };
    try {
        billing->Consume(consumable, std::move(onConsumed), std::move(onFailed));
    } catch (...) {
        m_state->DebugLogger->LogError(std::string(kTag) + "Consume of " + virtualProductName +
                                       " raised: " + Text(std::current_exception()));
        completion.TrySetResult(std::nullopt);
    }
    return completion.Task();
}

}  // namespace Brask::Tezra::BillingSystem
