/*
 * Reduces two flags of the master configuration to one immutable HomeSettings object, built on the
 * first GetData call and handed out as the same shared pointer from then on.
 */
#include "social/home/HomeSettings.h"

#include <utility>

#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"

namespace Brask::Tezra::Social::Home {

HomeSettingsDataProvider::HomeSettingsDataProvider(std::shared_ptr<Player::IGameMasterDataProvider> gameMasterData)
    : m_gameMasterData(std::move(gameMasterData)) {}

std::shared_ptr<const HomeSettings> HomeSettingsDataProvider::GetData() {
    if (m_settings) return m_settings;
    // The first call belongs after the master data has loaded: a null here gives false for both
    // flags, and that result is cached too.
    auto data = m_gameMasterData ? m_gameMasterData->GameMasterData() : nullptr;
    const bool labels = data && data->TweakData && data->TweakData->ShowLabelsOnStartScreenButtons;
    const bool energy =
        data && data->DailyChallengeConfiguration && data->DailyChallengeConfiguration->UseDailyChallengeEnergy;
    m_settings = std::make_shared<const HomeSettings>(HomeSettings{labels, energy});
    return m_settings;
}

}  // namespace Brask::Tezra::Social::Home
