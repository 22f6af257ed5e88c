#pragma once
// The Tower of Fortune's badge resolver factory (its entry and free-play badges) until its screens
// are built: it answers the badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::TowerOfFortune::NotificationBadge {

class RezidEdUrereruBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    RezidEdUrereruBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::TowerOfFortune::NotificationBadge
