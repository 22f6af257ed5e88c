/*
 * Posts the mailbox's two requests to game URLs built from the route prefix and hands the pending
 * response back to the caller.
 */
#include "social/mailbox/MailboxService.h"

#include "runtime/json/JsonRecord.h"  // the mapping of the bodies its requests write
#include "server/ports/player/RestUrls.h"

namespace Brask::Tezra::Mailbox {

Online::RestTask<MailboxHttp::GetMessagesResponse> MailboxService::GetMessages(
    MailboxHttp::GetMessagesRequest request) {
    // The whole route goes in as one URL part, "1/mailbox/messages", not as two.
    return _httpService->Post<MailboxHttp::GetMessagesResponse>(
        _urlConfig->CreateGameUrl({_routePrefix() + "/messages"}), request,
        Online::HttpRequestHandleFlags::IgnoreError | Online::HttpRequestHandleFlags::IgnoreUi);
}

Online::RestTask<MailboxHttp::ConsumeMessageResponse> MailboxService::ConsumeMessage(
    MailboxHttp::ConsumeMessageRequest request) {
    // Unlike the list request, this one sets neither of the ignore flags.
    return _httpService->Post<MailboxHttp::ConsumeMessageResponse>(
        _urlConfig->CreateGameUrl({_routePrefix() + "/consume"}), request, Online::HttpRequestHandleFlags::Default);
}

}  // namespace Brask::Tezra::Mailbox
