#pragma once
// Bird states from the climb's data, the player's unlocked birds and the server time, checked in
// this order: locked, no progression (available), finished in full or in part, cooldown, started
// or available. A locked bird is locked whatever its record says; a finished one is never in
// cooldown.
//
// Main thread only.

#include <memory>

#include "events/tower_climb/states/BirdState.h"

namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::PowerGrind {

class IPowerGrindProgressionController;

class PowerGrindEventBirdStateProvider final : public IBirdStateProvider {
public:
    // ArgumentNullException for a missing service.
    PowerGrindEventBirdStateProvider(std::shared_ptr<IPowerGrindProgressionController> progressionController,
                                     std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    BirdState GetState(const std::string& birdId) override;

private:
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

// Whether the start screen's badge of the event was dismissed in this application session. One
// instance lives for the session; it is never saved, so each session starts with the badge
// allowed.
class PowerGrindNotificationBadgeStateController {
public:
    bool HasDismissedNotificationThisSession = false;

    void DismissNotification() { HasDismissedNotificationThisSession = true; }
};

}  // namespace Brask::Tezra::PowerGrind
