#pragma once
// The Tower of Fortune's section of the player document (section "PD_ToFData"): the visit count,
// the first-time-tutorial eligibility, the last known jackpot-egg floor and the two ids that tie a
// saved run to this document. Members not declared here are kept as read and written back.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::TowerOfFortune {

class PersistentToFData final : public Commons::Persistence::PersistedRecord {
public:
    // The highest jackpot-egg floor the player knows of; -1 for none.
    int32_t LastKnownJackpotEggFloor = -1;
    // Server time at which LastKnownJackpotEggFloor was last raised.
    Runtime::DateTime LastJackpotRatchetTime = Runtime::DateTime::MinValue();
    bool IsFtueEligibilityDecided = false;
    // Once decided: the player gets the tower's first-time tutorials.
    bool IsEligibleForFtue = false;
    // Runs started with the play button.
    int32_t VisitCount = 0;
    // The saved run that belongs to this document; empty for none.
    Runtime::Guid CurrentSaveStateId;
    // The last saved run whose loot was collected.
    Runtime::Guid LastSaveStateClaimedId;

    // Merges a remote copy into this one: a higher egg floor comes with its ratchet time, each
    // tutorial flag is true only when both copies have it, the visit count is the larger one; the
    // saved-run ids stay this copy's. Kept members of the remote copy this one lacks are added.
    // Anything but a tower section leaves this copy as it is.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastKnownJackpotEggFloor", s.LastKnownJackpotEggFloor);
        v("LastJackpotRatchetTime", s.LastJackpotRatchetTime);
        v("IsFtueEligibilityDecided", s.IsFtueEligibilityDecided);
        v("IsEligibleForFtue", s.IsEligibleForFtue);
        v("VisitCount", s.VisitCount);
        v("CurrentSaveStateId", s.CurrentSaveStateId);
        v("LastSaveStateClaimedId", s.LastSaveStateClaimedId);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::TowerOfFortune
