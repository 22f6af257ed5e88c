#pragma once
// Whether a feature that the saga map unlocks is open to the player: its gate must report it
// unlocked, and the clans and the eagle bootcamp must also be allowed by the player-age access
// rules. The gate is asked anew at each call; a missing gate or service keeps the feature closed.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "player/document/FeatureUnlock.h"

namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}
namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}

namespace Brask::Tezra::SeasonPass::Quests {

class FeatureAccessEvaluator {
public:
    using Dependencies = std::tuple<std::shared_ptr<Saga::IFeatureGateLocator>,
                                    std::shared_ptr<Backend::Compliance::IFeatureAccessController>>;
    FeatureAccessEvaluator(std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
                           std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccessController);

    bool CanAccess(FeatureUnlock::FeatureUnlock feature);

private:
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGateLocator;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccessController;
};

class FeatureAccessEvaluatorFactory {
public:
    // Over the gate locator and the access rules of the service locator.
    static std::shared_ptr<FeatureAccessEvaluator> Create();
};

}  // namespace Brask::Tezra::SeasonPass::Quests
