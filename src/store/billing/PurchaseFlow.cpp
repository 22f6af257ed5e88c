/*
 * Takes a purchase from the buy button to its outcome. A button press either opens a confirmation
 * popup or goes straight to BuyNow, which records the product as pending and starts a coroutine
 * that checks the connection and asks the payment controller to buy. Success and failure come back
 * through the controller's events, not the return value, and are matched against the pending list
 * by product id. The coroutines and the event handlers share one status field. Init has to run
 * before a button purchase, and the flow must be owned by a shared_ptr, since its coroutines take
 * a strong reference to it.
 */
#include "store/billing/PurchaseFlow.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/shop/IGUIShopItem.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Payment {

namespace Purchasing = Compliance::PaymentServicesAct::UI::Purchasing;
using Configuration::TEZRAIAPType;

PurchaseFlow::PurchaseFlow(Services services,
                           std::shared_ptr<Purchasing::ConfirmationStrategiesFactory> confirmationStrategiesFactory)
    : m_services(std::move(services)), m_confirmationStrategiesFactory(std::move(confirmationStrategiesFactory)) {
    // The checks read m_services because the parameter has already been moved from. FeatureChecker
    // is left out, as null is a valid value for it.
    if (!m_services.PaymentController) throw Runtime::ArgumentNullException("paymentController");
    if (!m_services.PaymentEvents) throw Runtime::ArgumentNullException("paymentEvents");
    if (!m_services.Screens) throw Runtime::ArgumentNullException("screens");
    if (!m_services.InternetChecker) throw Runtime::ArgumentNullException("internetChecker");
    if (!m_services.Coordinator) throw Runtime::ArgumentNullException("coordinator");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
    if (!m_confirmationStrategiesFactory) throw Runtime::ArgumentNullException("confirmationStrategiesFactory");
}

PurchaseFlow::~PurchaseFlow() = default;

void PurchaseFlow::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                        std::shared_ptr<IGUIPurchaseConfirmation> purchaseConfirmation) {
    if (!layer) throw Runtime::ArgumentNullException("layer");
    m_layer = std::move(layer);
    m_purchaseConfirmation = std::move(purchaseConfirmation);
    // Both handlers capture a raw this, so the connections are kept in members and end with
    // Dispose.
    m_succeeded = m_services.PaymentEvents->PurchaseSucceeded().Subscribe(
        [this](const std::shared_ptr<Store::PaymentProduct>& product) { OnSucceeded(product); });
    m_failed = m_services.PaymentEvents->PurchaseFailed().Subscribe(
        [this](const std::shared_ptr<Store::PaymentProduct>& product) { OnFailed(product); });
}

void PurchaseFlow::Dispose() {
    m_succeeded.reset();
    m_failed.reset();
}

std::shared_ptr<UI::UIOperation> PurchaseFlow::BuyShopItem(const Shop::IGUIShopItem& item) {
    // Made before the branch so that the confirmation paths can return it while their popup is
    // still open; it finishes later, from a popup handler or at the end of the purchase.
    auto operation = std::make_shared<UI::AsyncOperation>();
    std::shared_ptr<Store::PaymentProduct> product = item.Product();
    if (!product) throw Runtime::ArgumentNullException("item.Product");
    // With consent in use, a Bundle goes to the act's confirmation and a SeasonPass to its own
    // popup. Types not listed, and every type when the checker is null or says no, fall through to
    // BuyNow.
    if (m_services.FeatureChecker && m_services.FeatureChecker->UsePsaConsent()) {
        switch (product->Type) {
            case TEZRAIAPType::SeasonPass:
                ShowSeasonPassConfirmation(product, operation);
                return operation;
            case TEZRAIAPType::Bundle:
            case TEZRAIAPType::GemsPurchase:
            case TEZRAIAPType::Subscription:
                ShowActConfirmation(item.ItemId(), product, operation);
                return operation;
            default:
                break;
        }
    }
    return BuyNow(item.ItemId(), product, operation, std::nullopt);
}

std::shared_ptr<UI::UIOperation> PurchaseFlow::BuyShopItem(
    const Shop::IGUIShopItem& item, std::shared_ptr<UI::AsyncOperation> operation,
    std::optional<Store::PurchaseProperties> purchaseProperties) {
    std::shared_ptr<Store::PaymentProduct> product = item.Product();
    if (!product) throw Runtime::ArgumentNullException("item.Product");
    // This overload does not look at the feature checker, so no confirmation is shown here.
    return BuyNow(item.ItemId(), std::move(product), std::move(operation), std::move(purchaseProperties));
}

