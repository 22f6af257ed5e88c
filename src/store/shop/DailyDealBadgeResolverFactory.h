#pragma once
// The daily deals' badge resolver factory: it takes the data
// record its badge is made with and answers no resolver (the aggregation of the saga map's badges
// skips a missing resolver). The gem shop's own badges are in store/shop/ShopBadgeResolvers.h.
//
// Main thread only.

#include <any>

#include "saga/quests/SagaMapBadges.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Shop::NotificationBadge {

class DailyDealBadgeResolverFactory final
    : public UI::BadgeResolverFactory<Saga::NotificationBadge::DailyDealBadgeResolverData> {
public:
    explicit DailyDealBadgeResolverFactory(const std::any& data) : BadgeResolverFactory(data) {}
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return nullptr;
    }
};

}  // namespace Brask::Tezra::Shop::NotificationBadge
