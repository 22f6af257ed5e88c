/*
 * Answers questions about the running clan climb by asking the event controller afresh on each
 * call, so two calls in a row may see different events. The dates, the id and both reward lists go
 * through a helper that insists on exactly one event, while the two plain running checks only test
 * whether the controller's list is empty.
 */
#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventExtensions.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::ClanClimb {

namespace {

// Returns a reference into the list it is given. Callers may pass a temporary because they use the
// element within the same full expression; a reference kept for the next statement would outlive
// such a list.
template <class List>
const typename List::value_type& ClanClimbConfigurationSingle(const List& events) {
    if (events.empty()) throw Runtime::InvalidOperationException("Sequence contains no elements");
    if (events.size() > 1) throw Runtime::InvalidOperationException("Sequence contains more than one element");
    return events.front();
}

}  // namespace

ClanClimbConfigurationProvider::ClanClimbConfigurationProvider(
    std::shared_ptr<EventController> eventFetcher, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_eventFetcher(std::move(eventFetcher)), m_serverTime(std::move(serverTime)) {
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

Runtime::DateTime ClanClimbConfigurationProvider::GetEventEndDate() {
    return ClanClimbConfigurationSingle(m_eventFetcher->GetRunningEvents<ClanClimbEventConfiguration>())->EndDate;
}

Runtime::DateTime ClanClimbConfigurationProvider::GetGracePeriodBeginDate() {
    return EventExtensions::GetEndTimeWithoutGracePeriod(
        *ClanClimbConfigurationSingle(m_eventFetcher->GetRunningEvents<ClanClimbEventConfiguration>()));
}

Runtime::Guid ClanClimbConfigurationProvider::GetEventId() {
    return ClanClimbConfigurationSingle(m_eventFetcher->GetRunningEvents<ClanClimbEventConfiguration>())->Id();
}

// Two running clan climbs also answer true here, although the date and id queries throw for them.
bool ClanClimbConfigurationProvider::IsRunningNotInGrace() {
    return !m_eventFetcher->GetRunningEventsNotInGracePeriod<ClanClimbEventConfiguration>().empty();
}

bool ClanClimbConfigurationProvider::IsRunning() {
    return !m_eventFetcher->GetRunningEvents<ClanClimbEventConfiguration>().empty();
}

// A missing configuration and a missing list both become a new empty list, but having no running
// event still throws inside RunningConfiguration.
PlacementRewardList ClanClimbConfigurationProvider::GetPlacementRewards() {
    std::shared_ptr<const ClanClimbEventConfiguration> configuration = RunningConfiguration();
    if (!configuration || !configuration->PlacementRewards)
        return std::make_shared<const std::vector<PlacementReward>>();
    return configuration->PlacementRewards;
}

// Filters the full event list by type instead of asking for a typed one. The empty check precedes
// the single-event helper, so no clan climb gives false, one is compared with the server clock and
// two throw.
bool ClanClimbConfigurationProvider::IsInGrace() {
    std::vector<SourceEventPtr> clanClimbs;
    for (const SourceEventPtr& event : m_eventFetcher->GetRunningEvents())
        if (event->Type == GameServer::Common::Models::Events::EventType::ClanClimbEvent) clanClimbs.push_back(event);
    if (clanClimbs.empty()) return false;
    return EventExtensions::IsInGracePeriod(*ClanClimbConfigurationSingle(clanClimbs), *m_serverTime);
}

MilestoneRewardList ClanClimbConfigurationProvider::GetMilestoneRewards() {
    std::shared_ptr<const ClanClimbEventConfiguration> configuration = RunningConfiguration();
    if (!configuration) return nullptr;
    return configuration->MilestoneRewards;
}

// A null result means that the event carries no configuration, not that no event runs.
std::shared_ptr<const ClanClimbEventConfiguration> ClanClimbConfigurationProvider::RunningConfiguration() {
    return ClanClimbConfigurationSingle(m_eventFetcher->GetRunningEvents<ClanClimbEventConfiguration>())
        ->Configuration();
}

}  // namespace Brask::Tezra::Events::ClanClimb
