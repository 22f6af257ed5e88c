#pragma once
// The arena's badge resolver factories (entering the arena, its free play, its shop): each
// answers the badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Competitive::NotificationBadge {

class EnterArenaBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    EnterArenaBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class FreePlayArenaBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    FreePlayArenaBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class ArenaShopBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    ArenaShopBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::Competitive::NotificationBadge
