/*
 * Consumes outstanding vouchers by two routes, both offering CanProcess and
 * ProcessOutstandingVoucher. ServerProductController accepts products found in its cache and
 * consumes them through the product service; the cache must be filled by FetchProducts or
 * UpdateProducts before it accepts one. ServerConsumedVoucherProcessor accepts the premium pass
 * product alone and consumes it through the season pass. Both report by callback, and on success
 * both send an event before calling back. The product cache also answers the store listing and
 * food reward questions without a request.
 */
#include "store/billing/ServerProducts.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "store/billing/IVantorBilling.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"

namespace Brask::Tezra::Payment {

using GameServer::Common::Models::Rewards::RewardType;

ServerProductController::ServerProductController(std::shared_ptr<Online::IProductService> productService,
                                                 std::shared_ptr<GameStates::IEventManager> eventManager,
                                                 std::shared_ptr<TweakDataSection> tweakDataProvider)
    : m_productService(std::move(productService)),
      m_eventManager(std::move(eventManager)),
      m_tweakDataProvider(std::move(tweakDataProvider)) {
    if (!m_productService) throw Runtime::ArgumentNullException("productService");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_tweakDataProvider) throw Runtime::ArgumentNullException("tweakDataProvider");
}

ServerProductController::~ServerProductController() = default;

// Read from the configuration for each request rather than stored, so a request uses the value
// current at that time.
std::string ServerProductController::IapConfig() const {
    return m_tweakDataProvider->GetConfiguration().HatchlingIapConfig;
}

// Once the cache holds products, they come back in a completed task and no request is made. A
// failed or empty answer leaves the cache empty, so the next call asks the service again. Calls
// made before the first answer each send a request; UpdateProducts keeps their answers from
// doubling entries.
Online::RestTask<std::vector<InAppProduct>> ServerProductController::FetchProducts(IapSource source) {
    if (!m_products.empty()) {
        Online::HttpResponse<std::vector<InAppProduct>> cached;
        cached.Response = m_products;
        return BraskTask<Online::HttpResponse<std::vector<InAppProduct>>>::FromResult(std::move(cached));
    }
    auto task = m_productService->FetchProducts(source, IapConfig());
    std::weak_ptr<bool> alive = m_alive;
    task->ContinueWith([this, alive](const Online::RestTask<std::vector<InAppProduct>>& answered) {
        // The answer may arrive after this controller is gone, so the token is tested before
        // anything reached through this.
        if (alive.expired() || !answered->Result().IsSuccessful()) return;
        UpdateProducts(answered->Result().Response);
    });
    return task;
}

// The first entry for a store product id wins, and later ones do not refresh it. Each product is
// checked against the growing cache, which also covers repeats within one answer: with A cached,
// an incoming A, B, B adds a single B.
void ServerProductController::UpdateProducts(std::vector<InAppProduct> products) {
    for (InAppProduct& product : products) {
        if (Cached(product.StoreProductId.value_or(""))) continue;
        m_products.push_back(std::move(product));
    }
}

void ServerProductController::ConsumeProduct(const std::string& voucherId, std::function<void()> onSuccess,
                                             std::function<void()> onFail) {
    // The continuation holds the event manager itself and not this, so a consumption answered
    // after the controller is destroyed still sends its event and runs its callback. Either
    // callback may be empty.
    std::shared_ptr<GameStates::IEventManager> events = m_eventManager;
    m_productService->ConsumeProduct(voucherId, IapConfig())
        ->ContinueWith([events, onSuccess = std::move(onSuccess),
                        onFail = std::move(onFail)](const Online::RestTask<ConsumeProductResponse>& answered) {
            if (!answered->Result().IsSuccessful()) {
                if (onFail) onFail();
                return;
            }
            // Sent before onSuccess, so listeners have heard of the consumption by the time the
            // caller goes on.
            events->Send(OnConsumedBackendProductEventArgs(answered->Result().Response));
            if (onSuccess) onSuccess();
        });
}

// Looks only at the cache, so the result is empty until products have been fetched.
std::vector<InAppProduct> ServerProductController::GetStoreProducts(IapSource source) const {
    std::vector<InAppProduct> found;
    for (const InAppProduct& product : m_products)
        if (product.IapSource == source) found.push_back(product);
    return found;
}

bool ServerProductController::CanProcess(const Voucher& voucher) { return Cached(voucher.ProductId) != nullptr; }

void ServerProductController::ProcessOutstandingVoucher(const Voucher& voucher, std::function<void()> onSuccess,
                                                        std::function<void()> onError) {
    ConsumeProduct(voucher.VoucherId, std::move(onSuccess), std::move(onError));
}

// An unknown product or one without rewards gives 0, the same as a product that has rewards but no
// food.
int32_t ServerProductController::GetFoodAmount(const std::string& productId) {
    const InAppProduct* product = Cached(productId);
    if (!product || !product->Rewards) return 0;
    // Summed in 64 bits and then clamped, so large totals do not wrap: two rewards of
    // 2,000,000,000 add up to 4,000,000,000 and return 2,147,483,647.
    int64_t food = 0;
    for (const auto& reward : *product->Rewards)
        if (reward.Type == RewardType::Food) food += reward.Quantity;
    return static_cast<int32_t>(std::clamp<int64_t>(food, INT32_MIN, INT32_MAX));
}

