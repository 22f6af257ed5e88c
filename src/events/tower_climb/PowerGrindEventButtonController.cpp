/*
 * Works out the button's visibility from the event, the player's progress and the clock anew on
 * each call, so the answer can change while the controller lives.
 */
#include "events/tower_climb/PowerGrindEventButtonController.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "player/document/PlayerProgress.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::Events {

PowerGrindEventButtonController::PowerGrindEventButtonController(
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
    std::shared_ptr<Player::PlayerProgress> progress, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : EventButtonControllerBase(std::move(event)),
      m_progress(std::move(progress)),
      m_serverTime(std::move(serverTime)) {}

bool PowerGrindEventButtonController::CanDisplayEventButton() {
    using Configuration = GameServer::Common::Models::Events::PowerGrindEventConfiguration;
    // The type check has to come before ToEvent, which reads the event as a tower climb.
    if (!m_progress || !m_serverTime || !Event().Is<Configuration>()) return false;
    std::shared_ptr<Configuration> configuration = Event().ToEvent<Configuration>().Configuration();
    if (!configuration) return false;
    // With a minimum of 20, a player at 20 sees the button and one at 19 does not; at the exact
    // end time it is already hidden.
    return m_progress->LastRunUnlocked >= configuration->MinimumSagaLevel &&
           m_serverTime->Now() < ButtonCompletedDate();
}

}  // namespace Brask::Tezra::Events
