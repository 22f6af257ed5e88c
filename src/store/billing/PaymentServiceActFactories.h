#pragma once
// The presenter factories of the Payment Services Act's popups: each
// presenter gets a new view made on the popup stack and the player's wallet of
// the moment (the document's wallet is replaced when a cloud copy is taken);
// the spending confirmation's, and the gem breakdown's, which also formats
// with the locale.
//
// Threads: main thread only.

#include <memory>
#include <tuple>

#include "backend/compliance/PaymentServicesAct.h"

namespace Brask::Tezra::UI::Ports {
class IPopupStack;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

class ConfirmationPresenterFactory final : public IConfirmationPresenterFactory {
public:
    // Null services are allowed: Create then raises InvalidOperationException.
    ConfirmationPresenterFactory(std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> popupStack,
                                 std::shared_ptr<Player::IPlayerTransactions> player);

    std::shared_ptr<Spending::ConfirmationPresenter> Create() override;

private:
    std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> m_popupStack;
    std::shared_ptr<Player::IPlayerTransactions> m_player;
};

class PsaGemInfoPresenterFactory final : public IPsaGemInfoPresenterFactory {
public:
    // Null services are allowed: Create then raises InvalidOperationException.
    PsaGemInfoPresenterFactory(std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> popupStack,
                               std::shared_ptr<Player::IPlayerTransactions> player,
                               std::shared_ptr<Frameworks::Localization::ILocale> locale);

    std::shared_ptr<PsaGemInfoPresenter> Create() override;

private:
    std::shared_ptr<::Brask::Tezra::UI::Ports::IPopupStack> m_popupStack;
    std::shared_ptr<Player::IPlayerTransactions> m_player;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
