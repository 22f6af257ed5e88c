#pragma once
// The tower-climb event's start-screen button: shown once the player's last unlocked saga level
// reaches the event's level requirement, and only until play ends (the end without the grace
// period), which is also when the button goes.
//
// Main thread only.

#include <memory>

#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {

class PowerGrindEventButtonController final : public UI::EventButtonControllerBase {
public:
    // Without progress or a clock the button is not shown.
    PowerGrindEventButtonController(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                    std::shared_ptr<Player::PlayerProgress> progress,
                                    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    bool CanDisplayEventButton() override;
    Runtime::DateTime ButtonEndDate() const override { return ButtonCompletedDate(); }

private:
    std::shared_ptr<Player::PlayerProgress> m_progress;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Events
