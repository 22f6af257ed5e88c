#include "player/PlayerStandIns.h"

namespace Brask::Tezra::Player {

std::shared_ptr<const Player::GameMasterData> StandInGameDataProvider::GameMasterData() const { return m_masterData; }

std::shared_ptr<const Saga::LevelResources> StandInGameDataProvider::LevelResources() const { return m_levelResources; }

std::shared_ptr<IPlayerDataLoadState> StandInPlayerDataProvider::GetPlayerData() { return m_playerData; }

std::string StandInPlayerController::CustomerId() const { return "unknown"; }

std::shared_ptr<IGameCardRepository> StandInPlayerController::CardRepository() { return m_cards; }

}  // namespace Brask::Tezra::Player
