#pragma once
// The one road by which a screen buys a store product: the offline block, the connecting popup,
// the internet check, the act's confirmation (or the season pass's purchase popup) where the act
// applies, the payment controller's purchase, and the owner told through four callbacks that the
// purchase started, is pending, succeeded or failed. Owners make a flow with PurchaseFlowFactory,
// bind it with Init and release it with Dispose.
//
// A purchase started from a button is tracked on the owner's layer; its operation finishes on
// every path, also when a step throws (the error is logged), and the connecting popup is closed
// whenever it was shown. The by-id entry passes such an error on to its caller.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/store/PaymentController.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PurchaseConfirmation.h"
#include "store/ports/season_pass/PassPurchasePopup.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Platform {
class IInternetRetryPrompt;
}
namespace Brask::Tezra::Store {
class IPaymentControllerEvents;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct {
class PaymentServiceActFeatureChecker;
}
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
class AsyncOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Shop {
class IGUIShopItem;
}

namespace Brask::Tezra::Payment {

// Sent when a shop screen opens (true, false) or closes (false, false), and by a flow when a
// product it started was bought (true, true).
struct GUIShoppingScreenEventArgs {
    bool Enabled = false;
    bool BuyClick = false;
};

// Sent when a flow asks the payment controller to buy a product.
struct GUIShopInitiatedPurchase {
    std::string ProductId;
};

// Tells the player that a purchase failed (the shop's purchase confirmation).
class IGUIPurchaseConfirmation {
public:
    virtual ~IGUIPurchaseConfirmation() = default;
    virtual void SendFailedConfirmation() = 0;
};

using IPassPurchasePresenter = Store::SeasonPass::IPassPurchasePresenter;

// The screens a purchase passes through, on the UI core's full-screen popup stack.
class IPurchaseFlowScreens {
public:
    virtual ~IPurchaseFlowScreens() = default;
    // True: the game is offline and the purchase is blocked (the player has been told).
    virtual Runtime::Task<bool> TryBlockOffline() = 0;
    // Shows the connecting popup for the internet connection.
    virtual void ShowConnectingPopup() = 0;
    // Closes it with its animation; completes once it has closed (at once when none is shown).
    virtual Runtime::Task<void> CloseConnectingPopup() = 0;
    // The act's confirmation popup and its presenter, made on the stack.
    virtual std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationPresenter>
    CreateConfirmation() = 0;
    // The season pass's purchase popup for an entry point.
    virtual std::shared_ptr<IPassPurchasePresenter> CreatePassPurchase(const std::string& entryPoint) = 0;
};

// The flow's success callback: one handler set by assignment (the owner's), and any number of
// further listeners added with Add (bundle strips inside the owner's screen). A call runs the
// assigned handler first, then the listeners in the order they were added.
class PurchaseSuccessCallback {
public:
    using Handler = std::function<void(const std::shared_ptr<Store::PaymentProduct>&)>;

    PurchaseSuccessCallback& operator=(Handler handler) {
        m_handler = std::move(handler);
        return *this;
    }
    PurchaseSuccessCallback& operator=(std::nullptr_t) {
        m_handler = nullptr;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(m_handler) || m_listeners.HasSubscribers(); }
    void operator()(const std::shared_ptr<Store::PaymentProduct>& product) const {
        if (m_handler) m_handler(product);
        m_listeners.Raise(product);
    }
    // The listener hears every success until the connection is dropped.
    Runtime::Connection Add(Handler listener) { return m_listeners.Subscribe(std::move(listener)); }

private:
    Handler m_handler;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> m_listeners;
};

class IPurchaseFlow {
public:
    virtual ~IPurchaseFlow() = default;
    // `purchaseConfirmation` may be null.
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                      std::shared_ptr<IGUIPurchaseConfirmation> purchaseConfirmation) = 0;
    // Buys a product by id and completes with the outcome once the purchase has ended.
    virtual Runtime::Task<PurchaseStatus> BuyShopItem(std::string itemId,
                                                      std::optional<Configuration::ProductDisplayGroup> displayGroup,
                                                      std::shared_ptr<UI::AsyncOperation> operation) = 0;
};

class PurchaseFlow final : public IPurchaseFlow, public std::enable_shared_from_this<PurchaseFlow> {
public:
    static constexpr const char* SEASON_PASS_ENTRY_POINT = "season_pass_screen";

