/*
 * Each handler does one job around the inner handler's SendAsync: two prepare the request on its
 * way in, and one inspects the answer on its way out. They keep no state that changes between
 * requests, so what they do depends only on the request, the answer and the current configuration.
 * Because they act per call, a retry handler above them makes them run again for each attempt on
 * the same request object.
 */
#include "server/client/http/MessageHandlers.h"

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/http/GameServerTransferLimits.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Frameworks::Net::Http {

MaintenanceRequestHandler::MaintenanceRequestHandler(
    std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
    std::shared_ptr<Online::IDetailedErrorResponseHandler> errorHandler,
    std::shared_ptr<HttpConfigurationProvider> configurationProvider)
    : DelegatingHandler(std::move(innerHandler)),
      m_errorHandler(std::move(errorHandler)),
      m_configurationProvider(std::move(configurationProvider)) {
    // SendAsync uses both without a test, so a missing one stops construction instead of failing
    // during a request.
    if (!m_errorHandler) throw Runtime::ArgumentNullException("errorHandler");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> MaintenanceRequestHandler::SendAsync(
    std::shared_ptr<Runtime::Net::HttpRequestMessage> request, Runtime::CancellationToken cancellationToken) {
    // Read before the send, so a switch changed while the request is under way takes effect from
    // the next attempt.
    const bool useMaintenanceMode = m_configurationProvider->GetConfiguration().UseMaintenanceMode;
    auto response = co_await DelegatingHandler::SendAsync(request, cancellationToken);
    // The retry handler accepts a 503 as a final answer under the same switch, so one maintenance
    // answer normally leads to one popup and not one per retry.
    if (useMaintenanceMode && response && response->StatusCodeValue() == 503) {
        Online::DetailedErrorResponse error;
        error.errorCode = Online::ErrorCode::ServerMaintenance;
        // The answer goes on at once: its caller may be blocking the main thread, which the
        // handling needs to show its popup and to end.
        Runtime::Forget(m_errorHandler->ShowErrorAsync(std::move(error), true));
    }
    co_return response;
}

RequestIdHandler::RequestIdHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler)
    : DelegatingHandler(std::move(innerHandler)) {}

Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> RequestIdHandler::SendAsync(
    std::shared_ptr<Runtime::Net::HttpRequestMessage> request, Runtime::CancellationToken cancellationToken) {
    // Remove comes first because a retried request still carries the id of its previous attempt;
    // Add alone would put a second value beside it.
    request->Headers().Remove(Online::HeaderConstants::RequestId);
    request->Headers().Add(Online::HeaderConstants::RequestId, Runtime::Guid::NewGuid().ToString());
    return DelegatingHandler::SendAsync(std::move(request), std::move(cancellationToken));
}

GameServerLimitsHandler::GameServerLimitsHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler)
    : DelegatingHandler(std::move(innerHandler)) {}

Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> GameServerLimitsHandler::SendAsync(
    std::shared_ptr<Runtime::Net::HttpRequestMessage> request, Runtime::CancellationToken cancellationToken) {
    // The limits are set before the request is moved into the inner call, which leaves this
    // pointer empty. A null request is passed on untouched for the inner handler to deal with.
    if (request) request->SetTransferLimits(Online::GameServerTransferLimits::Limits());
    return DelegatingHandler::SendAsync(std::move(request), std::move(cancellationToken));
}

}  // namespace Brask::Tezra::Frameworks::Net::Http
