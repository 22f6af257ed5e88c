#pragma once
// Posts log lines to a chat service's incoming web hook.
//
// The web-hook address is a credential: it comes from the creator's settings,
// is kept only to post to and is never written to a log, an exception or the
// console callback.

#include <functional>
#include <memory>
#include <string>

#include "runtime/net/Fwd.h"
#include "runtime/net/Uri.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Competitive::Arena {

class IAsyncLogger {
public:
    virtual ~IAsyncLogger() = default;
    virtual Runtime::Task<void> LogAsync(std::string logLine) = 0;
};

struct SlackLoggerSettings {
    // The incoming web hook's absolute address.
    std::string WebhookAddress;
    // Put before every line, without a separator.
    std::string Prefix;
};

class SlackLogger final : public IAsyncLogger {
public:
    using ConsoleCallback = std::function<void(const std::string&)>;

    // ArgumentException when the address is not an absolute one (the message
    // does not repeat it). `handler` is for tests; null uses the platform's.
    SlackLogger(const SlackLoggerSettings& settings, ConsoleCallback console = {},
                std::shared_ptr<Runtime::Net::HttpMessageHandler> handler = nullptr);
    ~SlackLogger() override;
    SlackLogger(const SlackLogger&) = delete;
    SlackLogger& operator=(const SlackLogger&) = delete;

    // Posts {"text": prefix + line} as "application/json"; completes when the
    // answer has arrived, whatever its status, and faults with the failure
    // of the post. Nothing is retried.
    Runtime::Task<void> LogAsync(std::string logLine) override;

private:
    Runtime::Net::Uri m_webhook;
    std::string m_prefix;
    ConsoleCallback m_console;
    std::shared_ptr<Runtime::Net::HttpClient> m_client;
};

}  // namespace Brask::Tezra::Competitive::Arena
