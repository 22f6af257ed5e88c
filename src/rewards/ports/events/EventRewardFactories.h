#pragma once
// The inner reward factories of the Tower of Fortune floor (live events core) and of the event
// tickets (live event content), which the reward factory's collection lists. Owned by the live
// events, which implement it and take the declaration over.
//
// Main thread only.

#include <memory>

#include "rewards/ui/IInnerRewardFactory.h"
#include "rewards/ports/events/EventServices.h"

namespace Brask::Tezra::Events {

class IEventRewardFactories {
public:
    virtual ~IEventRewardFactories() = default;
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateTOFFloorRewardFactory() = 0;
    // The ticket factory reports its rewards to analytics itself.
    virtual std::shared_ptr<Rewards::UI::IInnerRewardFactory> CreateEventTicketRewardFactory(
        std::shared_ptr<IEventController> eventController) = 0;
};

}  // namespace Brask::Tezra::Events
