/*
 * Composes request addresses in three layers: a base from DeploymentAddresses, a service name
 * closed with a slash, and a path joined from parts. The Create methods only put an endpoint
 * getter and JoinPath together, so a rule about slashes inside the path belongs in JoinPath and
 * one about a service in its getter. Nothing is cached here, and each address asks
 * DeploymentAddresses::Current() again. The environment name is looked up separately, from the
 * override or the registered storage.
 */
#include "player/config/TezraUrlConfiguration.h"

#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/DeploymentAddresses.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Configuration {

namespace {

std::string ServerBase() { return DeploymentAddresses::Current().GameServerBase; }

// Joins with single slashes first and then copies the result, dropping one slash after a copied
// slash when another follows. {"players", "", "42"} becomes "players//42" and then "players/42".
// An empty list gives an empty path, so the address is then the endpoint alone. The slash between
// endpoint and path is not looked at, so a first part that starts with "/" leaves two in a row
// there.
std::string JoinPath(const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += '/';
        joined += parts[i];
    }
    std::string path;
    path.reserve(joined.size());
    for (size_t i = 0; i < joined.size(); ++i) {
        path += joined[i];
        if (joined[i] == '/' && i + 1 < joined.size() && joined[i + 1] == '/') ++i;
    }
    return path;
}

}  // namespace

// Nothing is put between base and service name, so the base has to end with its own slash.
std::string TezraUrlConfiguration::GetServerEndPoint(const std::string& server) { return ServerBase() + server + "/"; }

std::string TezraUrlConfiguration::GetPrivateServerEndPoint(const std::string& server) {
    return GetServerEndPoint(server);
}

std::string TezraUrlConfiguration::GameEndpoint() const { return GetServerEndPoint("game"); }
std::string TezraUrlConfiguration::ChatEndpoint() const { return GetServerEndPoint("chat"); }
std::string TezraUrlConfiguration::MatchmakingEndpoint() const { return GetServerEndPoint("matchmaking"); }
std::string TezraUrlConfiguration::StorageGatewayEndpoint() const { return GetServerEndPoint("storage-gateway"); }
std::string TezraUrlConfiguration::PrivateGameEndpoint() const { return GetPrivateServerEndPoint("private/game"); }
std::string TezraUrlConfiguration::PrivateMatchmakingEndpoint() const {
    return GetPrivateServerEndPoint("private/matchmaking");
}
std::string TezraUrlConfiguration::VantorEndPoint() const { return DeploymentAddresses::Current().VantorAddress; }

std::string TezraUrlConfiguration::GetBaseEndpoint(bool) const { return ServerBase(); }
std::string TezraUrlConfiguration::GetPrivateBaseEndpoint() const { return ServerBase(); }
std::string TezraUrlConfiguration::GetCloudVantorBaseEndpoint() const {
    return DeploymentAddresses::Current().CloudPlatformBase;
}

std::string TezraUrlConfiguration::CreateGameUrl(const std::vector<std::string>& parts) const {
    return GameEndpoint() + JoinPath(parts);
}
std::string TezraUrlConfiguration::CreateChatUrl(const std::vector<std::string>& parts) const {
    return ChatEndpoint() + JoinPath(parts);
}
std::string TezraUrlConfiguration::CreatePrivateGameUrl(const std::vector<std::string>& parts) const {
    return PrivateGameEndpoint() + JoinPath(parts);
}
std::string TezraUrlConfiguration::CreatePrivateMatchmakingUrl(const std::vector<std::string>& parts) const {
    return PrivateMatchmakingEndpoint() + JoinPath(parts);
}
std::string TezraUrlConfiguration::CreateStorageGatewayUrl(const std::vector<std::string>& parts) const {
    return StorageGatewayEndpoint() + JoinPath(parts);
}
std::string TezraUrlConfiguration::CreateMatchmakingUrl(const std::vector<std::string>& parts) const {
    return MatchmakingEndpoint() + JoinPath(parts);
}
std::string TezraUrlConfiguration::CreateVantorUrl(const std::vector<std::string>& parts) const {
    return VantorEndPoint() + JoinPath(parts);
}

std::string TezraUrlConfiguration::GetEnvironment() const {
    // The override is tested first, so a configuration that sets it needs no storage service at
    // all.
    if (!ForceEnvironment.empty()) return ForceEnvironment;
    auto storage = ::ServiceLocator<Bootstrap::Environments::IEnvironmentDataStorage>::Service();
    if (!storage) throw Runtime::InvalidOperationException("No environment data storage is registered.");
    return storage->GetEnvironment();
}

}  // namespace Brask::Tezra::Configuration
