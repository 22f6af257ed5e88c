/*
 * Checks a server address and assembles the chain of handlers and clients that serves it. Create
 * builds from the inside out: each object receives the one below it, so the code reads in the
 * reverse of a request's path. The services given to the constructor are shared by all stacks of
 * one factory, while handlers, platform client and default headers are new for each call.
 */
#include "server/client/http/HttpClientFactory.h"

#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "commons/net/JsonClient.h"
#include "runtime/Exception.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpTransport.h"
#include "runtime/net/Uri.h"
#include "server/client/http/HttpClientAdapter.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/http/MessageHandlers.h"
#include "server/client/http/RetryRequestHandler.h"

namespace Brask::Tezra::Commons::ApiGateway {

namespace {

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

}  // namespace

HttpClientFactory::HttpClientFactory(std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> logger,
                                     std::shared_ptr<Online::IHttpHeaderProvider> headerProvider,
                                     std::shared_ptr<Online::IAccessTokenSource> sessionProvider,
                                     std::shared_ptr<ConfigurationProvider> configurationProvider,
                                     std::shared_ptr<Online::IDetailedErrorResponseHandler> errorHandler,
                                     std::shared_ptr<Online::IHttpTimeoutHandler> timeoutHandler,
                                     HttpStackOptions options)
    : m_configurationProvider(std::move(configurationProvider)),
      m_headerProvider(std::move(headerProvider)),
      m_logger(std::move(logger)),
      m_sessionProvider(std::move(sessionProvider)),
      m_errorHandler(std::move(errorHandler)),
      m_timeoutHandler(std::move(timeoutHandler)),
      m_options(std::move(options)) {
    // The checks read the members, since the parameters have already been moved from. The options
    // are not checked because null is a valid value there.
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
    if (!m_headerProvider) throw Runtime::ArgumentNullException("headerProvider");
    if (!m_sessionProvider) throw Runtime::ArgumentNullException("sessionProvider");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_errorHandler) throw Runtime::ArgumentNullException("errorHandler");
    if (!m_timeoutHandler) throw Runtime::ArgumentNullException("timeoutHandler");
}

std::shared_ptr<Vantor::HttpClientAdapter> HttpClientFactory::Create(const std::string& baseAddress) const {
    using namespace Frameworks::Net::Http;
    const Runtime::Net::Uri address(baseAddress);
    // Scheme http passes with host localhost and throws with a remote host; ftp throws even with
    // localhost. A refused address throws before any handler is built.
    if (address.Scheme() != "https" && !(address.Scheme() == "http" && IsLoopbackHost(address.Host())))
        throw Runtime::ArgumentException("The game-server address must be https (plain http only for a loopback host).",
                                         "baseAddress");

    // A transport set in the options is shared by every stack this factory creates; the default
    // one belongs to a single stack.
    std::shared_ptr<Runtime::Net::HttpMessageHandler> transport =
        m_options.Transport ? m_options.Transport : std::make_shared<Runtime::Net::HttpTransport>();
    auto limits = std::make_shared<GameServerLimitsHandler>(transport);
    auto logging = std::make_shared<Frameworks::Net::Http::Logging::LoggingHandler>(limits, m_logger);
    auto requestId = std::make_shared<RequestIdHandler>(logging);
    auto maintenance = std::make_shared<MaintenanceRequestHandler>(requestId, m_errorHandler, m_configurationProvider);
    // The scheduler and the clock are passed on as they stand, null included; no default is chosen
    // here.
    auto retry = std::make_shared<RetryRequestHandler>(m_timeoutHandler, maintenance, m_configurationProvider,
                                                       m_options.DelayScheduler, m_options.DateTimeProvider, nullptr);
    auto httpClient = std::make_shared<Runtime::Net::HttpClient>(retry);
    httpClient->SetBaseAddress(address);
    // This bound sits above the retry handler, so one count covers all attempts and waits: 3 x 30
    // s + 9.997 s = 99.997 s, which leaves about 20 s.
    httpClient->SetTimeout(OverallTimeout());
    auto jsonClient = std::make_shared<Brask::Commons::System::Net::Http::JsonClient>(
        httpClient, std::make_shared<Json::JsonSerializerAdapter>(), HealthCheckPath);
    return std::make_shared<Vantor::HttpClientAdapter>(jsonClient, m_headerProvider, m_sessionProvider);
}

}  // namespace Brask::Tezra::Commons::ApiGateway
