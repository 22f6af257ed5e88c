#pragma once
// The black-pearl whirl's badge: lit while the whirl is enabled and a free spin is left, over the
// service locator's whirl controller.
//
// Main thread only.

#include <memory>

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Events::Currency::Wheels {

class BlackPearlWhirlBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    // Raises InvalidOperationException while the service locator holds no whirl controller.
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
