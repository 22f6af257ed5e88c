#pragma once
// The clan chat over MessagePack, and the clan client beside it.
//
// MessagePackHttpClient sends a request through the gateway HTTP client's raw
// send (the handler chain applies; statuses are not mapped to errors there):
// "Accept: application/x-msgpack" always, and a body only for a request
// record, as "application/x-msgpack". A 2xx answer's bytes are decoded into
// the response type (MessagePack.h; a body that does not decode fails with
// FormatException); any other status fails with HttpRequestException whose
// message is the body's text. Transport and handler-chain failures pass
// through unchanged.
//
//   GET  "chat/1/clans/<clan id>/messages?since=<since>"   list of ChatMessage
//   POST "chat/1/clans/<clan id>/messages"                 MessageRequest -> ChatMessage
//
// The chat client does not check MessageRequest::IsValid; callers do. A post
// that timed out may be retried by the handler chain and so arrive twice.
//
// Threads: as the gateway HTTP client; no state of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/GatewayClientSupport.h"
#include "server/client/gateway/MessagePack.h"
#include "server/model/clans/ChatMessages.h"

namespace Brask::Tezra::Gateway::Clients {

using Bytes = std::vector<uint8_t>;

class IMessagePackHttpClient {
public:
    static constexpr const char* MediaType = "application/x-msgpack";

    virtual ~IMessagePackHttpClient() = default;

    // The answer's bytes for a success status; `body` absent sends none.
    virtual Runtime::Task<Bytes> SendBytesAsync(std::string path, Runtime::Net::HttpMethod method,
                                                std::optional<Bytes> body, Runtime::CancellationToken cancellation) = 0;

    // Without a request body.
    template <class TResponse>
    Runtime::Task<std::optional<TResponse>> SendAsync(std::string path, Runtime::Net::HttpMethod method,
                                                      Runtime::CancellationToken cancellation) {
        return Decode<TResponse>(
            SendBytesAsync(std::move(path), std::move(method), std::nullopt, std::move(cancellation)));
    }
    // With the request record when one is given.
    template <class TRequest, class TResponse>
    Runtime::Task<std::optional<TResponse>> SendAsync(std::string path, Runtime::Net::HttpMethod method,
                                                      std::optional<TRequest> request,
                                                      Runtime::CancellationToken cancellation) {
        std::optional<Bytes> body;
        if (request) body = MessagePackCodec<TRequest>::Serialize(request);
        return Decode<TResponse>(
            SendBytesAsync(std::move(path), std::move(method), std::move(body), std::move(cancellation)));
    }

private:
    template <class TResponse>
    static Runtime::Task<std::optional<TResponse>> Decode(Runtime::Task<Bytes> answer) {
        Bytes bytes = co_await answer;
        co_return MessagePackCodec<TResponse>::Deserialize(bytes);
    }
};

class MessagePackHttpClient final : public IMessagePackHttpClient {
public:
    // ArgumentNullException "httpClient".
    explicit MessagePackHttpClient(HttpClientAsyncPtr httpClient);

    Runtime::Task<Bytes> SendBytesAsync(std::string path, Runtime::Net::HttpMethod method, std::optional<Bytes> body,
                                        Runtime::CancellationToken cancellation) override;

private:
    HttpClientAsyncPtr m_httpClient;
};

class IClanChatClient {
public:
    using ChatMessage = GameServer::Common::Models::Clans::ChatMessage;
    using MessageRequest = GameServer::Common::Models::Clans::MessageRequest;

    virtual ~IClanChatClient() = default;
    // The messages after `since` (the newest Time held, or 0).
    virtual Runtime::Task<std::vector<ChatMessage>> GetAllChatMessagesAsync(Runtime::Guid clanId, int64_t since) = 0;
    // The stored message; none when the server answered nil.
    virtual Runtime::Task<std::optional<ChatMessage>> AddChatMessageAsync(Runtime::Guid clanId,
                                                                          MessageRequest request) = 0;
};

class ClanChatClient final : public IClanChatClient {
public:
    static constexpr const char* ClansUri = "chat/1/clans";

    // ArgumentNullException "messagePackHttpClient".
    explicit ClanChatClient(std::shared_ptr<IMessagePackHttpClient> messagePackHttpClient);

    Runtime::Task<std::vector<ChatMessage>> GetAllChatMessagesAsync(Runtime::Guid clanId, int64_t since) override;
    Runtime::Task<std::optional<ChatMessage>> AddChatMessageAsync(Runtime::Guid clanId,
                                                                  MessageRequest request) override;

private:
    std::shared_ptr<IMessagePackHttpClient> m_client;
};

class IClanClient {
public:
    virtual ~IClanClient() = default;
};

// Holds the HTTP client for the clan calls to come.
class ClanClient final : public IClanClient {
public:
    explicit ClanClient(HttpClientPtr httpClient) : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

private:
    HttpClientPtr m_httpClient;
};

}  // namespace Brask::Tezra::Gateway::Clients
