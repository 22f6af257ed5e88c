#pragma once
// The badge resolver factories of the daily quests, the feats, the daily challenge and the free
// shuffle and reload, until those features are built: each answers the badge off.
//
// Main thread only.

#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Progression::NotificationBadge {

class EnterDailyQuestsBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    EnterDailyQuestsBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class DailyQuestsTabBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    DailyQuestsTabBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class FeatsBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    FeatsBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class DailyChallengeBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    DailyChallengeBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

// For FreeShuffleDeck and FreeReloadRoom.
class FreeUsageBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    explicit FreeUsageBadgeResolverFactory(UI::NotificationBadgeType type)
        : StaticStateBadgeResolverFactory(false), m_type(type) {}
    UI::NotificationBadgeType Type() const noexcept { return m_type; }

private:
    UI::NotificationBadgeType m_type;
};

}  // namespace Brask::Tezra::Progression::NotificationBadge
