#pragma once
// Who may see the arena's pick-your-flock event: the age-consent gate of the feature.
//
// Main thread only.

#include <memory>

#include "events/content/access/EventAccess.h"

namespace Brask::Tezra::Events::Arena {

class PickYourFlockAccessProviderFactory {
public:
    // Over the service locator's feature-access controller.
    static std::shared_ptr<Access::IEventFeatureAccessProvider> Create();
};

}  // namespace Brask::Tezra::Events::Arena
