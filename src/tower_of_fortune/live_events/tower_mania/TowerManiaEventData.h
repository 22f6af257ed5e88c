#pragma once
// The Divav Evidi event's saved data as the tower reads and writes it, and where the tower's
// facade finds it. The live-events core's component for the event implements the first and puts
// an implementation of the second into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "rewards/ports/events/EventServices.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Events::TowerMania::Data {

class ITowerManiaEventData {
public:
    virtual ~ITowerManiaEventData() = default;
    // Floor number to the times its big reward was collected during the event.
    virtual Runtime::OrderedDictionary<int32_t, int32_t>& BigJackpotRewardsClaimedByFloor() = 0;
    virtual bool GetHasSeenAnnouncement() const = 0;
    virtual void SetHasSeenAnnouncement(bool seen) = 0;
};

class ITowerManiaEventDataSource {
public:
    virtual ~ITowerManiaEventDataSource() = default;
    // Null when the event keeps no such data.
    virtual std::shared_ptr<ITowerManiaEventData> GetTowerManiaEventData(const LiveEvent& event) = 0;
};

}  // namespace Brask::Tezra::Events::TowerMania::Data
