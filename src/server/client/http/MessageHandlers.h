#pragma once
// Three handlers of the gateway stack, the first two between the retry handler and logging:
//
// MaintenanceRequestHandler: when the HttpConfiguration's UseMaintenanceMode
// is on and an attempt answers 503, hands the server-maintenance error (code
// 17) to the error popup handler and passes the 503 on unchanged, without
// waiting for the handling to end (its popup is the main thread's, which a
// blocking caller may hold). Errors of the inner handler pass through.
//
// RequestIdHandler: gives every attempt its own "Request-Id" (a new random
// GUID, hyphenated lower case), replacing any the request carried, so each
// request sent carries exactly one.
//
// GameServerLimitsHandler, over the transport: puts the game server's transfer
// limits (GameServerTransferLimits.h: no redirect followed, a bounded answer)
// on every attempt, whatever the request carried.
//
// Threads: any thread, several requests at once.

#include <memory>

#include "runtime/net/HttpMessageHandler.h"
#include "server/client/config/HttpConfiguration.h"

namespace Brask::Tezra::Online {
class IDetailedErrorResponseHandler;
}

namespace Brask::Tezra::Frameworks::Net::Http {

class MaintenanceRequestHandler final : public Runtime::Net::DelegatingHandler {
public:
    MaintenanceRequestHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
                              std::shared_ptr<Online::IDetailedErrorResponseHandler> errorHandler,
                              std::shared_ptr<HttpConfigurationProvider> configurationProvider);

    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> SendAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
        Runtime::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<Online::IDetailedErrorResponseHandler> m_errorHandler;
    std::shared_ptr<HttpConfigurationProvider> m_configurationProvider;
};

class RequestIdHandler final : public Runtime::Net::DelegatingHandler {
public:
    explicit RequestIdHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler);

    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> SendAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
        Runtime::CancellationToken cancellationToken) override;
};

class GameServerLimitsHandler final : public Runtime::Net::DelegatingHandler {
public:
    explicit GameServerLimitsHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler);

    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> SendAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
        Runtime::CancellationToken cancellationToken) override;
};

}  // namespace Brask::Tezra::Frameworks::Net::Http
