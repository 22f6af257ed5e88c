/*
 * Turns game-server requests and responses into single lines of text for the debug logger.
 * LoggingHandler calls HttpLogger before it passes a request inward and again when the answer
 * returns; HttpLogger reads the level and picks a writer, which shapes its line with the static
 * helpers of HttpLogHandlerBase. Response lines take their id from the request attached to the
 * response, so that link has to be set before logging. The only state here that changes after
 * construction is the flag that limits the bad-level error to one line.
 */
#include "server/client/http/HttpLogger.h"

#include <string_view>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/net/WebRequest.h"
#include "runtime/Exception.h"
#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/text/Format.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Frameworks::Net::Http::Logging {

namespace {

using Online::HeaderConstants;

// Names handed to ToString for both requests and responses. A new header with a secret value has
// to be added here to be treated the same way.
const std::vector<std::string>& SecretHeaders() {
    static const std::vector<std::string> names{HeaderConstants::ClientSecret, HeaderConstants::AccessToken};
    return names;
}

// A null request and a missing header both give an empty id, so callers can log without checking
// first.
std::string RequestIdOf(const Runtime::Net::HttpRequestMessage* request) {
    if (!request) return {};
    return request->Headers().GetValue(HeaderConstants::RequestId).value_or(std::string());
}

// The first header whose name matches exactly, letter case included, gives the id.
std::string RequestIdOf(const Engine::WebRequest& request) {
    for (const auto& header : request.RequestHeaders())
        if (header.Name == HeaderConstants::RequestId) return header.Value;
    return {};
}

std::string AddressOf(const Runtime::Net::HttpRequestMessage* request) {
    return request && request->RequestUri() ? request->RequestUri()->ToString() : std::string();
}

}  // namespace

