/*
 * Reads and records the player's claims directly on the running clan climb's event data. Every
 * query and change goes through GetEventData, which looks the event up anew on each call, so
 * nothing is cached here and all of them throw when it does.
 */
#include "events/core/clan_climb/ClanClimbPersistentDataController.h"

#include <algorithm>

#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"
#include "events/core/controller/EventController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::ClanClimb {

ClanClimbPersistentDataController::ClanClimbPersistentDataController(std::shared_ptr<EventController> eventFetcher)
    : m_eventFetcher(std::move(eventFetcher)) {
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
}

// Exactly one clan climb must be running: none or two both throw, so front() is reached with a
// single event.
std::shared_ptr<ClanClimbEventData> ClanClimbPersistentDataController::GetEventData() {
    const auto events = m_eventFetcher->GetRunningEvents<ClanClimbEventConfiguration>();
    if (events.empty()) throw Runtime::InvalidOperationException("Sequence contains no elements");
    if (events.size() > 1) throw Runtime::InvalidOperationException("Sequence contains more than one element");
    return m_eventFetcher->GetEventDataComponent<ClanClimbEventData>(*events.front());
}

bool ClanClimbPersistentDataController::HasClaimedMilestone(int32_t milestoneIndex) {
    const std::vector<int32_t>& claimed = GetEventData()->ClaimedMilestonesIndexes;
    return std::ranges::find(claimed, milestoneIndex) != claimed.end();
}

void ClanClimbPersistentDataController::AddClaimedMilestone(int32_t milestoneIndex) {
    // A reference, not a copy, so the push_back lands in the event data. Adding 2 to {0, 2}
    // changes nothing; adding 1 gives {0, 2, 1}.
    std::vector<int32_t>& claimed = GetEventData()->ClaimedMilestonesIndexes;
    if (std::ranges::find(claimed, milestoneIndex) == claimed.end()) claimed.push_back(milestoneIndex);
}

bool ClanClimbPersistentDataController::HasClaimedPlacementRewards() {
    return GetEventData()->HasClaimedPlacementRewards;
}

void ClanClimbPersistentDataController::SetHasClaimedPlacementRewards() {
    GetEventData()->HasClaimedPlacementRewards = true;
}

}  // namespace Brask::Tezra::Events::ClanClimb
