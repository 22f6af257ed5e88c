/*
 * Reads the season pass settings afresh from the master data on each Get and keeps no copy between
 * calls.
 */
#include "season_pass/services/SeasonPassConfigurationProvider.h"

#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::SeasonPass::Configuration {

SeasonPassConfigurationProvider::SeasonPassConfigurationProvider(
    std::shared_ptr<Player::IGameMasterDataProvider> gameData)
    : m_gameData(std::move(gameData)) {
    if (!m_gameData) throw Runtime::ArgumentNullException("gameData");
}

SeasonPassConfiguration SeasonPassConfigurationProvider::Get() {
    std::shared_ptr<Player::GameMasterData> document = m_gameData->GameMasterData();
    // The document is tested before its section is read; either one missing gives a default-built
    // configuration.
    if (!document || !document->SeasonPassConfiguration) return SeasonPassConfiguration{};
    // Returned by value, so the caller holds its own object.
    return *document->SeasonPassConfiguration;
}

}  // namespace Brask::Tezra::SeasonPass::Configuration
