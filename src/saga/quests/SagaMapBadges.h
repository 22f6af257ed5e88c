#pragma once
// The two saga badges, which light up only when nothing else on the start screen calls for the
// player: EnterSagaMap (on the start screen's map button) reads what the other start-screen badges
// show; PlaySagaMap (on the map's start-level button) asks the other badges' own resolvers, with
// one special-events resolver per running event and the daily deals' resolver last, and is not
// held back by the gem shop button's badge.
//
// The badge layer's provider (the shell's BadgeResolverFactoryProvider) hands out the fixed state
// off instead while configuration disables a kind or its saga-progression criteria fail.
//
// Main thread only.

#include <memory>
#include <vector>

#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Saga::NotificationBadge {

// The empty data record of the daily deals' badge resolver. Owned by the shop subsystem, which
// takes this declaration over.
struct DailyDealBadgeResolverData {};

class EnterSagaMapBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    explicit EnterSagaMapBadgeResolverFactory(
        std::shared_ptr<UI::IReadOnlyNotificationBadgeVisibilityTracker> visibilityTracker);
    // The provider is not used.
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;

    // The start-screen kinds but this one, in the enumeration's order.
    static std::vector<UI::NotificationBadgeType> GetTargetedBadgeTypes();
    static std::vector<UI::NotificationBadgeType> GetExcludedBadgeTypes();

private:
    std::shared_ptr<UI::IReadOnlyNotificationBadgeVisibilityTracker> m_visibilityTracker;
};

class PlaySagaMapBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    // Without an event fetcher no event resolvers are asked.
    explicit PlaySagaMapBadgeResolverFactory(std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> events);
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;

    // The start-screen kinds but the excluded ones and those that need data, in the enumeration's
    // order.
    static std::vector<UI::NotificationBadgeType> GetTargetedBadgeTypes();
    static std::vector<UI::NotificationBadgeType> GetExcludedBadgeTypes();
    static std::vector<UI::NotificationBadgeType> GetBadgeTypesWithData();

private:
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> CreateEventBadgeResolvers(
        UI::IBadgeResolverFactoryProvider& provider);
    std::shared_ptr<UI::INotificationBadgeResolver> CreateDailyDealBadgeResolver(
        UI::IBadgeResolverFactoryProvider& provider);

    std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> m_events;
};

}  // namespace Brask::Tezra::Saga::NotificationBadge
