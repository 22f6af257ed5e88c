#pragma once
// The mailbox controller until the mailbox's own one fetches messages from the server: an empty
// box with no unread messages and no groups. A consume faults (there is no server request behind
// it), so nothing can be claimed through it.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "social/mailbox/MailboxMessages.h"

namespace Brask::Tezra::Mailbox {

class UnfetchedMailboxController final : public IMailboxMessagesController {
public:
    bool HasUnreadMessages() override { return false; }
    std::vector<std::shared_ptr<MailboxMessage>> MailboxMessages() override { return {}; }
    std::string CombinedGroupIdentifiers() override { return {}; }
    Runtime::Task<void> ConsumeMessageAsync(std::shared_ptr<MailboxMessage>) override {
        throw Runtime::InvalidOperationException("The mailbox has fetched no messages: nothing can be consumed");
        co_return;
    }
};

}  // namespace Brask::Tezra::Mailbox
