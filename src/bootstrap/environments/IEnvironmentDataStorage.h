#pragma once
// Where the chosen server environment is kept. The game-server client, the
// backend login and the analytics targeting read the name.

#include <string>
#include <tuple>

namespace Brask::Tezra::Bootstrap::Environments {

class IEnvironmentDataStorage {
public:
    virtual ~IEnvironmentDataStorage() = default;
    virtual void SetEnvironment(std::string environment) = 0;
    virtual std::string GetEnvironment() = 0;
};

// The production build's storage: always "prod", whatever was set.
class EnvironmentDataStorage final : public IEnvironmentDataStorage {
public:
    using Interfaces = std::tuple<IEnvironmentDataStorage>;

    void SetEnvironment(std::string environment) override;
    std::string GetEnvironment() override;
};

}  // namespace Brask::Tezra::Bootstrap::Environments
