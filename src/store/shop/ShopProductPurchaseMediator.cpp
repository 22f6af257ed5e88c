/*
 * Runs one purchase as a coroutine that reports through two events, and adapts the UI's popup
 * stack to the popup the purchase needs. ProcessPurchase puts the popup up, awaits the adapter,
 * takes the popup down and raises Success or Failure on the shared m_outcome. The popup adapter
 * holds at most one popup, so the extra Hide on the failure path does nothing when the popup is
 * already gone.
 */
#include "store/shop/ShopProductPurchaseMediator.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "store/shop/IShopPurchaseAdapter.h"

namespace Brask::Tezra::Shop {

struct ConnectingPopupPresenterAdapter::Shown {
    std::shared_ptr<UI::IConnectingPopup> Popup;
};

ConnectingPopupPresenterAdapter::ConnectingPopupPresenterAdapter(std::shared_ptr<UI::IConnectingPopupStack> popups)
    : m_popups(std::move(popups)) {}

ConnectingPopupPresenterAdapter::~ConnectingPopupPresenterAdapter() = default;

void ConnectingPopupPresenterAdapter::Show() {
    // Shows are not counted: a repeated one keeps the popup already up, and a single Hide closes
    // it.
    if (!m_popups || m_shown) return;
    auto popup = m_popups->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{});
    if (popup) m_shown = std::make_unique<Shown>(Shown{std::move(popup)});
}

void ConnectingPopupPresenterAdapter::Hide() {
    if (!m_shown) return;
    // Emptied before the popup closes, so a further Hide finds nothing and a new Show can open a
    // fresh popup.
    std::unique_ptr<Shown> shown = std::move(m_shown);
    (void)shown->Popup->BackAfterTween();
}

ShopProductPurchaseMediator::ShopProductPurchaseMediator(std::shared_ptr<IShopPurchaseAdapter> purchaseAdapter,
                                                         std::shared_ptr<IShopConnectingPopup> connectingPopup)
    : m_purchaseAdapter(std::move(purchaseAdapter)), m_connectingPopup(std::move(connectingPopup)) {
    if (!m_purchaseAdapter) throw Runtime::ArgumentNullException("purchaseAdapter");
    if (!m_connectingPopup) throw Runtime::ArgumentNullException("connectingPopup");
}

Runtime::Task<void> ShopProductPurchaseMediator::ProcessPurchase(ShopItem shopItem) {
    // Local copies keep these three alive across the await; no member is read after them.
    auto adapter = m_purchaseAdapter;
    auto popup = m_connectingPopup;
    auto outcome = m_outcome;
    popup->Show();
    bool faulted = false;
    try {
        Runtime::Task<IShopPurchaseAdapter::TryPurchaseResult> purchase = adapter->TryPurchaseItemAsync(shopItem);
        IShopPurchaseAdapter::TryPurchaseResult result = co_await purchase;
        popup->Hide();
        // The flag alone is not enough: (true, no answer) and (true, an answer with an error) both
        // go to Failure.
        if (result.first && result.second && result.second->Error == ShopPurchaseError::None) {
            outcome->Success.Raise(shopItem);
        } else {
            outcome->Failure.Raise(result.second.value_or(ShopPurchaseResponse{}));
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        faulted = true;
    }
    if (!faulted) co_return;
    // Whatever threw, the popup goes and the shop hears of exactly one failure.
    popup->Hide();
    ShopPurchaseResponse unknown;
    unknown.Error = ShopPurchaseError::Unknown;
    outcome->Failure.Raise(unknown);
}

// Empties the events inside the shared m_outcome and keeps the object itself, because a running
// purchase holds that same object; a new m_outcome would leave the purchase its old subscribers.
void ShopProductPurchaseMediator::TearDown() {
    // A purchase still running raises the emptied events, so nobody hears of it.
    m_outcome->Success = Runtime::Event<ShopItem>{};
    m_outcome->Failure = Runtime::Event<ShopPurchaseResponse>{};
}

}  // namespace Brask::Tezra::Shop
