#pragma once
// A section of the player document for the saga services that may be made, and asked, before the
// player is set up: null while the player data provider holds no document.
//
// Main thread only.

#include <memory>
#include <string>

#include "player/controller/PersistentDataProviderUsingPlayerData.h"

namespace Brask::Tezra::Saga {

template <class T>
class PlayerSectionOrNull final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    // `dataName`: the property's name, for a type the document holds more than once.
    explicit PlayerSectionOrNull(std::shared_ptr<Player::IPlayerDataProvider> playerData, std::string dataName = {})
        : m_playerData(playerData), m_section(std::move(playerData), std::move(dataName)) {}

    std::shared_ptr<T> Value() const override {
        return std::dynamic_pointer_cast<::PlayerData>(m_playerData->GetPlayerData()) ? m_section.Value() : nullptr;
    }

private:
    std::shared_ptr<Player::IPlayerDataProvider> m_playerData;
    Player::PersistentDataProviderUsingPlayerData<T> m_section;
};

}  // namespace Brask::Tezra::Saga
