/*
 * Turns a base address into a composed gateway client and decides whether the stored blueprints
 * are erased. Create makes the folder, calls the overridable CreateApiGatewayClient for the
 * composition, then checks the configuration and the client version and may start the erase
 * without waiting for it. The factory keeps its services between calls, while each default
 * composition gets its own serializer and configuration object.
 */
#include "server/client/gateway/ApiGatewayClientFactory.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/ApiGatewaySecurity.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/RewardRepositories.h"

#include <filesystem>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/HttpClientFactory.h"
#include "server/ports/backend/ClientVersionCheck.h"

namespace Brask::Tezra::Commons::ApiGateway {

namespace {

// Passes the service through, so that a constructor can check and store it in one initializer.
template <class T>
std::shared_ptr<T> ApiGatewayClientFactoryRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// The erase's failure goes to the engine log only.
Runtime::Task<void> EraseInBackground(std::shared_ptr<Online::IBlueprintClients> blueprints) {
    // The coroutine takes the blueprint clients by value, so its frame keeps them alive even if
    // the caller drops the gateway client during the erase. Awaiting inside the try brings a
    // failure of the erase to the handler below.
    try {
        co_await blueprints->EraseAllAsync();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("Erasing the blueprint copies failed: ") + error.what());
    }
}

}  // namespace

// Members are initialized in declaration order, so the first missing service is the one named:
// with both httpClientFactory and pathProvider null, the exception says "httpClientFactory".
ApiGatewayClientFactory::ApiGatewayClientFactory(
    std::shared_ptr<HttpClientFactory> httpClientFactory, std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<Vantor::INewClientVersionCheck> clientVersionInformation,
    std::shared_ptr<GameServer::Common::Blueprints::IBlueprintDecryptor> decryptor,
    std::shared_ptr<GameServer::Common::Blueprints::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
    std::shared_ptr<Online::IBlueprintRepositoryPathProvider> pathProvider,
    std::shared_ptr<Resources::Commons::HttpRepositories::IGatewayResourceServices> resourceServices)
    : m_httpClientFactory(ApiGatewayClientFactoryRequired(std::move(httpClientFactory), "httpClientFactory")),
      m_configurationProvider(
          ApiGatewayClientFactoryRequired(std::move(configurationProvider), "configurationProvider")),
      m_clientVersionInformation(
          ApiGatewayClientFactoryRequired(std::move(clientVersionInformation), "clientVersionInformation")),
      m_decryptor(ApiGatewayClientFactoryRequired(std::move(decryptor), "decryptor")),
      m_encryptedFileHandler(ApiGatewayClientFactoryRequired(std::move(encryptedFileHandler), "encryptedFileHandler")),
      m_pathProvider(ApiGatewayClientFactoryRequired(std::move(pathProvider), "pathProvider")),
      m_resourceServices(ApiGatewayClientFactoryRequired(std::move(resourceServices), "resourceServices")) {}

std::shared_ptr<Online::IApiGatewayClient> ApiGatewayClientFactory::Create(const std::string& baseAddress) {
    const std::filesystem::path folder(m_pathProvider->GetPath());
    // create_directories also makes missing parent folders; a failure raises before any client is
    // composed.
    if (!std::filesystem::is_directory(folder)) std::filesystem::create_directories(folder);

    // A virtual call, so a client composed by an override goes through the same erase decision.
    std::shared_ptr<Online::IApiGatewayClient> client = CreateApiGatewayClient(baseAddress);
    const Online::ApiGatewayConfiguration configuration = m_configurationProvider->GetConfiguration();
    // Either condition is enough: with the flag false and a new client version, the copies are
    // still erased. With the flag true, IsNewClientVersion is not called.
    if (configuration.EraseBlueprintCacheOnBoot || m_clientVersionInformation->IsNewClientVersion()) {
        // Create does not await the erase, so the caller can receive the client while copies are
        // still being removed.
        Runtime::Forget(EraseInBackground(client->Blueprints()));
    }
    return client;
}

// Does not make the blueprint folder itself; it relies on Create having done so.
std::shared_ptr<Online::IApiGatewayClient> ApiGatewayClientFactory::CreateApiGatewayClient(
    const std::string& baseAddress) {
    std::shared_ptr<Vantor::HttpClientAdapter> httpClient = m_httpClientFactory->Create(baseAddress);
    auto serializer = std::make_shared<Json::JsonSerializerAdapter>();
    // Copies the current settings into an object of the client's own, so a configuration the
    // provider gives later does not replace it.
    auto configuration = std::make_shared<Online::ApiGatewayConfiguration>(m_configurationProvider->GetConfiguration());
    // The local objects are moved in, but the member services are passed as copies because the
    // factory needs them for its next call.
    return std::make_shared<Online::ApiGatewayClient>(std::move(httpClient), std::move(serializer),
                                                      m_pathProvider->GetPath(), std::move(configuration), m_decryptor,
                                                      m_encryptedFileHandler, m_resourceServices);
}

}  // namespace Brask::Tezra::Commons::ApiGateway
