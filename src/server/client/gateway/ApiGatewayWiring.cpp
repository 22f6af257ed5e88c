/*
 * Holds the parts of the gateway wiring that can fail or compute something: the blueprint path,
 * the null checks and the adapters' access to their client. Each forwarding member goes through
 * Client(), which turns an empty adapter into an exception instead of a null dereference.
 */
#include "server/client/gateway/ApiGatewayWiring.h"

#include <filesystem>

#include "engine/Application.h"
#include "runtime/Exception.h"
#include "server/client/gateway/ReportingClients.h"

namespace Brask::Tezra::Online {

BlueprintRepositoryPathProvider::BlueprintRepositoryPathProvider()
    : BlueprintRepositoryPathProvider(::Engine::Application::PersistentDataPath()) {}

// For "/data/app" the path is "/data/app/Blueprints". It is computed once and the folder is not
// created here.
BlueprintRepositoryPathProvider::BlueprintRepositoryPathProvider(const std::string& persistentDataPath)
    : m_path((std::filesystem::path(persistentDataPath) / FolderName).string()) {}

GatewayReportingClientProvider::GatewayReportingClientProvider(
    std::shared_ptr<IApiGatewayClientProvider<Gateway::Clients::IReportingClient>> reportingClients)
    : m_reportingClients(std::move(reportingClients)) {
    if (!m_reportingClients) throw Runtime::ArgumentNullException("reportingClients");
}

// Asks again on each call and keeps no client, so a replaced gateway is picked up.
std::shared_ptr<Server::Client::IReportingClient> GatewayReportingClientProvider::GetReportingClient() {
    return m_reportingClients->GetClient();
}

}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Commons::ApiGateway {

// A second call replaces the earlier client; a null one raises and leaves the current client in
// place.
void ApiGatewayClientAdapter::Initialize(std::shared_ptr<Online::IApiGatewayClient> apiGatewayClient) {
    if (!apiGatewayClient) throw Runtime::ArgumentNullException("apiGatewayClient");
    m_client = std::move(apiGatewayClient);
}

// The reference is for immediate use: Dispose or another Initialize may end the client's life.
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
