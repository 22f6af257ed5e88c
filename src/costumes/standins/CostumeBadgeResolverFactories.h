#pragma once
// The costume chest event's badge resolver factory until that screen is built: it answers the
// badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Costumes::NotificationBadge {

class CostumeChestNotificationBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    CostumeChestNotificationBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::Costumes::NotificationBadge
