/*
 * Wires up the object that lets a player pay gems to skip a cooldown. Create takes each service as
 * given or from the locator, throws when a required one is null, and then builds from the inside
 * out: a gem wallet over the player data, a payment handler over that wallet and the shop, and the
 * skip handler on top. The built chain is not cached, so each call makes a new one.
 */
#include "events/content/gameplay_event/SkipCooldownHandlerFactory.h"

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "player/account/IPlayerWallet.h"
#include "player/account/Wallets.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "game/deck/ports/store/GemShop.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace {

template <class T>
std::shared_ptr<T> SkipCooldownHandlerFactoryOrLocated(const std::shared_ptr<T>& given) {
    // Looked up at the time of the call, so a service registered after the factory was constructed
    // is still found.
    return given ? given : ::ServiceLocator<T>::Service();
}

}  // namespace

SkipCooldownHandlerFactory::SkipCooldownHandlerFactory(Services services) : m_services(std::move(services)) {}

std::shared_ptr<ISkipCooldownHandler> SkipCooldownHandlerFactory::Create() const {
    auto playerData = SkipCooldownHandlerFactoryOrLocated(m_services.PlayerData);
    auto storage = SkipCooldownHandlerFactoryOrLocated(m_services.StorageController);
    auto eventManager = SkipCooldownHandlerFactoryOrLocated(m_services.EventManager);
    auto gemShop = SkipCooldownHandlerFactoryOrLocated(m_services.GemShop);
    if (playerData == nullptr || storage == nullptr || eventManager == nullptr || gemShop == nullptr)
        throw Runtime::InvalidOperationException(
            "A cooldown skip needs the player document, its storage, the event bus and the gem shop.");
    // eventManager is passed on without a move because the wallet analytics in the same braced
    // list, evaluated after it, need it too.
    auto gems = std::make_shared<::Core::Player::Wallets::PlayerGemWallet>(
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::Wallet>>(playerData),
        ::Core::Player::Wallets::WalletServices{
            std::move(storage), eventManager,
            std::make_shared<::Core::Player::Wallets::WalletAnalytics>(eventManager)});
    // The analytics logger is not among the required services, so a null one does not stop the
    // skip from being made.
    auto payment = std::make_shared<SkipCooldownPaymentHandler>(
        std::make_shared<::Core::Player::Wallets::PlayerGemWalletAdapter>(gems), std::move(gemShop),
        std::make_shared<SkipCooldownAnalytics>(SkipCooldownHandlerFactoryOrLocated(m_services.Analytics)));
    return std::make_shared<SkipCooldownHandler>(std::make_shared<SkipCooldownPriceProvider>(), std::move(payment));
}

}  // namespace Brask::Tezra::Events::GameplayEvent
