#pragma once
// The gacha button's badge resolver factory until the gacha screens are built: it answers the
// badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Gacha::NotificationBadge {

class FreeGachaBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    FreeGachaBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::Gacha::NotificationBadge
