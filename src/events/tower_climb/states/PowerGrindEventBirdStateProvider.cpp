/*
 * Derives a bird's state afresh at each call from the unlocked birds, the progression data and the
 * server time, and stores nothing itself. The checks form a chain in which the first match
 * decides, so their order is part of the result.
 */
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindEventBirdStateProvider::PowerGrindEventBirdStateProvider(
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_progressionController(std::move(progressionController)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)),
      m_serverTime(std::move(serverTime)) {
    if (!m_progressionController) throw Runtime::ArgumentNullException("progressionController");
    if (!m_playerUnlockedBirds) throw Runtime::ArgumentNullException("playerUnlockedBirds");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

BirdState PowerGrindEventBirdStateProvider::GetState(const std::string& birdId) {
    if (!m_playerUnlockedBirds->UnlockedBird(birdId)) return BirdState::Locked;
    const std::shared_ptr<Events::PowerGrindEventData> data = m_progressionController->GetCurrentProgression();
    // Points into the vector held by data, whose shared pointer keeps it alive until the function
    // returns.
    const Events::PowerGrindBirdProgression* record = nullptr;
    // The list is optional; a missing list counts the same as one without this bird.
    if (data->BirdProgressions) {
        for (const Events::PowerGrindBirdProgression& each : *data->BirdProgressions) {
            if (each.BirdId == birdId) {
                record = &each;
                break;
            }
        }
    }
    if (!record) return BirdState::Available;
    if (record->IsFinished)
        return m_progressionController->HasFullChapterCompletion(birdId) ? BirdState::Finished
                                                                         : BirdState::PartiallyFinished;
    // The comparison is strict: at exactly the time stamp the cooldown is over and the level
    // decides, so level 2 gives Started and level 0 gives Available.
    if (m_serverTime->Now() < record->CooldownTimeStamp) return BirdState::Cooldown;
    return record->Level > 0 ? BirdState::Started : BirdState::Available;
}

}  // namespace Brask::Tezra::PowerGrind
