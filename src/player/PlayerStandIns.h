#pragma once
// Stand-ins for the services that start-up already asks for: the bird
// ids (flock) for the master configuration's loader, the game server's player endpoints and the
// card lookup of the player's own cards. Each answers as a new player on a first start with no
// server data would.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>
#include <string>

#include "bootstrap/ports/player/PlayerServices.h"
#include "player/document/PlayerData.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "server/model/costumes/BirdId.h"

class IObjectStore;

namespace Brask::Tezra::Player {

class PlayerDataController;

// The player's own cards as the data controller holds them (the card repository of the run deck
// replaces it). Set once the data controller exists.
class PlayerDataCardLookup final : public Ports::Game::IGameCardLookup {
public:
    std::shared_ptr<Cards::Card> GetCard(const std::string& identifier) override;
    std::weak_ptr<PlayerDataController> Controller;
};

}  // namespace Brask::Tezra::Player
