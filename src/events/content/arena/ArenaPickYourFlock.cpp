/*
 * Pairs the service locator's feature-access controller with the pick-your-flock compliance
 * feature, making a new access provider on every call.
 */
#include "events/content/arena/ArenaPickYourFlock.h"

#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Events::Arena {

std::shared_ptr<Access::IEventFeatureAccessProvider> PickYourFlockAccessProviderFactory::Create() {
    return std::make_shared<Access::EventFeatureAccessProvider>(
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service(),
        Backend::Compliance::EventFeatureAccess::EventPickYourFlock);
}

}  // namespace Brask::Tezra::Events::Arena