HttpLogHandlerBase::HttpLogHandlerBase(std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_logger(std::move(logger)) {
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

std::string HttpLogHandlerBase::Colored(const std::string& color, const std::string& line) {
    return "<color=" + color + ">" + line + "</color>";
}

std::string HttpLogHandlerBase::FullLine(const std::string& type, const std::string& prefix, const std::string& id,
                                         const std::string& message) {
    return type + " - " + prefix + " - " + id + " - " + message;
}

std::string HttpLogHandlerBase::ShortLine(const std::string& tag, const std::string& method, const std::string& address,
                                          int64_t status, int64_t size, const std::string& id,
                                          const std::string& prefix) {
    // With tag HttpClient, method GET, address A, status 200, size 512, id 7 and no prefix, the
    // line reads "[HttpClient] GET A, status: 200, size: 512b, id: 7", in green.
    std::string line =
        Runtime::Format("[{0}] {1} {2}, status: {3}, size: {4}b, id: {5}", tag, method, address, status, size, id);
    if (!prefix.empty()) line += ", " + prefix;
    return Colored(status == 200 ? "green" : "red", line);
}

void HttpLogHandlerBase::Write(const std::string& line) { m_logger->Log(line); }

void HttpRequestLogHandler::LogFull(const Runtime::Net::HttpRequestMessage& request, const std::string& prefix) {
    Write(Colored("cyan",
                  FullLine("HttpRequestMessage", prefix, RequestIdOf(&request), request.ToString(SecretHeaders()))));
}

void HttpResponseLogHandler::LogShort(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix) {
    const auto* request = response.RequestMessage().get();
    // A response without content is logged with size 0.
    const int64_t size = response.Content() ? response.Content()->ContentLength() : 0;
    Write(ShortLine("HttpClient", request ? request->Method().ToString() : std::string(), AddressOf(request),
                    response.StatusCodeValue(), size, RequestIdOf(request), prefix));
}

void HttpResponseLogHandler::LogFull(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix) {
    // The colour follows IsSuccessStatusCode, not the exact 200 of the short line, so a success
    // status such as 201 is green here and red there.
    Write(Colored(response.IsSuccessStatusCode() ? "green" : "red",
                  FullLine("HttpResponseMessage", prefix, RequestIdOf(response.RequestMessage().get()),
                           response.ToString(SecretHeaders()))));
}

void StagebindWebRequestLogHandler::LogShort(const Engine::WebRequest& request, const std::string& prefix) {
    // Before completion there is no final status or size to report.
    if (!request.IsDone()) return;
    Write(ShortLine("StagebindWebRequest", request.Method(), request.Url(), request.ResponseCode(),
                    static_cast<int64_t>(request.DownloadedBytes().size()), RequestIdOf(request), prefix));
}

void StagebindWebRequestLogHandler::LogFull(const Engine::WebRequest& request, const std::string& prefix) {
    const std::string id = RequestIdOf(request);
    // One object stands for both request and response here, and IsDone tells which to log. A
    // finished request is judged by its Result, not by its status code: success logs the
    // downloaded text, any other result logs the error text.
    if (request.IsDone()) {
        if (request.Result() == Engine::WebRequestResult::Success)
            Write(Colored("green", FullLine("StagebindWebResponse", prefix, id, request.DownloadedText())));
        else Write(Colored("red", FullLine("[StagebindWebResponse -- ERROR]", prefix, id, request.Error())));
        return;
    }
    std::string message = request.Url() + " - ";
    // Headers are picked by name, so the client secret and the access token stay out of the line,
    // and a new header does not appear until it is listed here. With both present, the message
    // reads "URL - Brask-App-Env: E - Request-Id: I - ".
    for (const char* name : {HeaderConstants::AppEnv, HeaderConstants::RequestId})
        for (const auto& header : request.RequestHeaders())
            if (header.Name == name) message += header.Name + ": " + header.Value + " - ";
    Write(Colored("white", FullLine("[StagebindWebRequest]", prefix, id, message)));
}

// The logger is copied rather than moved because four members need it. A null logger is caught by
// the base constructor of m_request, before the body runs, so with both arguments null the logger
// is the one reported.
HttpLogger::HttpLogger(std::shared_ptr<HttpConfigurationProvider> configurationProvider,
                       std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_configurationProvider(std::move(configurationProvider)),
      m_logger(logger),
      m_request(logger),
      m_response(logger),
      m_webRequest(logger) {
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

LogLevel HttpLogger::Level() {
    const LogLevel level = m_configurationProvider->GetConfiguration().LogLevel;
    // A value cast from outside the enum, such as 7, gets past this line and ends as Full.
    if (level == LogLevel::None || level == LogLevel::Simple || level == LogLevel::Full) return level;
    // The atomic exchange returns false to one caller only, so concurrent calls still produce a
    // single error line.
    if (!m_badLevelLogged.exchange(true))
        m_logger->LogError(Runtime::Format("[HttpLogger] LogLevel {0} is not None, Simple or Full; logging as Full.",
                                           static_cast<int32_t>(level)));
    return LogLevel::Full;
}

void HttpLogger::Log(const Runtime::Net::HttpRequestMessage& request, const std::string& prefix) {
    if (Level() == LogLevel::Full) m_request.LogFull(request, prefix);
}

void HttpLogger::Log(const Runtime::Net::HttpResponseMessage& response, const std::string& prefix) {
    switch (Level()) {
        case LogLevel::None:
            return;
        case LogLevel::Simple:
            m_response.LogShort(response, prefix);
            return;
        // Level returns only None, Simple or Full, so this branch means Full.
        default:
            m_response.LogFull(response, prefix);
            return;
    }
}

void HttpLogger::Log(const Engine::WebRequest& webRequest, const std::string& prefix) {
    switch (Level()) {
        case LogLevel::None:
            return;
        case LogLevel::Simple:
            m_webRequest.LogShort(webRequest, prefix);
            return;
        default:
            m_webRequest.LogFull(webRequest, prefix);
            return;
    }
}

LoggingHandler::LoggingHandler(std::shared_ptr<Runtime::Net::HttpMessageHandler> innerHandler,
                               std::shared_ptr<IHttpLogger> logger)
    : DelegatingHandler(std::move(innerHandler)), m_logger(std::move(logger)) {
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> LoggingHandler::SendAsync(
    std::shared_ptr<Runtime::Net::HttpRequestMessage> request, Runtime::CancellationToken cancellationToken) {
    // Logged before the send, so at Full an attempt that fails with an error still leaves its
    // request line.
    m_logger->Log(*request, std::string());
    auto response = co_await DelegatingHandler::SendAsync(request, cancellationToken);
    // The writers read method, address and id through the response's request; without this link
    // those fields would be empty. A request that the inner handler has already attached is kept.
    if (response && !response->RequestMessage()) response->SetRequestMessage(request);
    // A null response is returned to the caller without a line.
    if (response) m_logger->Log(*response, std::string());
    co_return response;
}

}  // namespace Brask::Tezra::Frameworks::Net::Http::Logging
