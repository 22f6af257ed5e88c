#pragma once
// Whether the player may see the bootcamp's coin rush: the age-consent gate of the feature, then
// the bootcamp's feature gate, then the daily score challenge switched on in the tweak data, asked
// in that order.
//
// Main thread only.

#include <functional>
#include <memory>

#include "events/content/access/EventAccess.h"

namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}

namespace Brask::Tezra::Events::AQBCoinRush {

// The event buttons gate the coin rush's button through the same provider.
using IAQBCoinRushAccessProvider = Access::IEventFeatureAccessProvider;

class AQBCoinRushAccessProvider final : public IAQBCoinRushAccessProvider {
public:
    // A missing service closes the feature.
    AQBCoinRushAccessProvider(std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
                              std::function<bool()> dailyScoreChallengeEnabled,
                              std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccessController);
    bool IsAccessible() override;

private:
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGateLocator;
    std::function<bool()> m_dailyScoreChallengeEnabled;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccessController;
};

struct AQBCoinRushAccessProviderFactory {
    // Over the service locator's gates and feature-access controller as they are now, and its game
    // data read at each ask.
    static std::shared_ptr<IAQBCoinRushAccessProvider> Create();
};

}  // namespace Brask::Tezra::Events::AQBCoinRush
