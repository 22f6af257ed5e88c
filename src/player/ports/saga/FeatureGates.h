#pragma once
// The feature gates of the saga map as the player state and the reward model ask them. Owned by
// the saga map and level progression subsystem, which uses the player state: it implements
// them and takes the declaration over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "player/document/FeatureUnlock.h"

namespace Brask::Tezra::Saga {

struct FeatureAccessResult {
    bool IsUnlocked = false;
    // The level that unlocks the feature, or 0.
    int32_t UnlockGoal = 0;
    // Set only while locked.
    std::string LocalizedLockReason;
};

class IFeatureGate {
public:
    virtual ~IFeatureGate() = default;
    virtual FeatureAccessResult RequestAccess() = 0;
};

class IFeatureGateLocator {
public:
    virtual ~IFeatureGateLocator() = default;
    virtual std::shared_ptr<IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) = 0;
};

}  // namespace Brask::Tezra::Saga