std::shared_ptr<UI::UIOperation> PurchaseFlow::BuyNow(std::string itemId,
                                                      std::shared_ptr<Store::PaymentProduct> product,
                                                      std::shared_ptr<UI::AsyncOperation> operation,
                                                      std::optional<Store::PurchaseProperties> purchaseProperties) {
    // Checked before anything is recorded, so a call that comes too early leaves no tracked
    // operation and no pending entry.
    if (!m_layer) throw Runtime::InvalidOperationException("The purchase flow is used before Init");
    if (!operation) operation = std::make_shared<UI::AsyncOperation>();
    m_services.Coordinator->TrackOperation(*m_layer, operation);
    // The entry must exist before the purchase runs, because OnSucceeded and OnFailed ignore
    // products they do not find in the list.
    m_pendingPurchases.push_back(product);
    if (OnPurchaseStarted) OnPurchaseStarted(product);
    Runtime::Forget(RunTracked(std::move(itemId), std::move(purchaseProperties), operation));
    return operation;
}

// The operation finishes however the steps end, so that the owner's layer takes input again.
Runtime::Task<void> PurchaseFlow::RunTracked(std::string itemId,
                                             std::optional<Store::PurchaseProperties> purchaseProperties,
                                             std::shared_ptr<UI::AsyncOperation> operation) {
    // Holds the flow alive across the awaits, even if its owner lets go of it meanwhile.
    auto self = shared_from_this();
    try {
        co_await BuyShopItemImplAsync(std::move(itemId), std::move(purchaseProperties));
    } catch (...) {
        // Nobody awaits this task, so the error ends here in the log and the operation is still
        // marked finished below.
        LogError(std::current_exception());
    }
    operation->MarkAsFinished();
}

Runtime::Task<PurchaseStatus> PurchaseFlow::BuyShopItem(std::string itemId,
                                                        std::optional<Configuration::ProductDisplayGroup> displayGroup,
                                                        std::shared_ptr<UI::AsyncOperation> operation) {
    auto self = shared_from_this();
    std::shared_ptr<Store::PaymentProduct> product = m_services.PaymentController->GetProduct(itemId, displayGroup);
    if (!operation) operation = std::make_shared<UI::AsyncOperation>();
    // An unknown product is still asked of the store, which answers its failure; it has no
    // pending entry, since no notice can name it.
    if (product) {
        m_pendingPurchases.push_back(product);
        if (OnPurchaseStarted) OnPurchaseStarted(product);
    }
    // The error is held back so that the operation finishes first; only then is it logged and
    // thrown on to the caller.
    std::exception_ptr error;
    try {
        co_await BuyShopItemImplAsync(itemId, Store::PurchaseProperties{});
    } catch (...) {
        error = std::current_exception();
    }
    operation->MarkAsFinished();
    if (error) {
        LogError(error);
        std::rethrow_exception(error);
    }
    co_return m_purchaseStatus;
}

Runtime::Task<void> PurchaseFlow::BuyShopItemImplAsync(std::string itemId,
                                                       std::optional<Store::PurchaseProperties> purchaseProperties) {
    auto self = shared_from_this();
    // Failed is the starting value, so a purchase that stops early, offline or without a
    // connection, reads as failed without any notice. It also clears the result of the purchase
    // before.
    m_purchaseStatus = PurchaseStatus::Failed;
    const bool blocked = co_await m_services.Screens->TryBlockOffline();
    // Leaves before the connecting popup is shown, so there is nothing to close.
    if (blocked) co_return;
    m_services.Screens->ShowConnectingPopup();
    std::exception_ptr error;
    try {
        co_await PurchaseSteps(std::move(itemId), std::move(purchaseProperties));
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the error is carried out of it
        // and rethrown after the popup has closed.
        error = std::current_exception();
    }
    // Closed on every path once shown, also after an error of the steps.
    co_await m_services.Screens->CloseConnectingPopup();
    if (error) std::rethrow_exception(error);
}

Runtime::Task<void> PurchaseFlow::PurchaseSteps(std::string itemId,
                                                std::optional<Store::PurchaseProperties> purchaseProperties) {
    auto self = shared_from_this();
    // Purchases always need the internet here: no connecting popup of its own (ours shows), no
    // skipped session restore, no closing the retry prompt in offline mode.
    const bool reachable = co_await m_services.InternetChecker->IsInternetReachableWithRetryPrompt(false, false, false);
    // A plain return, not an error: the caller still closes the connecting popup and the status
    // stays Failed.
    if (!reachable) co_return;
    m_services.EventManager->Send(GUIShopInitiatedPurchase{itemId});
    // Success and failure arrive as the controller's notices before the purchase completes.
    const PurchaseStatus status =
        co_await m_services.PaymentController->PurchaseProductAsync(itemId, std::move(purchaseProperties));
    // Only Pending is written here. If a success notice came during the await, m_purchaseStatus is
    // already Success and must not be overwritten. A pending product keeps its entry in
    // m_pendingPurchases, so a later success or failure notice still finds it and reaches the
    // owner.
    if (status == PurchaseStatus::Pending) {
        if (OnPurchasePending) OnPurchasePending(itemId);
        m_purchaseStatus = PurchaseStatus::Pending;
    }
}

