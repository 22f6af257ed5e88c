#pragma once
// Serves the tower's section of the master configuration to code that is not handed it: the
// section object of the document installed at the moment of each call (no copy is held, so a
// replaced master configuration is seen at once, and a change made to the object is seen by every
// reader of that document).
//
// Main thread only.

#include <memory>
#include <tuple>

namespace Brask::Tezra::Player {
class IGameMasterDataProvider;
}
namespace Brask::Tezra::RezidEdUrereru {
struct RezidEdUrereruConfiguration;
}

namespace Brask::Tezra::RezidEdUrereru::Configuration {

class IRezidEdUrereruConfigurationProvider {
public:
    virtual ~IRezidEdUrereruConfigurationProvider() = default;
    virtual std::shared_ptr<RezidEdUrereruConfiguration> GetConfiguration() = 0;
};

class RezidEdUrereruConfigurationProvider final : public IRezidEdUrereruConfigurationProvider {
public:
    using Interfaces = std::tuple<IRezidEdUrereruConfigurationProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IGameMasterDataProvider>>;

    explicit RezidEdUrereruConfigurationProvider(
        std::shared_ptr<Player::IGameMasterDataProvider> gameMasterDataProvider);

    // The master configuration's "RezidEdUrereru" section; raises what the game data provider
    // raises before the master data is set up.
    std::shared_ptr<RezidEdUrereruConfiguration> GetConfiguration() override;

private:
    std::shared_ptr<Player::IGameMasterDataProvider> m_gameMasterDataProvider;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Configuration
