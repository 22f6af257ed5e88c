/*
 * Keeps one optional server configuration and answers region and event questions from it.
 * GetConfigs asks the config service and stores the response through SetConfigs, which keeps the
 * state in step with the configuration; CheckConfigs runs that fetch only while none is stored.
 * Region lookups fall back to a default, while the event getters go through Stored and throw.
 */
#include "server/client/status/ServerConfigController.h"

#include "bootstrap/localization/Locale.h"
#include "runtime/Exception.h"
#include "server/client/rest/PlayerServices.h"
#include "server/ports/player/ServerNotificationFacts.h"

namespace Brask::Tezra::Online {

// An empty country function is replaced here, so GetUserRegion can call the member without testing
// it. The logged-in player may be null.
ServerConfigController::ServerConfigController(std::shared_ptr<IConfigService> configService,
                                               std::shared_ptr<Player::ILoggedInPlayerRegion> loggedInPlayer,
                                               std::function<std::string()> deviceCountryCode)
    : m_configService(std::move(configService)),
      m_loggedInPlayer(std::move(loggedInPlayer)),
      m_deviceCountryCode(deviceCountryCode
                              ? std::move(deviceCountryCode)
                              : std::function<std::string()>(&Frameworks::Localization::Locale::GetDeviceCountryCode)),
      m_defaultRegion(DefaultRegion()) {}

ServerConfigController::Region ServerConfigController::DefaultRegion() {
    Region region;
    region.Id = "INTERNATIONAL";
    region.Name = "International";
    region.UtcOffset = 0;
    return region;
}

void ServerConfigController::SetConfigs(std::optional<ConfigResponse> response) {
    m_configs = std::move(response);
    // Read from the member, because an optional that was moved from still reports a value.
    m_state = m_configs ? ServerConfigState::ConfigStateValid : ServerConfigState::ConfigStateNone;
}

std::shared_ptr<BraskTask<ServerConfigState>> ServerConfigController::CheckConfigs() {
    if (m_state == ServerConfigState::ConfigStateValid) return BraskTask<ServerConfigState>::FromResult(m_state);
    auto result = std::make_shared<BraskTask<ServerConfigState>>();
    // GetConfigs completes its task after storing the response, so the state read here is the new
    // one. The callback uses this controller, which has to live until the fetch ends.
    GetConfigs()->ContinueWith(
        [this, result](const std::shared_ptr<BraskTask<>>&) { result->InternalComplete(m_state); });
    return result;
}

std::shared_ptr<BraskTask<>> ServerConfigController::GetConfigs() {
    auto done = std::make_shared<BraskTask<>>();
    m_configService->GetConfigs()->ContinueWith([this, done](const auto& task) {
        const auto& response = task->Result();
        // An unsuccessful response also drops a configuration stored earlier: the state goes back
        // to none, and the next CheckConfigs fetches again.
        SetConfigs(response.IsSuccessful() ? std::optional<ConfigResponse>(response.Response) : std::nullopt);
        done->Complete();
    });
    return done;
}

ServerConfigController::Region ServerConfigController::GetRegionForIdentifier(const std::string& identifier) const {
    if (!m_configs) return m_defaultRegion;
    // With duplicate identifiers the first region in the list wins.
    for (const Region& region : m_configs->RegionList)
        if (region.Id == identifier) return region;
    return m_defaultRegion;
}

std::vector<ServerConfigController::Region> ServerConfigController::GetRegions() const {
    if (m_configs) return m_configs->RegionList;
    return {m_defaultRegion};
}

ServerConfigController::Region ServerConfigController::GetUserRegion() const {
    if (m_loggedInPlayer) {
        // A logged-in player's region id settles the answer even when it is not in the list: the
        // result is then the default region, and the device's country is not asked.
        if (auto regionId = m_loggedInPlayer->LoggedInPlayerRegionId()) return GetRegionForIdentifier(*regionId);
    }
    const std::string country = m_deviceCountryCode();
    if (country.empty()) return m_defaultRegion;
    return GetRegionForIdentifier(country);
}

// The reference points into the stored configuration, so it holds until the next SetConfigs.
const ServerConfigController::ConfigResponse& ServerConfigController::Stored() const {
    if (!m_configs) throw Runtime::InvalidOperationException("No server configuration is stored.");
    return *m_configs;
}

// Passes the pointer on as stored: Stored checks that there is a configuration, not that it
// contains this part.
std::shared_ptr<GameServer::Common::Models::Configs::EventConfig> ServerConfigController::GetEventConfig() const {
    return Stored().EventConfig;
}

std::shared_ptr<GameServer::Common::Models::Configs::ClanBattleEventConfig>
ServerConfigController::GetClanBattleEventConfig() const {
    return Stored().ClanBattleEventConfig;
}

std::shared_ptr<GameServer::Common::Models::Configs::ScoreTournamentConfiguration>
ServerConfigController::GetTournamentConfig() const {
    return Stored().ScoreTournamentConfig;
}

std::shared_ptr<GameServer::Common::Models::Configs::PlayerActivityConfig>
ServerConfigController::GetPlayerActivityConfig() const {
    return Stored().PlayerActivityConfig;
}

}  // namespace Brask::Tezra::Online
