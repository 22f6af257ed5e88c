#pragma once
// The jackpot egg shards event's saved data as the tower reads and writes it, and where the tower
// finds it. The live-events core's component for the event implements the first and puts an
// implementation of the second into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "rewards/ports/events/EventServices.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards {

class IJackpotEggShardsEventData {
public:
    virtual ~IJackpotEggShardsEventData() = default;
    virtual int32_t GetCollectedShards() const = 0;
    virtual void SetCollectedShards(int32_t shards) = 0;
    virtual bool GetHasSeenEventOverPopup() const = 0;
    virtual void SetHasSeenEventOverPopup(bool seen) = 0;
};

class IJackpotEggShardsEventDataSource {
public:
    virtual ~IJackpotEggShardsEventDataSource() = default;
    virtual std::shared_ptr<IJackpotEggShardsEventData> GetJackpotEggShardsEventData(
        const Tezra::Events::LiveEvent& event) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards
