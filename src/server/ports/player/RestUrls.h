#pragma once
// What the older REST services read of the master configuration's URL settings: the full address
// of a request on one of four endpoints, the path parts joined with "/" and every "//" collapsed in
// one pass before the endpoint is put in front (so the endpoint's "http://" stays). The player
// state implements it over its URL configuration (the composition root adapts it).

#include <string>
#include <vector>

namespace Brask::Tezra::Configuration {

class IRestUrlConfiguration {
public:
    virtual ~IRestUrlConfiguration() = default;
    virtual std::string CreateGameUrl(const std::vector<std::string>& parts) const = 0;
    virtual std::string CreateChatUrl(const std::vector<std::string>& parts) const = 0;
    virtual std::string CreatePrivateGameUrl(const std::vector<std::string>& parts) const = 0;
    virtual std::string CreateStorageGatewayUrl(const std::vector<std::string>& parts) const = 0;
};

}  // namespace Brask::Tezra::Configuration
