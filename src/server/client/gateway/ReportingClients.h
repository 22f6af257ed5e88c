#pragma once
// The small clients of the gateway: client error reports, the moderator's ban
// lookup, and the products client (which has no calls yet).
//
//   POST "game/1/report"                       the report text as a JSON string
//   GET  "game/1/moderator/baninfo/" + id      BanInfo
//
// Reports: "Exception:" + message + ", StackTrace:" + stack trace, then for a
// report with metadata ", Metadata:" + the metadata as a compact JSON object
// of strings. At most 30 reports per client are sent in the client's life:
// a slot is taken atomically before sending and given back when the report
// fails, so overlapping reports (some come from pool threads) never pass 30
// successes, and a failed report leaves the count as it was. Once 30 are
// sent or in flight, a report completes at once without sending. The answer
// is not read. A report that timed out may be retried by the handler chain
// and so arrive twice.
//
// The ban lookup puts the player id into the path as one percent-encoded
// segment, so a GUID's text comes out unchanged and other text cannot change
// the path.
//
// Threads: reports from any thread; the rest as the HTTP client allows.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "bootstrap/ports/server/ReportingClient.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/players/BanInfo.h"

namespace Brask::Tezra::Gateway::Clients {

using Metadata = std::map<std::string, std::string>;

// The crash diagnostics' call (message, stack trace, metadata) is the report
// of an exception with metadata.
class IReportingClient : public virtual Server::Client::IReportingClient {
public:
    using Server::Client::IReportingClient::ReportErrorAsync;

    virtual Runtime::Task<void> ReportErrorAsync(std::string message) = 0;
    virtual Runtime::Task<void> ReportErrorAsync(const Runtime::Exception& exception) = 0;
    virtual Runtime::Task<void> ReportErrorAsync(const Runtime::Exception& exception, Metadata metadata) = 0;
    virtual void ReportError(const std::string& message) = 0;
    virtual void ReportError(const Runtime::Exception& exception) = 0;
    virtual void ReportError(const Runtime::Exception& exception, const Metadata& metadata) = 0;
};

class ReportingClient final : public IReportingClient {
public:
    static constexpr int32_t MaxLogs = 30;
    static constexpr const char* WriteClientErrorLogUri = "game/1/report";

    // ArgumentNullException "httpClient".
    explicit ReportingClient(HttpClientPtr httpClient);

    Runtime::Task<void> ReportErrorAsync(std::string message) override;
    Runtime::Task<void> ReportErrorAsync(const Runtime::Exception& exception) override;
    Runtime::Task<void> ReportErrorAsync(const Runtime::Exception& exception, Metadata metadata) override;
    Runtime::Task<void> ReportErrorAsync(std::string message, std::string stackTrace, Metadata data) override;
    void ReportError(const std::string& message) override;
    void ReportError(const Runtime::Exception& exception) override;
    void ReportError(const Runtime::Exception& exception, const Metadata& metadata) override;

    // The report texts.
    static std::string ExceptionText(const std::string& message, const std::string& stackTrace);
    static std::string ExceptionText(const std::string& message, const std::string& stackTrace,
                                     const Metadata& metadata);

private:
    bool TryTakeSlot();
    Runtime::Task<void> SendAsync(std::string text);
    void Send(const std::string& text);

    HttpClientPtr m_httpClient;
    // Reports sent or in flight.
    std::atomic<int32_t> m_logCount{0};
};

class BanningClient final {
public:
    using BanInfo = GameServer::Common::Models::Players::BanInfo;
    static constexpr const char* BanInfoUri = "game/1/moderator/baninfo/";

    // ArgumentNullException "httpClient".
    explicit BanningClient(HttpClientPtr httpClient);

    BanInfo GetPlayerBanInfo(const std::string& playerId);
    Runtime::Task<BanInfo> GetPlayerBanInfoAsync(const std::string& playerId);

    static std::string BanInfoPath(const std::string& playerId);

private:
    HttpClientPtr m_httpClient;
};

class IProductsClient {
public:
    virtual ~IProductsClient() = default;
};

// Holds the HTTP client and the resource cache for the product calls to come.
class ProductsClient final : public IProductsClient {
public:
    // ArgumentNullException for a null argument.
    ProductsClient(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceCache)
        : m_httpClient(Required(std::move(httpClient), "httpClient")),
          m_playerResourceCache(Required(std::move(playerResourceCache), "playerResourceCache")) {}

private:
    HttpClientPtr m_httpClient;
    PlayerResourceCachePtr m_playerResourceCache;
};

}  // namespace Brask::Tezra::Gateway::Clients
