#pragma once
// Builds the HTTP client through which every request to the game-server
// gateway passes, one independent stack per Create (its own circuit breaker
// and back-off source):
//
//   HttpClientAdapter (access token in the default headers)
//   -> JsonClient (JSON bodies, status mapping, health check GET "/ping")
//   -> platform HttpClient (base address, default headers, overall bound)
//   -> RetryRequestHandler -> MaintenanceRequestHandler -> RequestIdHandler
//   -> LoggingHandler -> GameServerLimitsHandler -> HttpTransport
//
// So the logging handler sees every attempt with its own "Request-Id", the
// maintenance handler sees every attempt's answer before the retry handler
// judges it, and the JSON client sees only the final answer.
//
// The platform client's overall bound is 120 s: a whole default cycle (three
// 30 s attempts and at most 9.997 s of back-off waits) fits inside it, with
// room for the transfers themselves. It is counted on the wall clock.
//
// The base address must be absolute (UriFormatException otherwise) and
// https; plain http is accepted only for a loopback host (127.0.0.1,
// localhost, [::1]), for local stand-ins of the server (ArgumentException
// otherwise). The transport always checks certificates and host names, follows
// no redirect and bounds every answer (GameServerTransferLimits.h).
// Create does not contact the server.
//
// Threads: Create may be called on any thread; the factory keeps nothing
// that changes after construction.

#include <memory>
#include <string>
#include <tuple>

#include "runtime/time/TimeSpan.h"
#include "server/client/config/HttpConfiguration.h"

namespace Runtime {
class IDelayScheduler;
}
namespace Runtime::Net {
class HttpMessageHandler;
}
namespace Brask::Tezra::Commons::System {
class IDateTimeProvider;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Vantor {
class HttpClientAdapter;
}
namespace Brask::Tezra::Frameworks::Net::Http::Logging {
class IHttpLogger;
}
namespace Brask::Tezra::Online {
class IHttpHeaderProvider;
class IAccessTokenSource;
class IDetailedErrorResponseHandler;
class IHttpTimeoutHandler;
}  // namespace Brask::Tezra::Online

namespace Brask::Tezra::Commons::ApiGateway {

// What a stack runs on; each null member takes its default (tests and benchmarks set them).
struct HttpStackOptions {
    // Attempt time-outs and back-off waits (default: the wall clock).
    std::shared_ptr<Runtime::IDelayScheduler> DelayScheduler;
    // The circuit breaker's clock (default: the device clock).
    std::shared_ptr<System::IDateTimeProvider> DateTimeProvider;
    // The innermost handler (default: a new HttpTransport per stack).
    std::shared_ptr<Runtime::Net::HttpMessageHandler> Transport;
};

class HttpClientFactory {
public:
    using ConfigurationProvider = Configuration::IConfigurationDataProvider<Online::HttpConfiguration>;

    static constexpr Runtime::TimeSpan OverallTimeout() {
        return Runtime::TimeSpan(120 * Runtime::TimeSpan::TicksPerSecond);
    }
    static constexpr const char* HealthCheckPath = "/ping";

    using Dependencies =
        std::tuple<std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger>,
                   std::shared_ptr<Online::IHttpHeaderProvider>, std::shared_ptr<Online::IAccessTokenSource>,
                   std::shared_ptr<ConfigurationProvider>, std::shared_ptr<Online::IDetailedErrorResponseHandler>,
                   std::shared_ptr<Online::IHttpTimeoutHandler>>;

    // ArgumentNullException for a null service.
    HttpClientFactory(std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> logger,
                      std::shared_ptr<Online::IHttpHeaderProvider> headerProvider,
                      std::shared_ptr<Online::IAccessTokenSource> sessionProvider,
                      std::shared_ptr<ConfigurationProvider> configurationProvider,
                      std::shared_ptr<Online::IDetailedErrorResponseHandler> errorHandler,
                      std::shared_ptr<Online::IHttpTimeoutHandler> timeoutHandler, HttpStackOptions options = {});

    std::shared_ptr<Vantor::HttpClientAdapter> Create(const std::string& baseAddress) const;

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Online::IHttpHeaderProvider> m_headerProvider;
    std::shared_ptr<Frameworks::Net::Http::Logging::IHttpLogger> m_logger;
    std::shared_ptr<Online::IAccessTokenSource> m_sessionProvider;
    std::shared_ptr<Online::IDetailedErrorResponseHandler> m_errorHandler;
    std::shared_ptr<Online::IHttpTimeoutHandler> m_timeoutHandler;
    HttpStackOptions m_options;
};

}  // namespace Brask::Tezra::Commons::ApiGateway
