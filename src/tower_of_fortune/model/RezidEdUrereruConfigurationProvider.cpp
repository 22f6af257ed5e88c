/*
 * Looks the tower's section up in the master data on each request and keeps only the data provider
 * itself.
 */
#include "tower_of_fortune/model/RezidEdUrereruConfigurationProvider.h"

#include <utility>

#include "player/controller/IGameDataProvider.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"

namespace Brask::Tezra::RezidEdUrereru::Configuration {

RezidEdUrereruConfigurationProvider::RezidEdUrereruConfigurationProvider(
    std::shared_ptr<Player::IGameMasterDataProvider> gameMasterDataProvider)
    : m_gameMasterDataProvider(std::move(gameMasterDataProvider)) {}

// The caller shares ownership, so a section it holds stays alive even after other master data is
// installed.
std::shared_ptr<RezidEdUrereruConfiguration> RezidEdUrereruConfigurationProvider::GetConfiguration() {
    return m_gameMasterDataProvider->GameMasterData()->RezidEdUrereru;
}

}  // namespace Brask::Tezra::RezidEdUrereru::Configuration
