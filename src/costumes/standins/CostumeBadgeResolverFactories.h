#pragma once
// The hat shop's and the costume chest event's badge resolver factories until those screens are
// built: each answers the badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Costumes::NotificationBadge {

class HatShopBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    HatShopBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class CostumeChestNotificationBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    CostumeChestNotificationBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::Costumes::NotificationBadge
