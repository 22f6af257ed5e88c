/*
 * Has the event controller fetch the server list when the run's kind calls for it and the list is
 * old enough, and searches the running events for an anniversary configuration. RunLiveEvents
 * offers both to the run load, but by two routes: the refresh goes to the refresher it was given,
 * the modifiers to the controller in the service locator. Without a registered controller the
 * modifiers look-up answers none.
 */
#include "events/core/controller/ScheduledEventsRefresher.h"

#include "backend/ports/events/ServerEventProvider.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events {

namespace Models = GameServer::Common::Models::Events;

ScheduledEventsRefresher::ScheduledEventsRefresher(std::shared_ptr<EventController> eventController,
                                                   std::shared_ptr<IServerEventProvider> serverEventProvider)
    : m_eventController(std::move(eventController)), m_serverEventProvider(std::move(serverEventProvider)) {
    // The members are tested, not the parameters, which the moves above have already emptied.
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
    if (!m_serverEventProvider) throw Runtime::ArgumentNullException("serverEventProvider");
}

Runtime::Task<void> ScheduledEventsRefresher::TryRefreshEvents(Run::EventRunType eventRunType) {
    if (!m_typesToCauseRefresh.contains(eventRunType)) co_return;
    // Strictly less: 9 hours keep the list, 10 refresh it.
    if (m_serverEventProvider->GetHoursSinceLastRefresh() < m_refreshThresholdHours) co_return;
    co_await m_eventController->RefreshScheduledEvents();
}

bool TenthAnniversaryEventHelper::TryGetAnniversaryEventConfig(
    const std::string& eventId, std::shared_ptr<Models::TenthAnniversaryEventConfiguration>& config) {
    // Cleared first, so a failed look-up leaves no earlier configuration with the caller.
    config = nullptr;
    std::shared_ptr<EventController> controller = ::ServiceLocator<EventController>::Service();
    if (!controller) return false;
    for (const SourceEventPtr& event : controller->GetRunningEvents()) {
        if (event->Id().ToString() != eventId) continue;
        // The id has matched, so another kind ends the search.
        if (!event->Is<Models::TenthAnniversaryEventConfiguration>()) return false;
        config = event->ToEvent<Models::TenthAnniversaryEventConfiguration>().Configuration();
        return config != nullptr;
    }
    return false;
}

Runtime::Task<void> RunLiveEvents::TryRefreshEvents(Run::EventRunType eventRunType) {
    return m_refresher->TryRefreshEvents(eventRunType);
}

std::optional<std::vector<GameServer::Common::Models::Events::RunModifiers::RunModifierType>>
RunLiveEvents::TenthAnniversaryModifiers(const std::string& eventId) {
    std::shared_ptr<Models::TenthAnniversaryEventConfiguration> config;
    // None means no such running event; an anniversary event without modifiers gives an empty
    // list.
    if (!TenthAnniversaryEventHelper::TryGetAnniversaryEventConfig(eventId, config)) return std::nullopt;
    std::vector<GameServer::Common::Models::Events::RunModifiers::RunModifierType> types;
    for (const auto& modifier : config->RunModifiers()) types.push_back(modifier.Type);
    return types;
}

}  // namespace Brask::Tezra::Events
