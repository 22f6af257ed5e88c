/*
 * Follows the provider to its master data and on to TweakData at each question, so all three must
 * exist before the switch is first asked for.
 */
#include "player/controller/RunActionRecorderSettings.h"

#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Player {

RunActionRecorderSettings::RunActionRecorderSettings(std::shared_ptr<IGameMasterDataProvider> gameMasterDataProvider)
    : m_gameMasterDataProvider(std::move(gameMasterDataProvider)) {}

bool RunActionRecorderSettings::UseRunActionRecorder() {
    return m_gameMasterDataProvider->GameMasterData()->TweakData->UseRunActionRecorder;
}

}  // namespace Brask::Tezra::Player
