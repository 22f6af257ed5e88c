#pragma once
// Asks the game server to exchange resources for the player, and for the
// current purchase count of an exchange: "purchase/<target>/using/<source>"
// and the same followed by "/count", each identifier one path segment
// (percent-encoded where it needs to be). The blocking forms run the task
// forms through their virtual slots on the worker pool and wait
// (TaskHelper::Sync). Failures of the HTTP client reach the caller unchanged.

#include <memory>
#include <string>

#include "commons/net/IHttpClientAsync.h"
#include "rewards/resources/exchange/ExchangeRecords.h"
#include "runtime/tasks/Task.h"

namespace Brask::Game::Commons::Resources::Exchange::Client {

class PurchaseClient {
public:
    explicit PurchaseClient(std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> httpClient)
        : m_httpClient(std::move(httpClient)) {}
    virtual ~PurchaseClient() = default;

    virtual Runtime::Task<ExchangeResult> PurchaseAsync(std::string sourceResourceId, std::string targetResourceId);
    virtual Runtime::Task<ExchangeResult> GetCurrentCountAsync(std::string sourceResourceId,
                                                               std::string targetResourceId);
    virtual ExchangeResult Purchase(const std::string& sourceResourceId, const std::string& targetResourceId);
    virtual ExchangeResult GetCurrentCount(const std::string& sourceResourceId, const std::string& targetResourceId);

    static std::string PurchasePath(const std::string& sourceResourceId, const std::string& targetResourceId);

private:
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClientAsync> m_httpClient;
};

}  // namespace Brask::Game::Commons::Resources::Exchange::Client
