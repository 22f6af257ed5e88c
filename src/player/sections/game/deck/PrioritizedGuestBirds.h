#pragma once
// The run deck's answers about prioritized guest birds (guest birds that need a key earmarked for
// them) and the regular ones, as the unlock flows, the daily challenge and the reward model ask
// them. Every answer reads the save and the configuration at the moment of the call.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Cards {

class IPrioritizedGuestBirdUnlockStatusProvider {
public:
    virtual ~IPrioritizedGuestBirdUnlockStatusProvider() = default;
    // Every prioritized released guest bird is in the guest collection (true for none).
    virtual bool AreAllPrioritizedGuestBirdsUnlocked() = 0;
    // Every released guest bird outside the prioritized list is in the guest collection.
    virtual bool AreAllGuestBirdsUnlocked() = 0;
};

class IPrioritizedGuestBirdUnlockController {
public:
    virtual ~IPrioritizedGuestBirdUnlockController() = default;
    virtual bool HasUnlockableGuestBird() = 0;
    virtual bool HasUnlockablePrioritizedGuestBird() = 0;
    // An extra bird key and at least one earmark.
    virtual bool HasPrioritizedGuestBirdKey() = 0;
    // An extra bird key and no earmark.
    virtual bool HasRegularGuestBirdKey() = 0;
    // Released prioritized guest ids not unlocked yet, in repository order.
    virtual std::vector<std::string> GetLockedPrioritizedBirds() = 0;
    virtual int32_t GetNumberOfPrioritizedGuestBirdKeys() = 0;
};

}  // namespace Brask::Tezra::Cards
