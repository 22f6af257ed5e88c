/*
 * Keeps the converted messages in memory and links the mailbox service, the consume client and the
 * picture cache to them. Initialize takes the segment groups that Refresh then sends, so it, or
 * SetGroupIdentifiers, belongs before the first Refresh. A successful answer goes through
 * SetMessages, which swaps the whole list, and DownloadImageAttachments later adds textures to the
 * messages of that list. The messages are shared pointers, so callers holding the list see those
 * additions too.
 */
#include "social/mailbox/MailboxController.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/routines/YieldInstruction.h"
#include "player/controller/PNGTextureImageCache.h"
#include "rewards/conversion/RewardConfigurationConverter.h"
#include "runtime/Exception.h"
#include "server/client/gateway/MailboxClients.h"
#include "social/mailbox/MailboxExtensions.h"
#include "social/mailbox/MailboxService.h"

namespace Brask::Tezra::Mailbox {

namespace {

using GameServer::Common::Http::Mailbox::GetMessagesResponse;

bool MailboxControllerStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The picture addresses the image cache may be asked for: https, or plain http whose host is the
// loopback one (with at most a port). A user part ("http://127.0.0.1:80@other/") names another host.
bool MailboxControllerIsFetchable(const std::string& url) {
    if (MailboxControllerStartsWith(url, "https://")) return true;
    if (!MailboxControllerStartsWith(url, "http://")) return false;
    std::string_view authority = std::string_view(url).substr(std::strlen("http://"));
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    const std::string_view port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
    // Allowing digits only is what rejects a user part after the colon: "80@other" fails at the
    // "@". Without a colon the name stays in the host, and "localhost@other" fails the comparison
    // below.
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return host == "127.0.0.1" || host == "localhost";
}

}  // namespace

// The first three checks only ask whether a provider function was given. What it returns may still
// be null and is checked at each use.
MailboxController::MailboxController(Services services) : m_services(std::move(services)) {
    if (!m_services.Service) throw Runtime::ArgumentNullException("service");
    if (!m_services.ConsumeClient) throw Runtime::ArgumentNullException("mailboxClient");
    if (!m_services.RewardConverter) throw Runtime::ArgumentNullException("rewardConverter");
    if (!m_services.TweakData) throw Runtime::ArgumentNullException("tweakDataConfiguration");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
    if (!m_services.ImageCache) m_services.ImageCache = std::make_shared<Player::PNGTextureImageCache>();
}

void MailboxController::Initialize() {
    SetGroupIdentifiers(m_services.TweakData->GetConfiguration().MailboxSegmentationGroups);
    m_services.ImageCache->Initialize();
}

void MailboxController::SetGroupIdentifiers(std::vector<std::string> groups) {
    m_groupIdentifiers = std::move(groups);
    // Cleared first, since the loop appends and a second call would otherwise extend the old text.
    // Groups "a" and "b" give "a,b"; no groups give an empty text.
    m_combinedGroupIdentifiers.clear();
    for (size_t i = 0; i < m_groupIdentifiers.size(); ++i) {
        if (i > 0) m_combinedGroupIdentifiers += ',';
        m_combinedGroupIdentifiers += m_groupIdentifiers[i];
    }
}

bool MailboxController::HasUnreadMessages() {
    for (const auto& message : m_messages)
        if (!message->Consumed) return true;
    return false;
}

void MailboxController::SetMessages(std::vector<GameServer::Common::Models::Mailbox::Message> messages) {
    // Set before the empty check, so an empty list still counts as a successful refresh although
    // it leaves the messages alone.
    m_hasRefreshedSuccessfullyOnce = true;
    if (messages.empty()) return;
    std::shared_ptr<Rewards::IRewardConfigurationConverter> converter = m_services.RewardConverter();
    if (!converter) throw Runtime::InvalidOperationException("The mailbox has no reward converter.");
    // Built aside and moved in at the end, so an exception during conversion leaves the old
    // messages in place. A list in which nothing converts still replaces them, with an empty one.
    std::vector<std::shared_ptr<MailboxMessage>> converted;
    converted.reserve(messages.size());
    for (const auto& msg : messages) {
        auto message = std::make_shared<MailboxMessage>();
        if (MailboxExtensions::TryConvertToClientModel(msg, *message, *converter)) converted.push_back(message);
    }
    m_messages = std::move(converted);
}

// Sends the current groups and stores the messages before the answer is returned, so a caller that
// awaited it finds the new list in place. Nothing is caught here: a missing service or reward
// converter surfaces as an exception, not as the empty answer.
Runtime::Task<Online::HttpResponse<GetMessagesResponse>> MailboxController::Refresh() {
    std::shared_ptr<IMailboxService> service = m_services.Service();
    if (!service) throw Runtime::InvalidOperationException("The mailbox service is not available.");
    GameServer::Common::Http::Mailbox::GetMessagesRequest request;
    request.SegmentGroups = m_groupIdentifiers;
    Online::HttpResponse<GetMessagesResponse> answer =
        co_await BraskTaskExtensions::ToTask(service->GetMessages(std::move(request)));
    if (answer.IsSuccessful()) {
        SetMessages(answer.Response.Messages);
        co_return answer;
    }
    m_services.Logger->LogError("[Mailbox] The messages could not be fetched: " +
                                (answer.Error ? answer.Error->message : std::string()));
    // The failed answer is not handed on; its error is found only in the log.
    co_return Online::HttpResponse<GetMessagesResponse>{};
}

// Converts the message back to the server's form and waits for the client. The client's answer is
// not looked at, and the message's Consumed stays as it is.
Runtime::Task<void> MailboxController::ConsumeMessageAsync(std::shared_ptr<MailboxMessage> message) {
    if (!message) throw Runtime::ArgumentNullException("message");
    std::shared_ptr<Gateway::Clients::IMailboxClient> client = m_services.ConsumeClient();
    if (!client) throw Runtime::InvalidOperationException("The mailbox client is not available.");
    GameServer::Common::Http::Mailbox::ConsumeMessageRequest request;
    request.Message = MailboxExtensions::ToMessage(*message);
    co_await client->ConsumeAsync(std::move(request));
}

// Runs as a routine, one message at a time: the next download is not requested until the current
// one has left the pending state.
Engine::Routine MailboxController::DownloadImageAttachments() {
    // The list as it stands now: a later SetMessages does not disturb the downloads.
    const std::vector<std::shared_ptr<MailboxMessage>> messages = m_messages;
    std::shared_ptr<Player::PNGTextureImageCache> cache = m_services.ImageCache;
    for (const auto& message : messages) {
        const ImageUrlAttachment* picture = nullptr;
        for (const MailboxAttachment& attachment : message->Attachments)
            if ((picture = std::get_if<ImageUrlAttachment>(&attachment))) break;
        // Only the first picture attachment counts. If its address is empty or refused the message
        // gets no texture, even when a later attachment has a usable one.
        if (!picture || picture->Url.empty()) continue;
        if (!MailboxControllerIsFetchable(picture->Url)) {
            m_services.Logger->LogError("[Mailbox] A picture address that is not https is not fetched: " +
                                        picture->Url);
            continue;
        }
        // Yields once per check while the request is pending, so the main thread is not blocked.
        auto request = cache->FetchFromUrl(picture->Url);
        while (request->status() == Player::ResourceRequestStatus::Pending) co_yield nullptr;
        // A failed request, or one without a value, is passed over silently. Appending may move
        // the attachments in memory, so the picture pointer must not be used after it.
        if (request->status() == Player::ResourceRequestStatus::Ok && request->value())
            message->Attachments.emplace_back(Texture2DAttachment{request->value()});
    }
}

}  // namespace Brask::Tezra::Mailbox
