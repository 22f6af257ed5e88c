/*
 * Answers each Create call with a new resolver holding the state given at construction.
 */
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::UI {

std::shared_ptr<INotificationBadgeResolver> StaticStateBadgeResolverFactory::Create(IBadgeResolverFactoryProvider&) {
    return std::make_shared<StaticStateBadgeResolver>(m_staticState);
}

}  // namespace Brask::Tezra::UI
