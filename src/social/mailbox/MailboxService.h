#pragma once
// The mailbox's REST service on the game URL: the message list of the player's segment groups
// (posted without error popups or UI, flags 3) and the consume of a message (default flags).
//
// Main thread only.

#include <string>
#include <tuple>

#include "server/client/rest/HttpService.h"
#include "server/model/mailbox/MailboxRequests.h"

namespace Brask::Tezra::Mailbox {

namespace MailboxHttp = GameServer::Common::Http::Mailbox;

class IMailboxService {
public:
    virtual ~IMailboxService() = default;
    virtual Online::RestTask<MailboxHttp::GetMessagesResponse> GetMessages(MailboxHttp::GetMessagesRequest request) = 0;
    virtual Online::RestTask<MailboxHttp::ConsumeMessageResponse> ConsumeMessage(
        MailboxHttp::ConsumeMessageRequest request) = 0;
};

class MailboxService final : public Online::OnlineService, public IMailboxService {
public:
    static constexpr const char* RoutePrefix = "1/mailbox";

    using Interfaces = std::tuple<IMailboxService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return RoutePrefix; }

    Online::RestTask<MailboxHttp::GetMessagesResponse> GetMessages(MailboxHttp::GetMessagesRequest request) override;
    Online::RestTask<MailboxHttp::ConsumeMessageResponse> ConsumeMessage(
        MailboxHttp::ConsumeMessageRequest request) override;
};

}  // namespace Brask::Tezra::Mailbox
