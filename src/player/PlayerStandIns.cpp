#include "player/PlayerStandIns.h"

#include "bootstrap/commons/persistence/IObjectStore.h"

namespace Brask::Tezra::Player {

std::shared_ptr<IPlayerDataLoadState> StandInPlayerDataProvider::GetPlayerData() { return m_playerData; }

std::string StandInPlayerController::CustomerId() const { return "unknown"; }

std::shared_ptr<IGameCardRepository> StandInPlayerController::CardRepository() { return m_cards; }

StandInAppConfigProvider::StandInAppConfigProvider(std::shared_ptr<::IObjectStore> store)
    : m_store(std::move(store)) {}

void StandInAppConfigProvider::Fetch(std::function<void(Backend::Vantor::FetchResult)> callback) {
    // The remote request fails; a text in memory still counts, else the stored copy decides.
    if (!m_cached) LoadLocalConfig();
    callback(m_cached ? Backend::Vantor::FetchResult::Success : Backend::Vantor::FetchResult::Error);
}

void StandInAppConfigProvider::LoadLocalConfig() {
    if (m_store && m_store->HasKey(StorageKey)) m_cached = m_store->GetString(StorageKey);
}

}  // namespace Brask::Tezra::Player
