/*
 * Turns a log line into a small JSON message and posts it to a configured web hook. The
 * constructor parses the address once and builds the HTTP client; each LogAsync call then prefixes
 * the line, shows it to the optional console callback and sends its own request through that
 * shared client.
 */
#include "competitive/arena/SlackLogger.h"

#include <utility>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpMessageHandler.h"

namespace Brask::Tezra::Competitive::Arena {

namespace SlackLoggerDetail {

struct WebhookMessage {
    std::string text;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // This key is the name the receiver sees in the posted JSON.
        v("text", s.text);
    }
};
TEZRA_JSON_RECORD(WebhookMessage);
TEZRA_JSON_RECORD_IMPL(WebhookMessage)

}  // namespace SlackLoggerDetail

namespace {

Runtime::Net::Uri WebhookUri(const std::string& address) {
    try {
        return Runtime::Net::Uri(address);
    } catch (const Runtime::Net::UriFormatException&) {
        // The parser's message would quote the address.
        throw Runtime::ArgumentException("The web-hook address is not an absolute address.", "WebhookAddress");
    }
}

}  // namespace

// The address is parsed first, so a malformed one throws before a client is created.
SlackLogger::SlackLogger(const SlackLoggerSettings& settings, ConsoleCallback console,
                         std::shared_ptr<Runtime::Net::HttpMessageHandler> handler)
    : m_webhook(WebhookUri(settings.WebhookAddress)),
      m_prefix(settings.Prefix),
      m_console(std::move(console)),
      m_client(handler ? std::make_shared<Runtime::Net::HttpClient>(std::move(handler))
                       : std::make_shared<Runtime::Net::HttpClient>()) {}

SlackLogger::~SlackLogger() = default;

Runtime::Task<void> SlackLogger::LogAsync(std::string logLine) {
    SlackLoggerDetail::WebhookMessage message{m_prefix + logLine};
    // Runs before the post, so the line reaches the console even when sending fails.
    if (m_console) m_console(message.text);
    auto request = std::make_shared<Runtime::Net::HttpRequestMessage>(Runtime::Net::HttpMethod::Post(), m_webhook);
    request->SetContent(Runtime::Net::HttpContent::FromText(Runtime::Json::Serialize(message), "application/json"));
    // The client lives as long as the post, even past the logger.
    auto client = m_client;
    // From here on only locals are used, none of the logger's members. The answer is discarded.
    co_await client->SendAsync(std::move(request));
}

}  // namespace Brask::Tezra::Competitive::Arena
