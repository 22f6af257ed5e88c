#pragma once
// The name of the server environment the client talks to: the master configuration's URL
// settings' environment, or the stored environment when those cannot be read (before the master
// configuration is available, for one). Never fails.

#include <memory>
#include <tuple>

#include "bootstrap/ports/server/ServerEnvironmentProvider.h"

namespace Brask::Tezra::Player {
class IUrlEnvironmentSource;
}
namespace Brask::Tezra::Bootstrap::Environments {
class IEnvironmentDataStorage;
}

namespace Brask::Tezra::Online {

class ServerEnvironmentProvider final : public IServerEnvironmentProvider {
public:
    using Interfaces = std::tuple<IServerEnvironmentProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IUrlEnvironmentSource>,
                                    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage>>;

    ServerEnvironmentProvider(std::shared_ptr<Player::IUrlEnvironmentSource> urlEnvironment,
                              std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environmentDataStorage);

    std::string Get() override;

private:
    std::shared_ptr<Player::IUrlEnvironmentSource> m_urlEnvironment;
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> m_environmentDataStorage;
};

}  // namespace Brask::Tezra::Online
