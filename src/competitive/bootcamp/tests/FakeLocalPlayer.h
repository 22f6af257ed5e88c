#pragma once
// The local player as the bootcamp tests locate it: the game server's identity "player-7" and an
// account whose customer id ("customer-7") is not the game server's id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/player/PlayerServices.h"
#include "player/controller/SocialManager.h"

namespace Brask::Tezra::ScoreTournament::Testing {

class FakeLocalIdentity final : public Player::ILocalPlayerIdentity {
public:
    std::string PlayerId() override { return "player-7"; }
    std::optional<std::string> GetName() override { return std::nullopt; }
    int32_t AvatarId() override { return 0; }
};

class FakeCustomerAccount final : public Player::IPlayerController {
public:
    std::string CustomerId() const override { return "customer-7"; }
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return nullptr; }
};

}  // namespace Brask::Tezra::ScoreTournament::Testing
