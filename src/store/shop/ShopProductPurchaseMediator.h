#pragma once
// Between a shop's products and its purchase adapter: a product hands over the item it sells,
// the mediator shows the connecting popup, tries the purchase, hides the popup and reports the
// outcome to whoever listens (the shop presenter).
//
// Main thread only.

#include <memory>
#include <optional>

#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}

namespace Brask::Tezra::Shop {

class IShopPurchaseAdapter;

// Takes a product's purchase once the player confirmed it.
class IShopPurchaseProcessor {
public:
    virtual ~IShopPurchaseProcessor() = default;
    // Ends when the outcome was reported.
    virtual Runtime::Task<void> ProcessPurchase(ShopItem shopItem) = 0;
};

class IShopPurchaseStatusReporter {
public:
    virtual ~IShopPurchaseStatusReporter() = default;
    virtual Runtime::EventSource<ShopItem>& OnPurchaseSuccess() = 0;
    // The server's answer; a new empty one when the adapter gave none, with the error Unknown
    // when the purchase threw.
    virtual Runtime::EventSource<ShopPurchaseResponse>& OnPurchaseFailure() = 0;
    // Forgets every subscriber of both events.
    virtual void TearDown() = 0;
};

// The popup shown while a purchase talks to the server.
class IShopConnectingPopup {
public:
    virtual ~IShopConnectingPopup() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The connecting popup of the UI's popup stack; a missing stack shows nothing.
class ConnectingPopupPresenterAdapter final : public IShopConnectingPopup {
public:
    explicit ConnectingPopupPresenterAdapter(std::shared_ptr<UI::IConnectingPopupStack> popups);
    ~ConnectingPopupPresenterAdapter() override;
    void Show() override;
    void Hide() override;

private:
    struct Shown;
    std::shared_ptr<UI::IConnectingPopupStack> m_popups;
    std::unique_ptr<Shown> m_shown;
};

class ShopProductPurchaseMediator final : public IShopPurchaseProcessor, public IShopPurchaseStatusReporter {
public:
    // ArgumentNullException for a missing collaborator.
    ShopProductPurchaseMediator(std::shared_ptr<IShopPurchaseAdapter> purchaseAdapter,
                                std::shared_ptr<IShopConnectingPopup> connectingPopup);

    // The popup is hidden before either event is raised; success needs (true, an answer without
    // error). Whatever throws on the way (the adapter, a subscriber) ends in one failure with the
    // error Unknown after the popup was hidden again; the task itself ends normally.
    Runtime::Task<void> ProcessPurchase(ShopItem shopItem) override;
    Runtime::EventSource<ShopItem>& OnPurchaseSuccess() override { return m_outcome->Success; }
    Runtime::EventSource<ShopPurchaseResponse>& OnPurchaseFailure() override { return m_outcome->Failure; }
    // A purchase still running afterwards raises nothing to the earlier subscribers.
    void TearDown() override;

private:
    std::shared_ptr<IShopPurchaseAdapter> m_purchaseAdapter;
    std::shared_ptr<IShopConnectingPopup> m_connectingPopup;
    // Shared with a running purchase, which may outlive the mediator.
    struct Outcome {
        Runtime::Event<ShopItem> Success;
        Runtime::Event<ShopPurchaseResponse> Failure;
    };
    std::shared_ptr<Outcome> m_outcome = std::make_shared<Outcome>();
};

}  // namespace Brask::Tezra::Shop
