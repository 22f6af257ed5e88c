/*
 * Decides whether the player has to be asked before gems are spent on a cooldown skip, and asks if
 * so. ShowConfirmationAsync goes through its gates in order: consent in use, a price above 0,
 * enough gems, and a presenter factory. Failing one of the first three lets the spend go ahead
 * unasked, while failing the last refuses it. ConfirmationHandlerFactory fills in null services
 * and gives each handler its own price provider.
 */
#include "events/content/gameplay_event/spending/ConfirmationHandler.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::GameplayEvent::Spending {

namespace Psa = ::Brask::Tezra::Compliance::PaymentServicesAct;

ConfirmationHandler::ConfirmationHandler(
    std::shared_ptr<ISkipCooldownPriceProvider> priceProvider,
    std::shared_ptr<Psa::PaymentServiceActFeatureChecker> featureChecker, std::shared_ptr<Player::IWallet> wallet,
    std::shared_ptr<Psa::UI::IConfirmationPresenterFactory> confirmationPresenterFactory)
    : m_priceProvider(std::move(priceProvider)),
      m_featureChecker(std::move(featureChecker)),
      m_wallet(std::move(wallet)),
      m_confirmationPresenterFactory(std::move(confirmationPresenterFactory)) {}

Runtime::Task<bool> ConfirmationHandler::ShowConfirmationAsync(
    std::shared_ptr<IReplayableGameplayChallengeEventData> data,
    std::shared_ptr<const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration> configuration) {
    // A missing checker counts as consent not being in use.
    if (m_featureChecker == nullptr || !m_featureChecker->UsePsaConsent()) co_return true;
    const int32_t price = m_priceProvider->Get(*data, *configuration);
    // At a price of 30, a player with 29 gems is not asked and one with 30 is. A missing wallet
    // also skips the question, since there is no balance to compare.
    if (price <= 0 || m_wallet == nullptr || m_wallet->GetGems() < price) co_return true;
    if (m_confirmationPresenterFactory == nullptr) {
        // Without the screen the consent cannot be given, so the spend does not go ahead.
        Engine::Debug::LogError("There is no spending confirmation to ask before a cooldown skip; it is refused.");
        co_return false;
    }
    // Kept in a local so that the coroutine frame owns the presenter until the answer has arrived.
    auto presenter = m_confirmationPresenterFactory->Create();
    std::shared_ptr<Psa::UI::Spending::ConfirmationStrategyBase> strategy =
        Backend::Compliance::StrategyFactory::Create<HatAdventureStrategy>();
    auto shown = presenter->ShowAsync(price, strategy, 0);
    co_return co_await shown;
}

ConfirmationHandlerFactory::ConfirmationHandlerFactory(
    std::shared_ptr<Psa::PaymentServiceActFeatureChecker> featureChecker, std::shared_ptr<Player::IWallet> wallet,
    std::shared_ptr<Psa::UI::IConfirmationPresenterFactory> confirmationPresenterFactory)
    : m_featureChecker(std::move(featureChecker)),
      m_wallet(std::move(wallet)),
      m_confirmationPresenterFactory(std::move(confirmationPresenterFactory)) {}

std::shared_ptr<ConfirmationHandler> ConfirmationHandlerFactory::Create() const {
    // Located services go into locals, so the members stay null and the next Create looks them up
    // again.
    auto checker =
        m_featureChecker ? m_featureChecker : ::ServiceLocator<Psa::PaymentServiceActFeatureChecker>::Service();
    std::shared_ptr<Player::IWallet> wallet = m_wallet;
    // The wallet is reached through the player data controller. Without a controller it stays
    // null, and the handler then lets the spend go on unasked.
    if (!wallet) {
        if (auto data = ::ServiceLocator<Player::PlayerDataController>::Service()) wallet = data->GetWallet();
    }
    auto confirmations = m_confirmationPresenterFactory
                             ? m_confirmationPresenterFactory
                             : ::ServiceLocator<Psa::UI::IConfirmationPresenterFactory>::Service();
    return std::make_shared<ConfirmationHandler>(std::make_shared<SkipCooldownPriceProvider>(), std::move(checker),
                                                 std::move(wallet), std::move(confirmations));
}

}  // namespace Brask::Tezra::Events::GameplayEvent::Spending
