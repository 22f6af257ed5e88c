/*
 * Hands out a currency event's wallet, icon and analytics, taking the wallet and the art from the
 * event controller. The one optional bus is passed to both wallets and analytics; when it is null,
 * each falls back to the service locator by itself.
 */
#include "events/currency/CurrencyEventComponents.h"

#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventController.h"
#include "events/currency/CurrencyEventAnalytics.h"
#include "events/currency/CurrencyEventData.h"
#include "events/currency/shop/EventShopModel.h"

namespace Brask::Tezra::Events::Currency {

CurrencyEventAssetProvider::CurrencyEventAssetProvider(std::shared_ptr<IEventAssetProvider> assets)
    : m_assets(std::move(assets)) {}

std::string CurrencyEventAssetProvider::CurrencyIconSpriteName(const Runtime::Guid& eventId) {
    // Looks up the sprite itself, so a name is returned only when CurrencyIcon would succeed for
    // the same event.
    return CurrencyIcon(eventId) ? CurrencyIconKey : "";
}

std::shared_ptr<Engine::Sprite> CurrencyEventAssetProvider::CurrencyIcon(const Runtime::Guid& eventId) {
    if (!m_assets) return nullptr;
    return Shop::EventShopAssetProvider::EventSprite(*m_assets, eventId, CurrencyIconKey);
}

CurrencyEventComponents::CurrencyEventComponents(std::shared_ptr<EventController> controller,
                                                 std::shared_ptr<GameStates::IEventManager> events)
    : m_controller(std::move(controller)), m_events(std::move(events)) {}

std::shared_ptr<ICurrencyEventData> CurrencyEventComponents::GetCurrencyEventData(
    const GameServer::Common::Models::Events::Event& event) {
    std::shared_ptr<CurrencyEventData> wallet = m_controller->GetEventDataComponent<CurrencyEventData>(event);
    // The bus is not among the wallet's saved fields, so it is set again at every request. A null
    // bus leaves the wallet's own setting alone.
    if (m_events) wallet->SetEventManager(m_events);
    return wallet;
}

std::shared_ptr<ICurrencyEventAssetProvider> CurrencyEventComponents::AssetProvider() {
    return std::make_shared<CurrencyEventAssetProvider>(m_controller->AssetProvider());
}

std::shared_ptr<ICurrencyEventAnalytics> CurrencyEventComponents::CreateAnalytics() {
    return std::make_shared<CurrencyEventAnalytics>(m_events);
}

}  // namespace Brask::Tezra::Events::Currency
