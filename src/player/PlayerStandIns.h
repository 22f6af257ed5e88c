#pragma once
// Stand-ins for the services that start-up already asks for: the player
// controller, the run's energy rule, and, for the master configuration's loader, the bird ids
// (flock) and the remote application configuration (backend services). Each
// answers as a new player on a first start with no server data would
// (defaults everywhere, no customer id).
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

// Every run type costs energy when it starts; the run subsystem replaces this
// with its own rule.
class StandInCanLoseEnergyProviderFactory final : public Ports::Game::ICanLoseEnergyProviderFactory {
public:
    std::shared_ptr<Ports::Game::ICanLoseEnergyProvider> Create() override;
};

class StandInPlayerController final : public IPlayerController {
public:
    using Interfaces = std::tuple<IPlayerController>;

    std::string CustomerId() const override;
    std::shared_ptr<IGameCardRepository> CardRepository() override;

private:
    std::shared_ptr<IGameCardRepository> m_cards = std::make_shared<IGameCardRepository>();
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
