/*
 * Starts the game data in two steps: default master data is installed first, then the
 * synchronizer's task is handed back for the caller to await.
 */
#include "bootstrap/ports/player/GameDataInitializer.h"

#include "player/controller/GameDataProvider.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player {

GameDataInitializer::GameDataInitializer(
    std::shared_ptr<GameDataProvider> gameDataProvider,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIdRepository,
    std::shared_ptr<IGameMasterDataSynchronizer> synchronizer)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_birdIdRepository(std::move(birdIdRepository)),
      m_synchronizer(std::move(synchronizer)) {}

Runtime::Task<void> GameDataInitializer::InitializeAsync() {
    // Must come first, as the provider refuses an override until Init has run. This is no
    // coroutine, so Init has finished before the caller receives the task.
    m_gameDataProvider->Init(m_birdIdRepository);
    return m_synchronizer->FetchAndOverrideAppConfigDataAsync(true, "game_data_initialization");
}

}  // namespace Brask::Tezra::Player
