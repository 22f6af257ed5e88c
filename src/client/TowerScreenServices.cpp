#include "client/TowerScreenServices.h"

#include <utility>

#include "client/TowerScreenAdapters.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Client {

namespace Tower = RezidEdUrereru;

TowerScreenServicesBinder::TowerScreenServicesBinder(std::shared_ptr<Player::IGameDataProvider> gameData)
    : m_gameData(std::move(gameData)) {}

void TowerScreenServicesBinder::Bind(Tower::UI::EntryViewServices& services,
                                     std::function<std::shared_ptr<Tower::RezidEdUrereruGameModel>()> runningGame) {
    // The popups show over the running game of the screen being set up.
    Wirework::BindTowerScreenPopups(services, std::move(runningGame));
    std::shared_ptr<Player::IGameDataProvider> gameData = m_gameData;
    if (!gameData) return;
    services.ReadConfiguration = [gameData] {
        return Player::ConfigurationDataProvider<Tower::RezidEdUrereruConfiguration>(gameData).GetConfiguration();
    };
    services.ReadPigDetectorConfiguration = [gameData] {
        return Player::ConfigurationDataProvider<Tower::PigDetectorConfiguration>(gameData).GetConfiguration();
    };
    services.ReadFloorConfiguration = [gameData] {
        std::shared_ptr<Tower::ToFFloorConfiguration> floors = gameData->ToFFloorConfiguration();
        return floors ? *floors : Tower::ToFFloorConfiguration{};
    };
    services.ReadTweakData = [gameData] {
        std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
        return tweaks ? *tweaks : Configuration::TweakDataConfiguration{};
    };
}

}  // namespace Brask::Tezra::Client
