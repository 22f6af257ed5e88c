/*
 * Moves clan chat records over HTTP as MessagePack. A ClanChatClient method builds the path and
 * names the record types, the SendAsync templates in the header encode the record, and
 * SendBytesAsync makes the exchange and hands raw bytes back to be decoded. Neither class changes
 * its one member after construction, so calls share nothing but that client pointer.
 */
#include "server/client/gateway/ClanChatClients.h"

#include <memory>

#include "runtime/net/HttpContent.h"
#include "runtime/net/HttpMessageHandler.h"

namespace Brask::Tezra::Gateway::Clients {

MessagePackHttpClient::MessagePackHttpClient(HttpClientAsyncPtr httpClient)
    : m_httpClient(Required(std::move(httpClient), "httpClient")) {}

Runtime::Task<Bytes> MessagePackHttpClient::SendBytesAsync(std::string path, Runtime::Net::HttpMethod method,
                                                           std::optional<Bytes> body,
                                                           Runtime::CancellationToken cancellation) {
    ::Brask::Commons::System::Net::Http::WebRequest request;
    request.Uri = std::move(path);
    request.Method = std::move(method);
    request.CancellationToken = std::move(cancellation);
    // Presence decides here, not length: an engaged but zero-byte body still gets a content object
    // and a Content-Type.
    if (body) {
        auto content = std::make_shared<Runtime::Net::HttpContent>(std::move(*body));
        content->Headers().Add("Content-Type", MediaType);
        request.Content = std::move(content);
    }
    request.Headers["Accept"] = MediaType;
    Runtime::Task<::Brask::Commons::System::Net::Http::HttpResponsePtr> sending =
        m_httpClient->SendAsync(std::move(request));
    auto response = co_await sending;
    // The status has to be checked before the bytes are returned, or an error text would reach the
    // MessagePack decoder. A 404 with the body "no clan" becomes an exception with the message "no
    // clan".
    if (!response->IsSuccessStatusCode()) throw Runtime::Net::HttpRequestException(response->Content()->ReadAsString());
    co_return response->Content()->ReadAsByteArray();
}

ClanChatClient::ClanChatClient(std::shared_ptr<IMessagePackHttpClient> messagePackHttpClient)
    : m_client(Required(std::move(messagePackHttpClient), "messagePackHttpClient")) {}

Runtime::Task<std::vector<ClanChatClient::ChatMessage>> ClanChatClient::GetAllChatMessagesAsync(Runtime::Guid clanId,
                                                                                                int64_t since) {
    // The explicit string_view picks the percent-encoding overload. The temporary string behind it
    // lives until the end of the full expression, so the view stays valid during the call.
    std::string path = std::string(ClansUri) + "/" + PathSegment(clanId) +
                       "/messages?since=" + PathSegment(std::string_view(std::to_string(since)));
    Runtime::Task<std::optional<std::vector<ChatMessage>>> reading = m_client->SendAsync<std::vector<ChatMessage>>(
        std::move(path), Runtime::Net::HttpMethod::Get(), Runtime::CancellationToken::None());
    auto messages = co_await reading;
    // A nil answer becomes an empty list, so the caller cannot tell it from a clan without new
    // messages.
    co_return messages ? std::move(*messages) : std::vector<ChatMessage>{};
}

Runtime::Task<std::optional<ClanChatClient::ChatMessage>> ClanChatClient::AddChatMessageAsync(Runtime::Guid clanId,
                                                                                              MessageRequest request) {
    // The request converts to an engaged optional, so a body is sent on each call.
    return m_client->SendAsync<MessageRequest, ChatMessage>(
        std::string(ClansUri) + "/" + PathSegment(clanId) + "/messages", Runtime::Net::HttpMethod::Post(),
        std::move(request), Runtime::CancellationToken::None());
}

}  // namespace Brask::Tezra::Gateway::Clients
