#pragma once
// The player's mailbox on the game server, and the debug clients of the
// private endpoints.
//
//   GET  "game/1/mailbox/messages"                           GetMessagesResponse (all messages)
//   POST "game/1/mailbox/messages"                           GetMessagesRequest (segment groups) -> GetMessagesResponse
//   POST "game/1/mailbox/consume"                            ConsumeMessageRequest -> ConsumeMessageResponse
//   POST "private/game/1/events/personal/unlock/<event id>"  no body -> PlayerResource
//
// After a consume, the answer's AffectedResources go into the player-resource
// cache, and after the debug unlock its resource does, in the continuation
// before the caller sees the answer; a failed request or an empty answer
// touches nothing. A consume that timed out may be retried by the handler
// chain and so reach the server twice.
//
// The blocking forms block the caller for the whole request, which runs on
// the worker pool.

#include <memory>

#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/model/mailbox/MailboxRequests.h"

namespace Brask::Tezra::Gateway::Clients {

namespace Mailbox = GameServer::Common::Http::Mailbox;

class IMailboxClient {
public:
    virtual ~IMailboxClient() = default;
    virtual Mailbox::GetMessagesResponse Get() = 0;
    virtual Mailbox::GetMessagesResponse Get(const Mailbox::GetMessagesRequest& request) = 0;
    virtual Runtime::Task<Mailbox::GetMessagesResponse> GetAsync() = 0;
    virtual Runtime::Task<Mailbox::GetMessagesResponse> GetAsync(Mailbox::GetMessagesRequest request) = 0;
    virtual Mailbox::ConsumeMessageResponse Consume(const Mailbox::ConsumeMessageRequest& request) = 0;
    virtual Runtime::Task<Mailbox::ConsumeMessageResponse> ConsumeAsync(Mailbox::ConsumeMessageRequest request) = 0;
};

class MailboxClient final : public IMailboxClient {
public:
    static constexpr const char* BaseUri = "game/1/mailbox";
    static constexpr const char* GetUri = "game/1/mailbox/messages";
    static constexpr const char* ConsumeUri = "game/1/mailbox/consume";

    // ArgumentNullException for a null argument.
    MailboxClient(HttpClientPtr httpClient, PlayerResourceCachePtr cachedPlayerResourceRepository);

    Mailbox::GetMessagesResponse Get() override;
    Mailbox::GetMessagesResponse Get(const Mailbox::GetMessagesRequest& request) override;
    Runtime::Task<Mailbox::GetMessagesResponse> GetAsync() override;
    Runtime::Task<Mailbox::GetMessagesResponse> GetAsync(Mailbox::GetMessagesRequest request) override;
    Mailbox::ConsumeMessageResponse Consume(const Mailbox::ConsumeMessageRequest& request) override;
    Runtime::Task<Mailbox::ConsumeMessageResponse> ConsumeAsync(Mailbox::ConsumeMessageRequest request) override;

private:
    void UpdateCache(const Mailbox::ConsumeMessageResponse& response);

    HttpClientPtr m_httpClient;
    PlayerResourceCachePtr m_cachedPlayerResourceRepository;
};

class DebugEventsClient final {
public:
    static constexpr const char* UnlockPersonalUri = "private/game/1/events/personal/unlock";

    // ArgumentNullException for a null argument.
    DebugEventsClient(HttpClientPtr httpClient, PlayerResourceCachePtr playerResourceRepository);

    // None for an empty answer.
    Runtime::Task<PlayerResourcePtr> UnlockPersonalAsync(Runtime::Guid eventId);

private:
    HttpClientPtr m_httpClient;
    PlayerResourceCachePtr m_playerResourceRepository;
};

// Places of the debug player-resource, billing, season-shop and allow-list
// calls; the private endpoints define none of them yet.
class DebugPlayerResourceClient final {};
class DebugBillingClient final {};
class DebugAqbShopClient final {};
class DebugAllowlistClient final {};

// The debug clients of one development gateway, fixed when it is made.
struct DebugApiGatewayClient {
    HttpClientPtr HttpClient;
    std::shared_ptr<DebugPlayerResourceClient> PlayerResourceClient;
    std::shared_ptr<Clients::DebugBillingClient> DebugBillingClient;
    std::shared_ptr<Clients::DebugAqbShopClient> DebugAqbShopClient;
    std::shared_ptr<DebugEventsClient> EventsClient;
    std::shared_ptr<DebugAllowlistClient> AllowlistClient;
};

}  // namespace Brask::Tezra::Gateway::Clients
