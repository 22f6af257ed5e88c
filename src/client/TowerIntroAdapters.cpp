/*
 * Builds a callable that keeps shared ownership of its three services and looks up the open
 * currency event afresh at every call, so the answer follows the shop's state.
 */
#include "client/TowerIntroAdapters.h"

#include <utility>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Client {

std::function<Events::LiveEventPtr()> MakeOpenCurrencyEventLookup(
    std::shared_ptr<Events::IEventFetcher> events, std::shared_ptr<Commons::ServerTime::IServerTime> clock,
    std::shared_ptr<::EventShopHelper::EventCurrencyConfigurationProvider> configuration) {
    return [events = std::move(events), clock = std::move(clock),
            configuration = std::move(configuration)]() -> Events::LiveEventPtr {
        if (!events || !clock || !configuration) return nullptr;
        const std::vector<Events::LiveEventPtr> running =
            events->GetRunningEvents<GameServer::Common::Models::Events::CurrencyEventConfiguration>();
        if (running.empty()) return nullptr;
        // Only the first running event counts: with two running and the first one's shop closed,
        // the result is null.
        return ::EventShopHelper::IsShopOpen(*clock, *configuration, running.front()) ? running.front() : nullptr;
    };
}

}  // namespace Brask::Tezra::Client
