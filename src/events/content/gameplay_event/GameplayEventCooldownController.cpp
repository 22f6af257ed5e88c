/*
 * Writes the end of the play cooldown into the event's data and moves the event's notification to
 * that same date.
 */
#include "events/content/gameplay_event/GameplayEventCooldownController.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::GameplayEvent {

GameplayEventCooldownController::GameplayEventCooldownController(
    std::shared_ptr<EventController> eventController, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_eventController(std::move(eventController)), m_serverTime(std::move(serverTime)) {}

void GameplayEventCooldownController::SetPlayCooldownForEvent(
    const GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::GameplayEventConfiguration>& event,
    IGameplayChallengeEventData& data) {
    // A cooldown still running is overwritten, not extended: 300 seconds set at 12:00 end at
    // 12:05, and set again at 12:02 they end at 12:07.
    data.PlayCooldown() =
        m_serverTime->Now() + Runtime::TimeSpan::FromSeconds(event.Configuration()->PlayCooldownInSeconds);
    const auto& notifications = m_eventController->Notifications();
    if (notifications == nullptr) return;
    // Clearing has to come first, or it would also remove the notification scheduled here.
    notifications->ClearAllNotifications(event.Id());
    notifications->ScheduleNotification(event.Id(), data.PlayCooldown());
}

}  // namespace Brask::Tezra::Events::GameplayEvent
