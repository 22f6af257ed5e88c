#pragma once
// The player's claims in the running clan climb, kept in its event data component (saved with the
// persistent event data). Changes are made on the component in place. Reading the running clan
// climb raises as the configuration provider's queries do.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "events/core/controller/EventDataComponents.h"

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbPersistentDataController {
public:
    // ArgumentNullException for a missing controller.
    explicit ClanClimbPersistentDataController(std::shared_ptr<EventController> eventFetcher);
    virtual ~ClanClimbPersistentDataController() = default;

    virtual std::shared_ptr<ClanClimbEventData> GetEventData();
    virtual bool HasClaimedMilestone(int32_t milestoneIndex);
    // Records the index once.
    virtual void AddClaimedMilestone(int32_t milestoneIndex);
    virtual bool HasClaimedPlacementRewards();
    virtual void SetHasClaimedPlacementRewards();

protected:
    // For test doubles that keep the claims themselves.
    ClanClimbPersistentDataController() = default;

private:
    std::shared_ptr<EventController> m_eventFetcher;
};

}  // namespace Brask::Tezra::Events::ClanClimb
