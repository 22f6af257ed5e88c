#pragma once
// Unlocks one feature once its criterion is met, recording the source of the call that met it. A
// feature already recorded as unlocked is left alone and its criterion is not asked; without saved
// unlock data (none is bound yet) nothing is recorded.
//
// Main thread only.

#include <memory>

#include "game/deck/ports/social/FeatureUnlocks.h"

namespace Brask::Tezra::Social {

class FeatureUnlockHandler final : public IFeatureUnlockHandler {
public:
    // ArgumentNullException for a null criterion.
    FeatureUnlockHandler(FeatureUnlock::FeatureUnlock featureUnlock, std::shared_ptr<IFeatureUnlockCriteria> criteria,
                         std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider);

    void Unlock(Player::FeatureUnlockSource source) override;

private:
    FeatureUnlock::FeatureUnlock m_feature;
    std::shared_ptr<IFeatureUnlockCriteria> m_criteria;
    std::shared_ptr<Saga::IFeatureUnlockData> m_data;
};

class FeatureUnlockHandlerFactory final : public IFeatureUnlockHandlerFactory {
public:
    std::shared_ptr<IFeatureUnlockHandler> Create(FeatureUnlock::FeatureUnlock feature,
                                                  std::shared_ptr<IFeatureUnlockCriteria> criteria,
                                                  std::shared_ptr<Saga::IFeatureUnlockData> data) override {
        return std::make_shared<FeatureUnlockHandler>(feature, std::move(criteria), std::move(data));
    }
};

}  // namespace Brask::Tezra::Social
