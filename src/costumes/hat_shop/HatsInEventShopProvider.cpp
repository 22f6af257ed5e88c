/*
 * Answers which hats the event shop sells by chaining three lookups: the running currency events,
 * the check that the shop is open, and the hats of the chosen event. The check stands between the
 * other two, so a closed shop yields an empty list without its hats being read.
 */
#include "costumes/hat_shop/HatsInEventShopProvider.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"
#include "store/shop/EventShopHelper.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

HatsInEventShopProvider::HatsInEventShopProvider(std::shared_ptr<Events::IEventFetcher> events,
                                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                 std::shared_ptr<ConfigurationProvider> configuration)
    : m_events(std::move(events)), m_serverTime(std::move(serverTime)), m_configuration(std::move(configuration)) {
    // Checked in this order, so with several missing the exception names the first.
    if (!m_events) throw Runtime::ArgumentNullException("events");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

std::vector<Costumes::CostumePartId> HatsInEventShopProvider::Get() {
    std::vector<Events::LiveEventPtr> running =
        m_events->GetRunningEvents<GameServer::Common::Models::Events::CurrencyEventConfiguration>();
    // Only the front event counts: with two running, the second one's hats are left out. With none
    // running, null goes on to the open check, which decides the answer.
    Events::LiveEventPtr currencyEvent = running.empty() ? nullptr : running.front();
    if (!::EventShopHelper::IsShopOpen(*m_serverTime, *m_configuration, currencyEvent)) return {};
    return ::EventShopHelper::GetEventShopHats(currencyEvent);
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
