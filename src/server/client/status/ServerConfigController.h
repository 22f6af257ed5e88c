#pragma once
// The server configuration the session start-up delivers: clan regions and
// the event, clan-battle, score-tournament and player-activity
// configurations. Without a configuration, or without a match, a region
// lookup gives the default region "INTERNATIONAL" ("International", UTC+0);
// identifiers are compared exactly (case counts).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/async/BraskTask.h"
#include "server/model/common/ConfigResponse.h"
#include "server/model/common/RegionConfig.h"

namespace Brask::Tezra::Player {
class ILoggedInPlayerRegion;
}

namespace Brask::Tezra::Online {

class IConfigService;

enum class ServerConfigState : int32_t { ConfigStateNone = 0, ConfigStateValid = 1 };

class ServerConfigController {
public:
    using Region = GameServer::Common::Models::Configs::Region;
    using ConfigResponse = GameServer::Common::Http::Configs::ConfigResponse;
    using Dependencies = std::tuple<std::shared_ptr<IConfigService>, std::shared_ptr<Player::ILoggedInPlayerRegion>>;

    // The device's country code (Locale::GetDeviceCountryCode unless given).
    ServerConfigController(std::shared_ptr<IConfigService> configService,
                           std::shared_ptr<Player::ILoggedInPlayerRegion> loggedInPlayer,
                           std::function<std::string()> deviceCountryCode = nullptr);

    void SetConfigs(std::optional<ConfigResponse> response);
    std::shared_ptr<BraskTask<ServerConfigState>> CheckConfigs();
    // Fetches the configuration; a failed fetch stores none.
    std::shared_ptr<BraskTask<>> GetConfigs();

    Region GetRegionForIdentifier(const std::string& identifier) const;
    std::vector<Region> GetRegions() const;
    Region GetUserRegion() const;

    // These need a stored configuration (InvalidOperationException without).
    std::shared_ptr<GameServer::Common::Models::Configs::EventConfig> GetEventConfig() const;
    std::shared_ptr<GameServer::Common::Models::Configs::ClanBattleEventConfig> GetClanBattleEventConfig() const;
    std::shared_ptr<GameServer::Common::Models::Configs::ScoreTournamentConfiguration> GetTournamentConfig() const;
    std::shared_ptr<GameServer::Common::Models::Configs::PlayerActivityConfig> GetPlayerActivityConfig() const;

    ServerConfigState State() const noexcept { return m_state; }
    static Region DefaultRegion();

private:
    const ConfigResponse& Stored() const;

    std::shared_ptr<IConfigService> m_configService;
    std::shared_ptr<Player::ILoggedInPlayerRegion> m_loggedInPlayer;
    std::function<std::string()> m_deviceCountryCode;
    std::optional<ConfigResponse> m_configs;
    ServerConfigState m_state = ServerConfigState::ConfigStateNone;
    Region m_defaultRegion;
};

}  // namespace Brask::Tezra::Online
