#pragma once
// The spending confirmation before a gameplay event's cooldown is skipped for gems, and the
// spending-confirmation texts of the gameplay event and of the bracket tournament's retry. The
// confirmation is asked only where the spending consent applies and the player can pay the
// price; otherwise the payment step decides alone.
//
// Main thread only.

#include <memory>
#include <string>

#include "backend/compliance/StrategyFactory.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct {
class PaymentServiceActFeatureChecker;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class IConfirmationPresenterFactory;
}
namespace Brask::Tezra::Player {
class IWallet;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class ReplayableGameplayEventConfiguration;
}
namespace Brask::Tezra::Events {
class IReplayableGameplayChallengeEventData;
class ISkipCooldownPriceProvider;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::GameplayEvent::Spending {

class HatAdventureStrategy final
    : public ::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "HatAdventure"; }
    std::string ButtonTextKey() const override { return "Button-Play"; }
    std::string DescriptionTextKey() const override { return "HatAdventure-Play-Confirmation-Message"; }
};

class BracketTournamentStrategy final
    : public ::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "BracketTournament"; }
    std::string ButtonTextKey() const override { return "Brackets-Button-Fight"; }
    std::string DescriptionTextKey() const override { return "RudivRumble-Confirmation-Message"; }
};

class ConfirmationHandler {
public:
    ConfirmationHandler(std::shared_ptr<ISkipCooldownPriceProvider> priceProvider,
                        std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> featureChecker,
                        std::shared_ptr<Player::IWallet> wallet,
                        std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory>
                            confirmationPresenterFactory);
    virtual ~ConfirmationHandler() = default;

    // True when the spend may go ahead: no consent in use, a price of 0 or less, gems below the
    // price (the payment then opens the shop), or the player accepted.
    virtual Runtime::Task<bool> ShowConfirmationAsync(
        std::shared_ptr<IReplayableGameplayChallengeEventData> data,
        std::shared_ptr<const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration> configuration);

private:
    std::shared_ptr<ISkipCooldownPriceProvider> m_priceProvider;
    std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> m_featureChecker;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory> m_confirmationPresenterFactory;
};

class ConfirmationHandlerFactory {
public:
    // Null services are taken from the service locator at each Create; the wallet is the player
    // data controller's.
    ConfirmationHandlerFactory(
        std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> featureChecker,
        std::shared_ptr<Player::IWallet> wallet,
        std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory>
            confirmationPresenterFactory);

    // A handler with a new price provider.
    std::shared_ptr<ConfirmationHandler> Create() const;

private:
    std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> m_featureChecker;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory> m_confirmationPresenterFactory;
};

}  // namespace Brask::Tezra::Events::GameplayEvent::Spending