    struct Services {
        std::shared_ptr<Store::IPaymentController> PaymentController;
        std::shared_ptr<Store::IPaymentControllerEvents> PaymentEvents;
        // Null: the act never applies.
        std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> FeatureChecker;
        std::shared_ptr<IPurchaseFlowScreens> Screens;
        std::shared_ptr<Platform::IInternetRetryPrompt> InternetChecker;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // Every service but the feature checker is required (ArgumentNullException naming it).
    PurchaseFlow(Services services,
                 std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>
                     confirmationStrategiesFactory);
    ~PurchaseFlow() override;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<IGUIPurchaseConfirmation> purchaseConfirmation) override;
    // Unsubscribes from the payment controller's notices.
    void Dispose();

    // A card's buy button: the confirmation first where the act applies to the product's type.
    std::shared_ptr<UI::UIOperation> BuyShopItem(const Shop::IGUIShopItem& item);
    // Buys at once, tracked on the layer; `operation` may be null (a new one is made).
    std::shared_ptr<UI::UIOperation> BuyShopItem(const Shop::IGUIShopItem& item,
                                                 std::shared_ptr<UI::AsyncOperation> operation,
                                                 std::optional<Store::PurchaseProperties> purchaseProperties);
    // `operation` may be null; it is not tracked on the layer.
    Runtime::Task<PurchaseStatus> BuyShopItem(std::string itemId,
                                              std::optional<Configuration::ProductDisplayGroup> displayGroup,
                                              std::shared_ptr<UI::AsyncOperation> operation) override;

    PurchaseStatus Status() const noexcept { return m_purchaseStatus; }

    std::function<void(const std::string& itemId)> OnPurchasePending;
    std::function<void(const std::shared_ptr<Store::PaymentProduct>&)> OnPurchaseStarted;
    PurchaseSuccessCallback OnPurchaseSuccess;
    std::function<void(const std::shared_ptr<Store::PaymentProduct>&)> OnPurchaseFail;

private:
    std::shared_ptr<UI::UIOperation> BuyNow(std::string itemId, std::shared_ptr<Store::PaymentProduct> product,
                                            std::shared_ptr<UI::AsyncOperation> operation,
                                            std::optional<Store::PurchaseProperties> purchaseProperties);
    Runtime::Task<void> RunTracked(std::string itemId, std::optional<Store::PurchaseProperties> purchaseProperties,
                                   std::shared_ptr<UI::AsyncOperation> operation);
    Runtime::Task<void> BuyShopItemImplAsync(std::string itemId,
                                             std::optional<Store::PurchaseProperties> purchaseProperties);
    Runtime::Task<void> PurchaseSteps(std::string itemId, std::optional<Store::PurchaseProperties> purchaseProperties);
    void ShowActConfirmation(std::string itemId, std::shared_ptr<Store::PaymentProduct> product,
                             std::shared_ptr<UI::AsyncOperation> operation);
    void ShowSeasonPassConfirmation(std::shared_ptr<Store::PaymentProduct> product,
                                    std::shared_ptr<UI::AsyncOperation> operation);
    void OnSucceeded(const std::shared_ptr<Store::PaymentProduct>& product);
    void OnFailed(const std::shared_ptr<Store::PaymentProduct>& product);
    // The first pending entry of the product's id, or end.
    std::vector<std::shared_ptr<Store::PaymentProduct>>::iterator FindPending(
        const std::shared_ptr<Store::PaymentProduct>& product);
    void LogError(std::exception_ptr error) const;

    Services m_services;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationStrategiesFactory>
        m_confirmationStrategiesFactory;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<IGUIPurchaseConfirmation> m_purchaseConfirmation;
    std::vector<std::shared_ptr<Store::PaymentProduct>> m_pendingPurchases;
    PurchaseStatus m_purchaseStatus = PurchaseStatus::Failed;
    std::optional<Runtime::Connection> m_succeeded;
    std::optional<Runtime::Connection> m_failed;
};

// Builds a flow over the service locator's services, with the screens on the UI core's popup stack
// and the confirmations of gem packs, gem letters and bundles; owners call Init on it.
// InvalidOperationException naming the first service that is missing.
class PurchaseFlowFactory {
public:
    static std::shared_ptr<PurchaseFlow> Create();
};

}  // namespace Brask::Tezra::Payment
