#include "client/GatewayServiceAdapters.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "rewards/conversion/GatewayResourceServices.h"
#include "server/ports/backend/ClientVersionCheck.h"
#include "server/ports/player/GameServerAddress.h"

#include "backend/config/VersionInformation.h"
#include "player/config/TezraUrlConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Wirework {

namespace {

// The URL settings' game-server base; none while the master configuration has no URL settings.
class GameServerAddressSource final : public Configuration::IGameServerAddressSource {
public:
    explicit GameServerAddressSource(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_gameData(std::move(gameData)) {}
    std::string GameServerBaseAddress() override {
        auto settings = m_gameData->TezraUrlSettings();
        return settings ? settings->GetBaseEndpoint(false) : std::string();
    }

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

class NewClientVersionCheck final : public Commons::Vantor::INewClientVersionCheck {
public:
    explicit NewClientVersionCheck(std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation)
        : m_versionInformation(std::move(versionInformation)) {}
    bool IsNewClientVersion() const override { return m_versionInformation->IsNewClientVersion(); }

private:
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> m_versionInformation;
};

}  // namespace

void GatewayServiceAdaptersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<Configuration::IGameServerAddressSource>(
        [](IObjectResolver& resolver) {
            return std::make_shared<GameServerAddressSource>(resolver.Resolve<Player::IGameDataProvider>());
        },
        Lifetime::Singleton);
    builder.Register<Commons::Vantor::INewClientVersionCheck>(
        [](IObjectResolver& resolver) {
            return std::make_shared<NewClientVersionCheck>(
                resolver.Resolve<Commons::Vantor::IClientVersionInformation>());
        },
        Lifetime::Singleton);
    builder.Register<Rewards::GatewayResourceServices>(Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Wirework
