#pragma once
// Stand-ins for the player state services that start-up already asks for:
// the game data and master data, the player document and its sections, and
// the player controller. Each answers as a new player on a first start with
// no server data would (defaults everywhere, no customer id); the player
// state subsystem replaces them with the real services.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/document/PlayerData.h"

namespace Brask::Tezra::Player {

class StandInGameDataProvider final : public IGameDataProvider {
public:
    using Interfaces = std::tuple<IGameDataProvider, IGameMasterDataProvider>;

    std::shared_ptr<const Player::GameMasterData> GameMasterData() const override;
    std::shared_ptr<const Saga::LevelResources> LevelResources() const override;

private:
    std::shared_ptr<const Player::GameMasterData> m_masterData = std::make_shared<const Player::GameMasterData>();
    std::shared_ptr<const Saga::LevelResources> m_levelResources = std::make_shared<const Saga::LevelResources>();
};

class StandInPlayerDataProvider final : public IPlayerDataProvider {
public:
    using Interfaces = std::tuple<IPlayerDataProvider>;

    std::shared_ptr<IPlayerDataLoadState> GetPlayerData() override;

private:
    std::shared_ptr<::PlayerData> m_playerData = std::make_shared<::PlayerData>();
};

class StandInPlayerController final : public IPlayerController {
public:
    using Interfaces = std::tuple<IPlayerController>;

    std::string CustomerId() const override;
    std::shared_ptr<IGameCardRepository> CardRepository() override;

private:
    std::shared_ptr<IGameCardRepository> m_cards = std::make_shared<IGameCardRepository>();
};

// One section of the player document, kept in memory from its defaults.
template <class T>
class StandInPersistentSection final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    std::shared_ptr<T> Value() const override { return m_value; }

private:
    std::shared_ptr<T> m_value = std::make_shared<T>();
};

}  // namespace Brask::Tezra::Player
