#pragma once
// Sets up the master configuration at start-up: the game data provider's built-in defaults, then
// the remote application configuration when one is available (a forced fetch, context
// "game_data_initialization"). Declared here because start-up units of every layer run after it;
// the master configuration (player/controller) implements it.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}

namespace Brask::Tezra::Player {

class GameDataProvider;
class IGameMasterDataSynchronizer;

class GameDataInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<GameDataProvider>,
                                    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository>,
                                    std::shared_ptr<IGameMasterDataSynchronizer>>;

    static void DescribeType(Runtime::TypeDescription<GameDataInitializer>& type);

    GameDataInitializer(std::shared_ptr<GameDataProvider> gameDataProvider,
                        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIdRepository,
                        std::shared_ptr<IGameMasterDataSynchronizer> synchronizer);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<GameDataProvider> m_gameDataProvider;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIdRepository;
    std::shared_ptr<IGameMasterDataSynchronizer> m_synchronizer;
};

}  // namespace Brask::Tezra::Player
