#pragma once
// The badge resolver factories of the golden pig, the adventure tab and button until those
// screens are built: each answers the badge off. The factories of
// one event take that event (a std::shared_ptr<const Event>) as their data.
//
// Main thread only.

#include <any>
#include <memory>

#include "server/model/events/Event.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Events::NotificationBadge {

using EventData = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

// Answers off for the event it was given.
class OffForEventBadgeResolverFactory : public UI::BadgeResolverFactory<EventData> {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return std::make_shared<UI::StaticStateBadgeResolver>(false);
    }

protected:
    explicit OffForEventBadgeResolverFactory(const std::any& data) : BadgeResolverFactory(data) {}
};

class GoldenPigBadgeResolverFactory final : public OffForEventBadgeResolverFactory {
public:
    explicit GoldenPigBadgeResolverFactory(const std::any& eventData) : OffForEventBadgeResolverFactory(eventData) {}
};

}  // namespace Brask::Tezra::Events::NotificationBadge
