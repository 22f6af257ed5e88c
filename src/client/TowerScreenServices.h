#pragma once
// The client's part of the tower screen's services: the configuration readers over the game data
// and the screen's popups, bound into the record the screen's set-up gathers from the service
// locator.
//
// Main thread only.

#include <functional>
#include <memory>

#include "tower_of_fortune/screen/EntryViewServices.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Client {

class TowerScreenServicesBinder final : public RezidEdUrereru::UI::IEntryViewServicesBinder {
public:
    // Without game data the readers stay empty (the screen then uses default sections).
    explicit TowerScreenServicesBinder(std::shared_ptr<Player::IGameDataProvider> gameData);
    void Bind(RezidEdUrereru::UI::EntryViewServices& services,
              std::function<std::shared_ptr<RezidEdUrereru::RezidEdUrereruGameModel>()> runningGame) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

}  // namespace Brask::Tezra::Client
