/*
 * Each accessor asks the document provider for the progress object at the moment of the call and
 * keeps no copy, so reads and writes go to whatever progress the provider currently returns. Apart
 * from one conversion to text, the methods are plain field access. The only decision made here is
 * the free gacha test, which relies on server time.
 */
#include "rewards/screens/gacha/GachaDataHandler.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"

namespace Brask::Tezra::Gachas {

GachaDataHandler::GachaDataHandler(std::shared_ptr<Player::IPlayerDocumentProvider> playerData,
                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_playerData(std::move(playerData)), m_serverTime(std::move(serverTime)) {}

Runtime::DateTime GachaDataHandler::GetTimeForNextFreeGacha() {
    return m_playerData->GetProgress()->TimeForNextFreeGacha;
}

Runtime::DateTime GachaDataHandler::GetTimeForNextBlackBox() {
    return m_playerData->GetProgress()->TimeForNextBlackBox;
}

int32_t GachaDataHandler::GetBlackBoxesReceived() { return m_playerData->GetProgress()->BlackBoxesReceived; }

void GachaDataHandler::SetNextFreeGachaUnlockTime(Runtime::DateTime time) {
    m_playerData->GetProgress()->TimeForNextFreeGacha = time;
}

void GachaDataHandler::SetNextBlackBoxUnlockTime(Runtime::DateTime time) {
    m_playerData->GetProgress()->TimeForNextBlackBox = time;
}

void GachaDataHandler::SetBlackBoxReceivedTime(Runtime::DateTime time) {
    // Month comes first and hours run to 23: five past five in the afternoon of 9 March 2024
    // becomes "03/09/2024 17:05:00".
    m_playerData->GetProgress()->LastTimeBlackBoxWasReceived = time.ToString("MM/dd/yyyy HH:mm:ss");
}

void GachaDataHandler::SetBlackBoxesReceived(int32_t count) { m_playerData->GetProgress()->BlackBoxesReceived = count; }

// At the exact unlock instant the answer is still false.
bool GachaDataHandler::HasUnclaimedFreeGacha() { return GetTimeForNextFreeGacha() < m_serverTime->Now(); }

}  // namespace Brask::Tezra::Gachas