void PurchaseFlow::ShowActConfirmation(std::string itemId, std::shared_ptr<Store::PaymentProduct> product,
                                       std::shared_ptr<UI::AsyncOperation> operation) {
    // The strategy is made first, so a product type without a matching factory throws before any
    // popup is created.
    std::shared_ptr<Purchasing::IConfirmationStrategy> strategy =
        m_confirmationStrategiesFactory->Create(Compliance::PaymentServicesAct::ShopContent{*product});
    std::shared_ptr<Purchasing::ConfirmationPresenter> presenter = m_services.Screens->CreateConfirmation();
    if (!presenter) throw Runtime::InvalidOperationException("The purchase confirmation could not be created");
    // Weak, so that an open popup does not keep the flow alive.
    std::weak_ptr<PurchaseFlow> weak = weak_from_this();
    // The presenter lives until it raises one of its two notices.
    auto keep = std::make_shared<std::shared_ptr<Purchasing::ConfirmationPresenter>>(presenter);
    presenter->Purchase = [weak, keep, itemId, product, operation] {
        auto released = std::move(*keep);
        // The same operation that the button's caller received is passed on, so BuyNow tracks it
        // and RunTracked finishes it.
        if (auto self = weak.lock()) self->BuyNow(itemId, product, operation, std::nullopt);
    };
    // Nothing was bought or recorded as pending yet, so cancelling only finishes the operation;
    // none of the owner's callbacks run.
    presenter->PurchaseClose = [keep, operation] {
        auto released = std::move(*keep);
        operation->MarkAsFinished();
    };
    Runtime::Forget(presenter->InitializeAsync(std::move(strategy)));
}

// The season pass popup does not go through BuyNow: no pending entry is made here, and success
// reaches the owner directly from the first handler.
void PurchaseFlow::ShowSeasonPassConfirmation(std::shared_ptr<Store::PaymentProduct> product,
                                              std::shared_ptr<UI::AsyncOperation> operation) {
    std::shared_ptr<IPassPurchasePresenter> presenter = m_services.Screens->CreatePassPurchase(SEASON_PASS_ENTRY_POINT);
    if (!presenter) throw Runtime::InvalidOperationException("The season pass purchase popup could not be created");
    std::weak_ptr<PurchaseFlow> weak = weak_from_this();
    // The presenter lives until its popup has closed, which it does after a purchase too.
    auto keep = std::make_shared<std::shared_ptr<IPassPurchasePresenter>>(presenter);
    // The first handler leaves the box alone because the popup has still to close; the second
    // releases the presenter. After a purchase both run, so the operation is marked finished
    // twice.
    presenter->SetHandlers(
        [weak, product, operation] {
            if (auto self = weak.lock(); self && self->OnPurchaseSuccess) self->OnPurchaseSuccess(product);
            operation->MarkAsFinished();
        },
        [keep, operation] {
            auto released = std::move(*keep);
            operation->MarkAsFinished();
        });
    Runtime::Forget(presenter->InitializeAsync());
}

std::vector<std::shared_ptr<Store::PaymentProduct>>::iterator PurchaseFlow::FindPending(
    const std::shared_ptr<Store::PaymentProduct>& product) {
    if (!product) return m_pendingPurchases.end();
    // Compared by id and not by pointer, so a notice may carry another object for the same
    // product. If the same id is pending twice, each notice takes out one entry, the earliest
    // first.
    return std::find_if(m_pendingPurchases.begin(), m_pendingPurchases.end(),
                        [&](const std::shared_ptr<Store::PaymentProduct>& pending) {
                            return pending && pending->Id() == product->Id();
                        });
}

void PurchaseFlow::OnSucceeded(const std::shared_ptr<Store::PaymentProduct>& product) {
    auto pending = FindPending(product);
    // Products that this flow did not start, or has already settled, are ignored.
    if (pending == m_pendingPurchases.end()) return;
    m_services.EventManager->Send(GUIShoppingScreenEventArgs{true, true});
    // Erased before the callback, since an owner that starts another purchase there grows the
    // vector and invalidates the iterator.
    m_pendingPurchases.erase(pending);
    if (OnPurchaseSuccess) OnPurchaseSuccess(product);
    // Set after the callback, so Status() read inside OnPurchaseSuccess still gives the earlier
    // value.
    m_purchaseStatus = PurchaseStatus::Success;
}

void PurchaseFlow::OnFailed(const std::shared_ptr<Store::PaymentProduct>& product) {
    auto pending = FindPending(product);
    if (pending == m_pendingPurchases.end()) return;
    // The confirmation is optional; without one the failure is still settled and passed to
    // OnPurchaseFail.
    if (m_purchaseConfirmation) m_purchaseConfirmation->SendFailedConfirmation();
    m_pendingPurchases.erase(pending);
    if (OnPurchaseFail) OnPurchaseFail(product);
    m_purchaseStatus = PurchaseStatus::Failed;
}

void PurchaseFlow::LogError(std::exception_ptr error) const { m_services.Logger->LogException(error); }

}  // namespace Brask::Tezra::Payment
