/*
 * Builds the presenters behind two popups, the spending confirmation and the gem breakdown. Both
 * Create methods go through one helper, which checks the popup stack, reads the wallet the player
 * holds at that moment and makes the view last, so a missing service is found before a view
 * exists. The constructors accept whatever they are given, and the checks run again at each
 * Create.
 */
#include "store/billing/PaymentServiceActFactories.h"

#include <string>

#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/compliance/ports/UIPorts.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

namespace {

// The player's wallet of the moment and a new view of the popup on the stack.
template <class TView>
std::pair<std::shared_ptr<Player::IWallet>, std::shared_ptr<TView>> WalletAndView(
    ::Brask::Tezra::UI::Ports::IPopupStack* popupStack, Player::IPlayerTransactions* player, const std::string& popup) {
    if (popupStack == nullptr)
        throw Runtime::InvalidOperationException("The " + popup + " needs a popup stack; none is registered.");
    // A missing player and a player without a wallet end in the same error.
    std::shared_ptr<Player::IWallet> wallet = player != nullptr ? player->GetWallet() : nullptr;
    if (!wallet) throw Runtime::InvalidOperationException("The " + popup + " needs the player's wallet.");
    auto view = popupStack->CreateAndInit<TView>();
    // Past this check both parts of the pair are non-null, so the Create methods pass them on
    // without testing them.
    if (!view) throw Runtime::InvalidOperationException("The " + popup + "'s view could not be created.");
    return {std::move(wallet), std::move(view)};
}

}  // namespace

ConfirmationPresenterFactory::ConfirmationPresenterFactory(
    std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> popupStack,
    std::shared_ptr<Player::IPlayerTransactions> player)
    : m_popupStack(std::move(popupStack)), m_player(std::move(player)) {}

std::shared_ptr<Spending::ConfirmationPresenter> ConfirmationPresenterFactory::Create() {
    auto [wallet, view] =
        WalletAndView<Spending::ConfirmationView>(m_popupStack.get(), m_player.get(), "spending confirmation");
    return std::make_shared<Spending::ConfirmationPresenter>(std::move(view), std::move(wallet));
}

PsaGemInfoPresenterFactory::PsaGemInfoPresenterFactory(
    std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> popupStack,
    std::shared_ptr<Player::IPlayerTransactions> player, std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_popupStack(std::move(popupStack)), m_player(std::move(player)), m_locale(std::move(locale)) {}

std::shared_ptr<PsaGemInfoPresenter> PsaGemInfoPresenterFactory::Create() {
    // Checked before the helper runs, because a throw after it would leave a created view without
    // a presenter.
    if (!m_locale) throw Runtime::InvalidOperationException("The gem breakdown needs the locale.");
    auto [wallet, view] = WalletAndView<PsaGemInfoView>(m_popupStack.get(), m_player.get(), "gem breakdown");
    // The view and wallet are moved out of the local pair; the locale is copied, since the factory
    // needs it for the next Create.
    return std::make_shared<PsaGemInfoPresenter>(std::move(view), std::move(wallet), m_locale);
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
