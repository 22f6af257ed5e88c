#pragma once
// The arena's and the Aquilor bootcamp's badge resolver factories until those modes are built:
// each answers the badge off.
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

class EnterAQBBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    EnterAQBBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class AQBFreePlayBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    AQBFreePlayBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::Competitive::NotificationBadge
