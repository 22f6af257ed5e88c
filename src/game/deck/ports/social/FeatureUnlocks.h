#pragma once
// What the deck-building feature unlock uses of the feature unlocks: the saga map's saved record of
// unlocked features and the feature-unlock handler, both above the game module. Declared
// here in the owners' namespaces; the owners implement them (the handler's rule is served here
// until the clans and social subsystem brings its own).
//
// Main thread only.

#include <functional>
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

// Unlocks one feature once its criteria are met: nothing when it is unlocked already.
class FeatureUnlockHandler final : public IFeatureUnlockHandler {
public:
    FeatureUnlockHandler(FeatureUnlock::FeatureUnlock feature, std::function<bool()> criteria,
                         std::shared_ptr<Saga::IFeatureUnlockData> data)
        : m_feature(feature), m_criteria(std::move(criteria)), m_data(std::move(data)) {}
    void Unlock(Player::FeatureUnlockSource source) override {
        if (!m_data || m_data->IsFeatureAlreadyUnlocked(m_feature)) return;
        if (m_criteria && m_criteria()) m_data->SetFeatureUnlocked(m_feature, source);
    }

private:
    FeatureUnlock::FeatureUnlock m_feature;
    std::function<bool()> m_criteria;
    std::shared_ptr<Saga::IFeatureUnlockData> m_data;
};

}  // namespace Brask::Tezra::Social
