#pragma once
// Whether a tower-climb event still has a bird to play, as the start screen's play badge asks it:
// no while the player dismissed the badge in this session, else yes when the bird of at least one
// chapter is available or started. Locked, cooling-down and finished birds do not count.
//
// Main thread only.

#include <memory>

#include "events/content/gameplay_event/CanPlayEventEvaluators.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::PowerGrind {

class IBirdStateProvider;
class PowerGrindNotificationBadgeStateController;

class PowerGrindEventEvaluator final : public Events::GameplayEvent::ICanPlayEventEvaluator {
public:
    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

    // A null event cannot be played; a null badge controller counts as never dismissed.
    PowerGrindEventEvaluator(std::shared_ptr<const PowerGrindEvent> event,
                             std::shared_ptr<IBirdStateProvider> birdStateProvider,
                             std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController);

    bool CanPlay() override;

private:
    std::shared_ptr<const PowerGrindEvent> m_event;
    std::shared_ptr<IBirdStateProvider> m_birdStateProvider;
    std::shared_ptr<PowerGrindNotificationBadgeStateController> m_badgeStateController;
};

}  // namespace Brask::Tezra::PowerGrind
