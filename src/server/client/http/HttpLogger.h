#pragma once
// One log line per game-server request or response, at the detail the
// HttpConfiguration's LogLevel chooses (read at every call): None writes
// nothing; Simple writes one short line per response (no request line);
// Full writes a request line and a full response line. Lines go to the
// application logger at information level, wrapped in a colour tag
// ("<color=NAME>line</color>").
//
//   full line:  TYPE - PREFIX - ID - MESSAGE
//   short line: [TAG] METHOD ADDRESS, status: CODE, size: BYTESb, id: ID[, PREFIX]
//               green when the status is exactly 200, else red
//
// ID is the request's "Request-Id" (empty when absent). The values of
// "Tezra-Client-Secret" and "Brask-Access-Token" are never written. A
// LogLevel outside None..Full counts as Full, with one error line the first
// time.
//
// LoggingHandler, the innermost handler of the gateway stack, logs every
// attempt's request and response; an error of the inner handler passes
// through without a line.
//
// Threads: any thread; the writers keep no state.

#include <atomic>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/net/HttpMessageHandler.h"
#include "server/client/config/HttpConfiguration.h"

namespace Engine {
class WebRequest;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Frameworks::Net::Http::Logging {

using HttpConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Online::HttpConfiguration>;

class IHttpLogger {
public:
    virtual ~IHttpLogger() = default;
    virtual void Log(const Runtime::Net::HttpRequestMessage& request, const std::string& prefix) = 0;
    virtual void Log(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix) = 0;
    virtual void Log(const Engine::WebRequest& webRequest, const std::string& prefix) = 0;
};

// The line shapes shared by the writers.
class HttpLogHandlerBase {
public:
    explicit HttpLogHandlerBase(std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    virtual ~HttpLogHandlerBase() = default;

    static std::string Colored(const std::string& color, const std::string& line);
    static std::string FullLine(const std::string& type, const std::string& prefix, const std::string& id,
                                const std::string& message);
    static std::string ShortLine(const std::string& tag, const std::string& method, const std::string& address,
                                 int64_t status, int64_t size, const std::string& id, const std::string& prefix);

protected:
    void Write(const std::string& line);

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class HttpRequestLogHandler final : public HttpLogHandlerBase {
public:
    using HttpLogHandlerBase::HttpLogHandlerBase;
    void LogFull(const Runtime::Net::HttpRequestMessage& request, const std::string& prefix);
};

class HttpResponseLogHandler final : public HttpLogHandlerBase {
public:
    using HttpLogHandlerBase::HttpLogHandlerBase;
    void LogShort(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix);
    void LogFull(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix);
};

class StagebindWebRequestLogHandler final : public HttpLogHandlerBase {
public:
    using HttpLogHandlerBase::HttpLogHandlerBase;
    // Nothing until the request is done.
    void LogShort(const Engine::WebRequest& request, const std::string& prefix);
    // The response once done, else the request (without its secret headers).
    void LogFull(const Engine::WebRequest& request, const std::string& prefix);
};

class HttpLogger final : public IHttpLogger {
public:
    using Interfaces = std::tuple<IHttpLogger>;
    using Dependencies =
        std::tuple<std::shared_ptr<HttpConfigurationProvider>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    HttpLogger(std::shared_ptr<HttpConfigurationProvider> configurationProvider,
               std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    void Log(const Runtime::Net::HttpRequestMessage& request, const std::string& prefix) override;
    void Log(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix) override;
    void Log(const Engine::WebRequest& webRequest, const std::string& prefix) override;

private:
    LogLevel Level();

    std::shared_ptr<HttpConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    HttpRequestLogHandler m_request;
    HttpResponseLogHandler m_response;
    StagebindWebRequestLogHandler m_webRequest;
    std::atomic<bool> m_badLevelLogged{false};
};

class LoggingHandler final : public Runtime::Net::DelegatingHandler {
public:
    LoggingHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler, std::shared_ptr<IHttpLogger> logger);

    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> SendAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage> request,
        Runtime::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<IHttpLogger> m_logger;
};

}  // namespace Brask::Tezra::Frameworks::Net::Http::Logging
