#pragma once
// The badge resolver factory of the black-pearl whirl until its screen is built: it answers the
// badge off. The event badges' factories take their event (EventData) as their data.
//
// Main thread only.

#include <memory>

#include "server/model/events/Event.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Events::NotificationBadge {

using EventData = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

class BlackPearlWhirlBadgeResolverFactory final : public UI::StaticStateBadgeResolverFactory {
public:
    BlackPearlWhirlBadgeResolverFactory() : StaticStateBadgeResolverFactory(false) {}
};

}  // namespace Brask::Tezra::Events::NotificationBadge
