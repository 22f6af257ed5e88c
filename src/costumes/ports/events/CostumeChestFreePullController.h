#pragma once
// The daily free pull of a costume chest event as the costumes module uses it: whether one is
// available, how many were used, and the event's day number. Owned by the live-event content,
// which implements it over the server time and the costume chest's saved section and takes the
// declaration over; the composition root binds it.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

// The saved claim record of the free pulls, as it stood at one moment.
struct CostumeChestFreePullClaim {
    Runtime::DateTime LastClaimDate;
    int32_t NumberOfClaims = 0;
    std::optional<std::string> EventId;
};

class CostumeChestFreePullController {
public:
    virtual ~CostumeChestFreePullController() = default;
    virtual bool HasFreePull(const GameServer::Common::Models::Events::Event& event) = 0;
    virtual bool IsGoingToHaveFreePullTomorrow(const GameServer::Common::Models::Events::Event& event) = 0;
    // The days since the event's start, rounded up.
    virtual int32_t GetPullNumber(const GameServer::Common::Models::Events::Event& event) = 0;
    // Records a claim now.
    virtual void MarkAsClaimed() = 0;
    // The claims in this event; the count starts again at 0 for another event.
    virtual int32_t GetNumberOfUsedPulls(const GameServer::Common::Models::Events::Event& event) = 0;
    // The claim record now, and putting an earlier one back (a pull whose roll failed).
    virtual CostumeChestFreePullClaim GetClaim() = 0;
    virtual void RestoreClaim(const CostumeChestFreePullClaim& claim) = 0;
};

}  // namespace Brask::Tezra::Events
