#include "player/PlayerStandIns.h"

namespace Brask::Tezra::Player {

std::shared_ptr<IPlayerDataLoadState> StandInPlayerDataProvider::GetPlayerData() { return m_playerData; }

std::string StandInPlayerController::CustomerId() const { return "unknown"; }

std::shared_ptr<IGameCardRepository> StandInPlayerController::CardRepository() { return m_cards; }

}  // namespace Brask::Tezra::Player
