/*
 * Posts client error reports to the server's log endpoint and fetches a player's ban information.
 * Every report is first flattened into one string, then goes through Send or SendAsync, which
 * share one atomic count of used slots capped at MaxLogs. A slot is taken before the POST and
 * given back if it throws, so the cap covers successful and running reports. Ban lookups do not
 * touch that count.
 */
#include "server/client/gateway/ReportingClients.h"

#include <vector>

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Gateway::Clients {

namespace {
// The answer is not read: its bytes are taken as they come.
using ReportingClientsUnread = std::vector<uint8_t>;
}  // namespace

ReportingClient::ReportingClient(HttpClientPtr httpClient)
    : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

std::string ReportingClient::ExceptionText(const std::string& message, const std::string& stackTrace) {
    return "Exception:" + message + ", StackTrace:" + stackTrace;
}

// Extends the shorter form, so message "boom", trace "at f" and metadata give "Exception:boom,
// StackTrace:at f, Metadata:" followed by the metadata as JSON.
std::string ReportingClient::ExceptionText(const std::string& message, const std::string& stackTrace,
                                           const Metadata& metadata) {
    return ExceptionText(message, stackTrace) + ", Metadata:" + Runtime::Json::Serialize(metadata);
}

// A plain increment would push the count past the cap on refused reports. When the exchange fails
// it reloads `count`, so the cap is tested again: if two threads both see MaxLogs - 1, one wins
// and the other reads MaxLogs and returns false.
bool ReportingClient::TryTakeSlot() {
    int32_t count = m_logCount.load();
    do {
        if (count >= MaxLogs) return false;
    } while (!m_logCount.compare_exchange_weak(count, count + 1));
    return true;
}

Runtime::Task<void> ReportingClient::SendAsync(std::string text) {
    // Over the cap the report is dropped and the task completes normally, so the caller cannot
    // tell it from a sent one.
    if (!TryTakeSlot()) co_return;
    try {
        Runtime::Task<ReportingClientsUnread> sending =
            m_httpClient->PostAsync<ReportingClientsUnread>(WriteClientErrorLogUri, std::move(text));
        // Awaited inside the try block so that a failure during sending also reaches the handler
        // that gives the slot back.
        co_await sending;
    } catch (...) {
        --m_logCount;
        throw;
    }
}

void ReportingClient::Send(const std::string& text) {
    if (!TryTakeSlot()) return;
    try {
        m_httpClient->Post<ReportingClientsUnread>(WriteClientErrorLogUri, text);
    } catch (...) {
        // Only a failed POST frees its slot; a successful one keeps it for good.
        --m_logCount;
        throw;
    }
}

Runtime::Task<void> ReportingClient::ReportErrorAsync(std::string message) { return SendAsync(std::move(message)); }

// Not a coroutine: the text is built before the task is returned, so the exception need not
// outlive the call.
Runtime::Task<void> ReportingClient::ReportErrorAsync(const Runtime::Exception& exception) {
    return SendAsync(ExceptionText(exception.Message(), exception.StackTrace()));
}

Runtime::Task<void> ReportingClient::ReportErrorAsync(const Runtime::Exception& exception, Metadata metadata) {
    return SendAsync(ExceptionText(exception.Message(), exception.StackTrace(), metadata));
}

Runtime::Task<void> ReportingClient::ReportErrorAsync(std::string message, std::string stackTrace, Metadata data) {
    return SendAsync(ExceptionText(message, stackTrace, data));
}

void ReportingClient::ReportError(const std::string& message) { Send(message); }

void ReportingClient::ReportError(const Runtime::Exception& exception) {
    Send(ExceptionText(exception.Message(), exception.StackTrace()));
}

void ReportingClient::ReportError(const Runtime::Exception& exception, const Metadata& metadata) {
    Send(ExceptionText(exception.Message(), exception.StackTrace(), metadata));
}

BanningClient::BanningClient(HttpClientPtr httpClient) : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

std::string BanningClient::BanInfoPath(const std::string& playerId) {
    return std::string(BanInfoUri) + PathSegment(std::string_view(playerId));
}

BanningClient::BanInfo BanningClient::GetPlayerBanInfo(const std::string& playerId) {
    return m_httpClient->Get<BanInfo>(BanInfoPath(playerId));
}

// `playerId` is read only while the path is built, before the task is returned, so the reference
// need not stay valid while the request runs.
Runtime::Task<BanningClient::BanInfo> BanningClient::GetPlayerBanInfoAsync(const std::string& playerId) {
    return m_httpClient->GetAsync<BanInfo>(BanInfoPath(playerId));
}

}  // namespace Brask::Tezra::Gateway::Clients
