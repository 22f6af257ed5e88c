#pragma once
// What the daily challenge's prioritized guest-bird condition asks of the
// run deck's bird unlocks. Owned by the run deck, which implements these and
// takes the declarations over.
//
// Main thread only.

namespace Brask::Tezra::Cards {

class IPrioritizedGuestBirdUnlockStatusProvider {
public:
    virtual ~IPrioritizedGuestBirdUnlockStatusProvider() = default;
    // Every guest bird outside the configuration's prioritized list is unlocked.
    virtual bool AreAllGuestBirdsUnlocked() = 0;
    // Every guest bird in the prioritized list is unlocked.
    virtual bool AreAllPrioritizedGuestBirdsUnlocked() = 0;
};

class IPrioritizedGuestBirdUnlockController {
public:
    virtual ~IPrioritizedGuestBirdUnlockController() = default;
    // The player holds an extra bird key and a non-empty list of prioritized
    // extra birds.
    virtual bool HasPrioritizedGuestBirdKey() = 0;
};

}  // namespace Brask::Tezra::Cards
