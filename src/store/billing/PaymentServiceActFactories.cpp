#include "store/billing/PaymentServiceActFactories.h"

#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/compliance/ports/UIPorts.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

ConfirmationPresenterFactory::ConfirmationPresenterFactory(
    std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> popupStack,
    std::shared_ptr<Player::IPlayerTransactions> player)
    : m_popupStack(std::move(popupStack)), m_player(std::move(player)) {}

std::shared_ptr<Spending::ConfirmationPresenter> ConfirmationPresenterFactory::Create() {
    if (!m_popupStack)
        throw Runtime::InvalidOperationException("The spending confirmation needs a popup stack; none is registered.");
    std::shared_ptr<Player::IWallet> wallet = m_player ? m_player->GetWallet() : nullptr;
    if (!wallet) throw Runtime::InvalidOperationException("The spending confirmation needs the player's wallet.");
    auto view = m_popupStack->CreateAndInit<Spending::ConfirmationView>();
    if (!view) throw Runtime::InvalidOperationException("The spending confirmation's view could not be created.");
    return std::make_shared<Spending::ConfirmationPresenter>(std::move(view), std::move(wallet));
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