// Tests for the presence of a food reward, not its amount, so a food reward of quantity 0 still
// counts even though GetFoodAmount returns 0.
bool ServerProductController::IsFoodProduct(const std::string& productId) {
    const InAppProduct* product = Cached(productId);
    if (!product || !product->Rewards) return false;
    return std::any_of(product->Rewards->begin(), product->Rewards->end(),
                       [](const auto& reward) { return reward.Type == RewardType::Food; });
}

// The pointer leads into the cache and may dangle once UpdateProducts appends, so callers use it
// at once. A product without a store id is compared as an empty id.
const InAppProduct* ServerProductController::Cached(const std::string& storeProductId) const {
    for (const InAppProduct& product : m_products)
        if (product.StoreProductId.value_or("") == storeProductId) return &product;
    return nullptr;
}

ServerConsumedVoucherProcessor::ServerConsumedVoucherProcessor(
    std::shared_ptr<BillingSystem::IVantorBillingProvider> billing,
    std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> seasonPass,
    std::shared_ptr<GameStates::IEventManager> eventManager, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_billing(std::move(billing)),
      m_seasonPass(std::move(seasonPass)),
      m_eventManager(std::move(eventManager)),
      m_logger(std::move(logger)) {
    if (!m_billing) throw Runtime::ArgumentNullException("billing");
    if (!m_seasonPass) throw Runtime::ArgumentNullException("seasonPass");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

bool ServerConsumedVoucherProcessor::CanProcess(const Voucher& voucher) {
    return IsProductHandleByServer(voucher.ProductId);
}

bool ServerConsumedVoucherProcessor::IsProductHandleByServer(const std::string& productId) {
    const std::string passId = m_seasonPass->PremiumPassProductId();
    // The empty check keeps a voucher with no product id from matching when there is no premium
    // pass product.
    return !passId.empty() && productId == passId;
}

void ServerConsumedVoucherProcessor::ProcessOutstandingVoucher(const Voucher& voucher, std::function<void()> onSuccess,
                                                               std::function<void()> onError) {
    // Nobody awaits this task, so the outcome reaches the caller through the callbacks alone.
    Runtime::Forget(ConsumeVoucherAsync(voucher, std::move(onSuccess), std::move(onError)));
}

// Finds the store's consumable whose purchase id equals the voucher id and uses its virtual
// product name. Consumables that are null or have no purchase details are passed over.
std::string ServerConsumedVoucherProcessor::ProductNameOf(const Voucher& voucher) {
    // Without the store's consumable the analytics name the voucher's product.
    std::shared_ptr<BillingSystem::IVantorBilling> billing = m_billing->GetOrCreateBillingService();
    if (billing) {
        for (const auto& consumable : billing->GetConsumables()) {
            if (!consumable) continue;
            auto details = consumable->GetPurchaseDetails();
            if (details && details->PurchaseId() == voucher.VoucherId) return consumable->GetVirtualProductName();
        }
    }
    return voucher.ProductId;
}

// The voucher and callbacks are taken by value because the coroutine can outlive the caller's
// arguments. Every failure writes its reason into one string, and an empty string after the try
// block means success, which leaves a single place for reporting each outcome.
Runtime::Task<void> ServerConsumedVoucherProcessor::ConsumeVoucherAsync(Voucher voucher,
                                                                        std::function<void()> onSuccess,
                                                                        std::function<void()> onError) {
    // Looked up before the await, so the success and failure events carry the same name.
    const std::string productName = ProductNameOf(voucher);
    std::string failure;
    try {
        Runtime::Guid purchaseId;
        // The season pass takes a GUID, so a voucher id that does not parse ends here without a
        // request.
        if (!Runtime::Guid::TryParse(voucher.VoucherId, purchaseId)) {
            failure = "The voucher id " + voucher.VoucherId + " is no GUID.";
        } else if (std::optional<Runtime::Guid> seasonId = m_seasonPass->CurrentSeasonId(); !seasonId) {
            failure = "There is no current season.";
        } else {
            Store::SeasonPass::PremiumPurchaseConsumptionResult result =
                co_await m_seasonPass->ConsumePremiumPurchaseAsync(purchaseId, *seasonId);
            // Only a refusal counts as failure; any other outcome goes on to the success report.
            if (result.Outcome == Store::SeasonPass::PremiumPurchaseConsumption::Refused) {
                failure = "Failed to consume voucher " + voucher.VoucherId + " - " + result.Message;
            }
        }
    } catch (const std::exception& error) {
        // An exception is turned into the same kind of failure text as a refusal, so the caller
        // gets onError instead of a lost exception in a task nobody awaits.
        failure = "Failed to consume voucher " + voucher.VoucherId + " - " + error.what();
    }
    // Reporting stays outside the try block, so an exception from a listener or from onSuccess is
    // not mistaken for a failed consumption and followed by onError.
    if (!failure.empty()) {
        // The text is passed as an argument, not as the format, so braces in an error message are
        // not read as placeholders.
        m_logger->LogWarning("{0}", {failure});
        m_eventManager->Send(
            Billing::ConsumeOutcomeEventArgs{voucher.VoucherId, productName, Player::PurchaseStatus::Failed});
        if (onError) onError();
        co_return;
    }
    m_eventManager->Send(
        Billing::ConsumeOutcomeEventArgs{voucher.VoucherId, productName, Player::PurchaseStatus::Success});
    if (onSuccess) onSuccess();
}

}  // namespace Brask::Tezra::Payment
