#pragma once
// The shop's badge resolver factories until the shop screens and the gem shop are built: each
// answers the badge off. The daily deals' factory is final: it takes the data record its badge is
// made with and answers no resolver (the daily deals have no client yet; the aggregation of the
// saga map's badges skips a missing resolver).
//
// Main thread only.

#include <any>

#include "saga/quests/SagaMapBadges.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Shop::NotificationBadge {

class BonusTabBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    BonusTabBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class GemShopBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    GemShopBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

class DailyDealBadgeResolverFactory final
    : public UI::BadgeResolverFactory<Saga::NotificationBadge::DailyDealBadgeResolverData> {
public:
    explicit DailyDealBadgeResolverFactory(const std::any& data) : BadgeResolverFactory(data) {}
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return nullptr;
    }
};

}  // namespace Brask::Tezra::Shop::NotificationBadge
