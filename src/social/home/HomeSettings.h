#pragma once
// The home window's settings, read from the master configuration once: later configuration
// changes do not reach settings already built.
//
// Main thread only.

#include <memory>
#include <tuple>

namespace Brask::Tezra::Player {
class IGameMasterDataProvider;
}

namespace Brask::Tezra::Social::Home {

struct HomeSettings {
    const bool ShowLabelsOnStartScreenButtons = false;
    const bool UseDailyChallengeEnergy = false;
};

class IHomeSettingsDataProvider {
public:
    virtual ~IHomeSettingsDataProvider() = default;
    virtual std::shared_ptr<const HomeSettings> GetData() = 0;
};

class HomeSettingsDataProvider final : public IHomeSettingsDataProvider {
public:
    using Interfaces = std::tuple<IHomeSettingsDataProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IGameMasterDataProvider>>;
    // Without master data (or without one of its sections) the built-in defaults apply.
    explicit HomeSettingsDataProvider(std::shared_ptr<Player::IGameMasterDataProvider> gameMasterData);
    std::shared_ptr<const HomeSettings> GetData() override;

private:
    std::shared_ptr<Player::IGameMasterDataProvider> m_gameMasterData;
    std::shared_ptr<const HomeSettings> m_settings;
};

}  // namespace Brask::Tezra::Social::Home
