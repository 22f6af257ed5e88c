#pragma once
// Builds the gateway client for one base address: makes the blueprint folder when it is missing,
// composes ApiGatewayClient over a new gateway HTTP stack (HttpClientFactory), a JSON serializer
// with the wire settings and the current gateway configuration, and starts erasing every
// blueprint copy in the background when the configuration asks for it (EraseBlueprintCacheOnBoot)
// or this is the first start of a new client version. The erase never fails the creation: its
// failure is written to the engine log. Nothing is sent.
//
// CreateApiGatewayClient, which composes the client itself, may be overridden.
//
// Main thread.

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"

#include <memory>
#include <string>

#include "server/client/gateway/IApiGatewayClient.h"
#include "server/ports/rewards/GatewayResourceServices.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {
class IBlueprintDecryptor;
class IEncryptedJsonRepositoryFileHandler;
}  // namespace Brask::Tezra::GameServer::Common::Blueprints

namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
class IBlueprintRepositoryPathProvider;

// The gateway client for a base address (the start-up step's view of the factory).
class IApiGatewayClientFactory {
public:
    virtual ~IApiGatewayClientFactory() = default;
    virtual std::shared_ptr<IApiGatewayClient> Create(const std::string& baseAddress) = 0;
};
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Vantor {
class INewClientVersionCheck;
}

namespace Brask::Tezra::Commons::ApiGateway {

class HttpClientFactory;

class ApiGatewayClientFactory : public Online::IApiGatewayClientFactory {
public:
    using ConfigurationProvider = Configuration::IConfigurationDataProvider<Online::ApiGatewayConfiguration>;

    // ArgumentNullException for a null service.
    ApiGatewayClientFactory(
        std::shared_ptr<HttpClientFactory> httpClientFactory,
        std::shared_ptr<ConfigurationProvider> configurationProvider,
        std::shared_ptr<Vantor::INewClientVersionCheck> clientVersionInformation,
        std::shared_ptr<GameServer::Common::Blueprints::IBlueprintDecryptor> decryptor,
        std::shared_ptr<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
        std::shared_ptr<Online::IBlueprintRepositoryPathProvider> pathProvider,
        std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> resourceServices);

    // Raises what the folder creation or the composition raises (a base address the HTTP stack
    // refuses among them).
    std::shared_ptr<Online::IApiGatewayClient> Create(const std::string& baseAddress) override;

protected:
    virtual std::shared_ptr<Online::IApiGatewayClient> CreateApiGatewayClient(const std::string& baseAddress);

private:
    std::shared_ptr<HttpClientFactory> m_httpClientFactory;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Vantor::INewClientVersionCheck> m_clientVersionInformation;
    std::shared_ptr<GameServer::Common::Blueprints::IBlueprintDecryptor> m_decryptor;
    std::shared_ptr<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler> m_encryptedFileHandler;
    std::shared_ptr<Online::IBlueprintRepositoryPathProvider> m_pathProvider;
    std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> m_resourceServices;
};

}  // namespace Brask::Tezra::Commons::ApiGateway
