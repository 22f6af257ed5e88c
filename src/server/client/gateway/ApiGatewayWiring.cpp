#include "server/client/gateway/ApiGatewayWiring.h"

#include <filesystem>

#include "engine/Application.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Online {

BlueprintRepositoryPathProvider::BlueprintRepositoryPathProvider()
    : BlueprintRepositoryPathProvider(::Engine::Application::PersistentDataPath()) {}

BlueprintRepositoryPathProvider::BlueprintRepositoryPathProvider(const std::string& persistentDataPath)
    : m_path((std::filesystem::path(persistentDataPath) / FolderName).string()) {}

}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Commons::ApiGateway {

void ApiGatewayClientAdapter::Initialize(std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient) {
    if (!apiGatewayClient) throw Runtime::ArgumentNullException("apiGatewayClient");
    m_client = std::move(apiGatewayClient);
}

Online::IApiGatewayClient& ApiGatewayClientAdapter::Client() {
    if (!m_client) throw Runtime::InvalidOperationException(NotInitializedMessage);
    return *m_client;
}

void DebugApiGatewayClientAdapter::Initialize(std::shared_ptr<Gateway::Clients::DebugApiGatewayClient> debugClient) {
    if (!debugClient) throw Runtime::ArgumentNullException("debugClient");
    m_client = std::move(debugClient);
}

Gateway::Clients::DebugApiGatewayClient& DebugApiGatewayClientAdapter::Client() {
    if (!m_client) throw Runtime::InvalidOperationException(NotAvailableMessage);
    return *m_client;
}

}  // namespace Brask::Tezra::Commons::ApiGateway
