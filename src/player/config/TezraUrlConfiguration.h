#pragma once
// The game-server addresses (master-configuration key "TezraUrlSettings"): turns a service name
// and a list of path parts into the full address of a request, and names the server environment.
// The bases are deployment settings (DeploymentAddresses), https unless a test allows plain http
// to loopback; the endpoints are computed at every read and are not part of the document.

#include <string>
#include <vector>

namespace Brask::Tezra::Configuration {

struct TezraUrlConfiguration {
    // An environment name that overrides the build's stored one; empty: none.
    std::string ForceEnvironment;
    bool IsCloudPlatformEnabled = false;  // carried; no address depends on it

    // The server base, then `server`, then "/". The private form gives the same.
    static std::string GetServerEndPoint(const std::string& server);
    static std::string GetPrivateServerEndPoint(const std::string& server);

    std::string GameEndpoint() const;
    std::string ChatEndpoint() const;
    std::string MatchmakingEndpoint() const;
    std::string StorageGatewayEndpoint() const;
    std::string PrivateGameEndpoint() const;
    std::string PrivateMatchmakingEndpoint() const;
    // The backend-services address (no trailing "/").
    std::string VantorEndPoint() const;

    // The server base; the argument changes nothing.
    std::string GetBaseEndpoint(bool shouldUseCloudPlatform) const;
    std::string GetPrivateBaseEndpoint() const;
    std::string GetCloudVantorBaseEndpoint() const;

    // The endpoint followed by the parts joined with "/", in which every "//" became "/" in one
    // left-to-right pass (so a, "", "", b gives a//b). CreateVantorUrl puts no separator between
    // the address and the path.
    std::string CreateGameUrl(const std::vector<std::string>& parts) const;
    std::string CreateChatUrl(const std::vector<std::string>& parts) const;
    std::string CreatePrivateGameUrl(const std::vector<std::string>& parts) const;
    std::string CreatePrivateMatchmakingUrl(const std::vector<std::string>& parts) const;
    std::string CreateStorageGatewayUrl(const std::vector<std::string>& parts) const;
    std::string CreateMatchmakingUrl(const std::vector<std::string>& parts) const;
    std::string CreateVantorUrl(const std::vector<std::string>& parts) const;

    // ForceEnvironment when set, else the environment data storage's (a failure of the storage
    // reaches the caller; none registered raises InvalidOperationException).
    std::string GetEnvironment() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ForceEnvironment", s.ForceEnvironment);
        v("IsCloudPlatformEnabled", s.IsCloudPlatformEnabled);
    }
};

}  // namespace Brask::Tezra::Configuration
