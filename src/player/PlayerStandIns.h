#pragma once
// Stand-ins for the services that start-up already asks for: the run's energy rule, the bird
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
#include "server/client/rest/IPlayerService.h"
#include "server/model/costumes/BirdId.h"

class IObjectStore;


namespace Brask::Tezra::Player {

class PlayerDataController;

// Every run type costs energy when it starts; the run subsystem replaces this
// with its own rule.
class StandInCanLoseEnergyProviderFactory final : public Ports::Game::ICanLoseEnergyProviderFactory {
public:
    std::shared_ptr<Ports::Game::ICanLoseEnergyProvider> Create() override;
};

// The game server cannot be reached: every request answers ServerUnreachable at once. The
// game-server gateway's player client replaces it.
class StandInPlayerService final : public Online::IPlayerService {
public:
    Answer<GameServer::Common::Http::Players::LoginResponse> LoginPlayer(
        GameServer::Common::Http::Players::LoginRequest request) override;
    Answer<GameServer::Common::Http::Players::PlayerResponse> CreatePlayer(
        GameServer::Common::Http::Players::CreatePlayerRequestV3 request) override;
    Answer<GameServer::Common::Http::Players::PlayerResponse> UpdatePlayer(
        GameServer::Common::Http::Players::UpdatePlayerRequestV3 request) override;
    Answer<GameServer::Common::Models::Players::PrivatePlayerProfile> GetPrivateProfile() override;
    Answer<GameServer::Common::Http::Players::ProfileResponse> GetPlayerProfile(std::string playerId) override;
    Answer<GameServer::Common::Http::Players::QueryPlayersResponse> QueryPlayers(
        GameServer::Common::Http::Players::QueryPlayersRequestV2 request) override;
    Answer<std::string> UpdatePlayerFlockpower(GameServer::Common::Http::Players::UpdatePlayerFlockPowerRequest request) override;
    Answer<std::string> StoreChinesePlayerInformation(
        GameServer::Common::Http::Players::StoreChinesePlayerInformationRequest request) override;
};

// The player's own cards as the data controller holds them (the card repository of the run deck
// replaces it). Set once the data controller exists.
class PlayerDataCardLookup final : public Ports::Game::IGameCardLookup {
public:
    std::shared_ptr<Cards::Card> GetCard(const std::string& identifier) override;
    std::weak_ptr<PlayerDataController> Controller;
};

// No bird ids yet: the level resources are not loaded from them.
class StandInBirdIdRepository final : public GameServer::Common::Models::Costumes::IBirdIdRepository {
public:
    using Interfaces = std::tuple<GameServer::Common::Models::Costumes::IBirdIdRepository>;

    std::vector<GameServer::Common::Models::Costumes::BirdId> Get() override { return {}; }
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get(
        GameServer::Common::Models::Costumes::BirdType) override {
        return {};
    }
};

}  // namespace Brask::Tezra::Player
