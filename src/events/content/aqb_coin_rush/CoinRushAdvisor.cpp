/*
 * Finds the running coin rush through the event controller, then uses that event's id to pick its
 * entry from the stored data.
 */
#include "events/content/aqb_coin_rush/CoinRushAdvisor.h"

#include "events/core/controller/EventDataComponents.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::AQBCoinRush {

CoinRushAdvisorController::CoinRushEventPtr CoinRushAdvisorController::GetEventConfiguration() const {
    if (!m_eventController) return nullptr;
    auto running =
        m_eventController->GetRunningEvents<GameServer::Common::Models::Events::AqbCoinRushEventConfiguration>();
    // If several run at once, the first one listed is used and the others are ignored.
    return running.empty() ? nullptr : running.front();
}

bool CoinRushAdvisorController::TryGetEventData(std::shared_ptr<AQBCoinRushEventData>& data) const {
    data = nullptr;
    CoinRushEventPtr event = GetEventConfiguration();
    if (!event) return false;
    // The controller cannot be null here, since an event was found through it.
    auto stored = m_eventController->GetEventDataComponents<AQBCoinRushEventData>(
        GameServer::Common::Models::Events::EventType::AQBCoinRushEvent);
    auto found = stored.find(event->Id());
    if (found == stored.end()) return false;
    data = found->second;
    // An entry may exist yet hold no data; that also counts as not found.
    return data != nullptr;
}

}  // namespace Brask::Tezra::Events::AQBCoinRush
