#pragma once
// The one shared holder of the last game-server request's outcome, which
// chooses the time-out of each attempt, and which keeps the backend-services
// SDK's own HTTP time-out in step (the login pair while logging in, else the
// assets pair; of a pair the short one while the last request has failed).
// Every game-server sender reports to the same instance.
//
// The outcome only changes while offline mode is enabled. Without an SDK
// time-out setter registered, construction and every update write an error
// line to the engine's log and leave the SDK alone.
//
// Threads: any thread; the outcome flag is atomic, the setter is called under
// the handler's lock.

#include <atomic>
#include <memory>
#include <mutex>
#include <tuple>

#include "runtime/time/TimeSpan.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Tezra::Online {

// Sets the HTTP time-out of the backend-services SDK (the backend services
// implement it over the binding's settings).
class IVantorHttpTimeoutSetter {
public:
    virtual ~IVantorHttpTimeoutSetter() = default;
    virtual void SetHttpTimeout(Runtime::TimeSpan timeout) = 0;
};

class IHttpTimeoutHandler {
public:
    virtual ~IHttpTimeoutHandler() = default;
    virtual bool LastRequestFailed() const = 0;
    virtual void ReportLastRequestFailed() = 0;
    virtual void ReportLastRequestSucceeded() = 0;
    virtual Runtime::TimeSpan GetGameServerTimeout() = 0;
    virtual void SetVantorTimeoutToAssetsTimeout() = 0;
    virtual void SetVantorTimeoutToLoginTimeout() = 0;
};

class HttpTimeoutHandler final : public IHttpTimeoutHandler {
public:
    static constexpr const char* MissingSetterText =
        "Failed to find Timeout property on HttpClientSettings. If you updated vantor SDK, you need to figure out "
        "where they store the timeout";
    static constexpr const char* SetFailedText = "Failed to set timeout on Vantor HttpClient settings";

    using Interfaces = std::tuple<IHttpTimeoutHandler>;
    using Dependencies = std::tuple<std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider>,
                                    std::shared_ptr<IVantorHttpTimeoutSetter>>;

    // `sdkTimeout` may be null (error line).
    HttpTimeoutHandler(std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> offlineMode,
                       std::shared_ptr<IVantorHttpTimeoutSetter> sdkTimeout);

    bool LastRequestFailed() const override { return m_lastRequestFailed.load(); }
    void ReportLastRequestFailed() override;
    void ReportLastRequestSucceeded() override;
    Runtime::TimeSpan GetGameServerTimeout() override;
    void SetVantorTimeoutToAssetsTimeout() override;
    void SetVantorTimeoutToLoginTimeout() override;

private:
    void Report(bool failed);
    void UpdateSdkTimeout(bool login);

    std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> m_offlineMode;
    std::shared_ptr<IVantorHttpTimeoutSetter> m_sdkTimeout;
    std::atomic<bool> m_lastRequestFailed{false};
    std::mutex m_mutex;
};

}  // namespace Brask::Tezra::Online
