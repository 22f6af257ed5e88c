#pragma once
// The season pass's section of the master configuration, read from the installed master data at
// every call, so a newer document shows at once. A document without the section gives the
// section's built-in defaults; before the master data is set up the game data's
// "GameDataProvider is not initialized." is raised.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "player/sections/season_pass/config/SeasonPassConfiguration.h"

namespace Brask::Tezra::Player {
class IGameMasterDataProvider;
}

namespace Brask::Tezra::SeasonPass::Configuration {

class ISeasonPassConfigurationProvider {
public:
    virtual ~ISeasonPassConfigurationProvider() = default;
    virtual SeasonPassConfiguration Get() = 0;
};

class SeasonPassConfigurationProvider final : public ISeasonPassConfigurationProvider {
public:
    using Interfaces = std::tuple<ISeasonPassConfigurationProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IGameMasterDataProvider>>;
    explicit SeasonPassConfigurationProvider(std::shared_ptr<Player::IGameMasterDataProvider> gameData);

    SeasonPassConfiguration Get() override;

private:
    std::shared_ptr<Player::IGameMasterDataProvider> m_gameData;
};

}  // namespace Brask::Tezra::SeasonPass::Configuration
