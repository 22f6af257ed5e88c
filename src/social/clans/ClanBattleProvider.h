#pragma once
// Serves the saved clan-battle section: callers read and change its Value and save through the
// player document.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/sections/social/ClanBattle.h"

namespace Brask::Tezra::Social {

class IClanBattleProvider {
public:
    virtual ~IClanBattleProvider() = default;
    // A new provider over the section of the document held at each of its reads.
    virtual std::shared_ptr<Commons::Persistence::IPersistentDataProvider<ClanBattle>> Get() = 0;
};

class ClanBattleProvider final : public IClanBattleProvider {
public:
    using Interfaces = std::tuple<IClanBattleProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IPlayerDataProvider>>;

    explicit ClanBattleProvider(std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider)
        : m_playerDataProvider(std::move(playerDataProvider)) {}

    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<ClanBattle>> Get() override {
        return std::make_shared<Player::PersistentDataProviderUsingPlayerData<ClanBattle>>(m_playerDataProvider);
    }

private:
    std::shared_ptr<Player::IPlayerDataProvider> m_playerDataProvider;
};

}  // namespace Brask::Tezra::Social
