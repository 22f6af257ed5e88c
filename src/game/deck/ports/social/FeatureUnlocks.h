#pragma once
// What the deck-building feature unlock uses of the feature unlocks: the saga map's saved record of
// unlocked features and the feature-unlock handler, both above the game module. Declared
// here in the owners' namespaces; the owners implement them.
//
// Main thread only.

#include <memory>

#include "player/controller/PlayerEventRecords.h"
#include "player/document/FeatureUnlock.h"

namespace Brask::Tezra::Saga {

class IFeatureUnlockData {
public:
    virtual ~IFeatureUnlockData() = default;
    virtual bool IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock feature) = 0;
    // Nothing when listed; else, when the saga map allows the feature, lists it, queues it as a
    // recent unlock and sends FeatureUnlockedEventArgs. Answers whether it recorded the unlock.
    virtual bool SetFeatureUnlocked(FeatureUnlock::FeatureUnlock feature, Player::FeatureUnlockSource source) = 0;
};

}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Social {

class IFeatureUnlockHandler {
public:
    virtual ~IFeatureUnlockHandler() = default;
    virtual void Unlock(Player::FeatureUnlockSource source) = 0;
};

// Whether a feature's own condition for unlocking holds.
class IFeatureUnlockCriteria {
public:
    virtual ~IFeatureUnlockCriteria() = default;
    virtual bool IsMet() = 0;
};

// Makes the handler that unlocks one feature once its criterion is met (the social features'
// FeatureUnlockHandler); the service locator holds it.
class IFeatureUnlockHandlerFactory {
public:
    virtual ~IFeatureUnlockHandlerFactory() = default;
    virtual std::shared_ptr<IFeatureUnlockHandler> Create(FeatureUnlock::FeatureUnlock feature,
                                                          std::shared_ptr<IFeatureUnlockCriteria> criteria,
                                                          std::shared_ptr<Saga::IFeatureUnlockData> data) = 0;
};

}  // namespace Brask::Tezra::Social
