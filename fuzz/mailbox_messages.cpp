// A mailbox message from the server turned into the mailbox's own message: the first line is the
// sender (its type digit, then its JSON data; "-" for none), each further line an attachment (its
// type digit, then its data). Checks that nothing thrown escapes, that a kept message holds no
// more attachments than it was sent, and that the record it gives back to consume converts again
// to the same header, body and attachments.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "social/mailbox/MailboxExtensions.h"

namespace {

namespace Server = Brask::Tezra::GameServer::Common::Models::Mailbox;
namespace Rewards = Brask::Tezra::Rewards;
using Brask::Tezra::Mailbox::MailboxExtensions;
using Brask::Tezra::Mailbox::MailboxMessage;

// Any reward of a positive quantity converts; this target is about the mailbox's reading.
class FuzzConverter final : public Rewards::IRewardConfigurationConverter {
public:
    std::optional<Rewards::RewardData> Convert(Brask::Tezra::GameServer::Common::Models::Rewards::RewardType type,
                                               int32_t quantity, const Rewards::RawRewardData& data,
                                               const Brask::Tezra::Events::ExcludeEventConfiguration&) override {
        if (quantity <= 0) return std::nullopt;
        Rewards::RewardData converted;
        converted.insert_or_assign("RewardType", Rewards::Box(static_cast<int32_t>(type)));
        converted.insert_or_assign("Amount", Rewards::Box(quantity));
        converted.insert_or_assign("Data", Rewards::Box(static_cast<int32_t>(data.size())));
        return converted;
    }
    std::optional<Rewards::RewardData> ConvertAndExcludeEvents(
        Brask::Tezra::GameServer::Common::Models::Rewards::RewardType, int32_t,
        const Rewards::RawRewardData&) override {
        return std::nullopt;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SilenceLog();
    Fuzz::Input input(data, size);
    Server::Message msg;
    msg.RecipientPlayerId = "p";
    Server::MessageDetails details;
    details.Header = "h";
    const std::string_view senderLine = input.TakeLine();
    if (!senderLine.empty() && senderLine.front() != '-') {
        Server::Sender sender;
        sender.Type = static_cast<Server::SenderType>(senderLine.front() - '0');
        sender.Data = std::string(senderLine.substr(1));
        details.Sender = sender;
    }
    while (!input.Empty()) {
        const std::string_view line = input.TakeLine();
        if (line.empty()) continue;
        Server::Attachment attachment;
        attachment.Type = static_cast<Server::AttachmentType>(line.front() - '0');
        attachment.Data = std::string(line.substr(1));
        details.Attachments.push_back(std::move(attachment));
    }
    msg.Details = details;

    FuzzConverter converter;
    MailboxMessage message;
    if (!MailboxExtensions::TryConvertToClientModel(msg, message, converter)) return 0;
    if (message.Attachments.size() > details.Attachments.size()) Fuzz::Fail("attachments made up");
    if (message.Id != msg.Id()) Fuzz::Fail("id changed", message.Id);

    MailboxMessage again;
    if (!MailboxExtensions::TryConvertToClientModel(MailboxExtensions::ToMessage(message), again, converter))
        Fuzz::Fail("the consumed record does not convert");
    if (again.Header != message.Header || again.Body != message.Body) Fuzz::Fail("texts changed");
    if (again.Attachments.size() != message.Attachments.size()) Fuzz::Fail("attachments changed");
    for (size_t i = 0; i < again.Attachments.size(); ++i)
        if (again.Attachments[i].index() != message.Attachments[i].index()) Fuzz::Fail("attachment kind changed");
    return 0;
}
