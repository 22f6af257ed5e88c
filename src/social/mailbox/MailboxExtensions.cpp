/*
 * Turns a server mailbox record into a client message and back. On the way in, plain fields are
 * copied, the sender is read, and attachments are walked in order until one reward fails. JSON
 * text is read through one helper that turns an exception into an empty optional, so the calling
 * code picks its own fallback. On the way out, a sender or attachment becomes a type tag plus
 * serialized JSON text, and a reward goes back as the server record kept beside its converted
 * data. No state is kept between calls.
 */
#include "social/mailbox/MailboxExtensions.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/json/JsonHelper.h"
#include "engine/Debug.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Mailbox {

namespace {

namespace Server = GameServer::Common::Models::Mailbox;
using GameServer::Common::Models::Rewards::Reward;

constexpr const char* kMailboxExtensionsTag = "[Mailbox] ";

// T appears only in the return type, so callers must name it. An exception derived from
// std::exception is logged with the name given in what and becomes nullopt; other thrown types
// pass through.
template <class T>
std::optional<T> MailboxExtensionsRead(const std::string& json, const char* what) {
    try {
        return ::Online::Json::JsonHelper::DeserializeObject<T>(json);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string(kMailboxExtensionsTag) + what + " does not read: " + error.what());
        return std::nullopt;
    }
}

// Falls back to an empty signature when the details or sender are missing, and also when a known
// sender type holds text that does not read.
MailboxSender MailboxExtensionsSender(const std::optional<Server::MessageDetails>& details) {
    if (!details || !details->Sender) return SignatureSender{};
    const Server::Sender& sender = *details->Sender;
    switch (sender.Type) {
        case Server::SenderType::Signature:
            if (auto read = MailboxExtensionsRead<SignatureSender>(sender.Data, "A signature sender")) return *read;
            return SignatureSender{};
        case Server::SenderType::Player:
            if (auto read = MailboxExtensionsRead<PlayerSender>(sender.Data, "A player sender")) return *read;
            return SignatureSender{};
        case Server::SenderType::Clan:
            if (auto read = MailboxExtensionsRead<ClanSender>(sender.Data, "A clan sender")) return *read;
            return SignatureSender{};
    }
    // Reached when the type holds a number outside the three cases, such as 3. The result is then
    // the monostate, not an empty signature, and ToMessage writes no sender for it.
    return std::monostate{};
}

// The type must match T: the reading side picks the record to parse from the type alone.
template <class T>
void MailboxExtensionsAddSender(Server::MessageDetails& details, Server::SenderType type, const T& sender) {
    Server::Sender record;
    record.Type = type;
    record.Data = ::Online::Json::JsonHelper::SerializeObject(sender);
    details.Sender = std::move(record);
}

void MailboxExtensionsAdd(Server::MessageDetails& details, Server::AttachmentType type, std::string data) {
    Server::Attachment attachment;
    attachment.Type = type;
    attachment.Data = std::move(data);
    details.Attachments.push_back(std::move(attachment));
}

}  // namespace

std::optional<Rewards::RewardData> MailboxExtensions::GetRewardConfiguration(
    const Reward& reward, Rewards::IRewardConfigurationConverter& converter) {
    Events::ExcludeEventConfiguration exclude;
    exclude.ExcludeFeatherSwap = true;
    exclude.ExcludeMutableAmount = true;
    exclude.IgnoreRewardReplacementEvents = false;
    try {
        // A converter can fail in two ways, by returning nothing or by throwing. The caller sees
        // nullopt for both, but only the throw is logged here.
        return converter.Convert(reward.Type, reward.Quantity, reward.RewardData, exclude);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string(kMailboxExtensionsTag) + "A reward does not convert: " + error.what());
        return std::nullopt;
    }
}

// On false the message is left half filled, with its header, sender and the attachments read
// before the failing reward, so the caller must drop it.
bool MailboxExtensions::TryConvertToClientModel(const Server::Message& msg, MailboxMessage& message,
                                                Rewards::IRewardConfigurationConverter& rewardConverter) {
    // Clears a reused message first; otherwise its old attachments would stay, since the loop
    // below only appends.
    message = MailboxMessage{};
    message.Id = msg.Id();
    message.CreatedAt = msg.CreatedAt;
    message.Consumed = msg.Consumed;
    message.ExpiresAt = msg.ExpiresAt;
    message.RecipientPlayerId = msg.RecipientPlayerId;
    if (msg.Details) {
        message.Body = msg.Details->Body;
        message.Header = msg.Details->Header;
    }
    message.Sender = MailboxExtensionsSender(msg.Details);
    // A message without details is still valid: it has an empty header and body, an empty
    // signature and no attachments.
    if (!msg.Details) return true;
    for (const Server::Attachment& attachment : msg.Details->Attachments) {
        // There is no default case: an attachment of an unknown type, such as 9, is passed over
        // without a log line and the message still converts.
        switch (attachment.Type) {
            case Server::AttachmentType::Reward: {
                std::optional<Reward> reward = MailboxExtensionsRead<Reward>(attachment.Data, "A reward attachment");
                // A reward that did not read skips the converter, so both failures meet in the
                // check below. Broken JSON therefore logs twice: the read error, then the id of
                // the message left out.
                std::optional<Rewards::RewardData> data =
                    reward ? GetRewardConfiguration(*reward, rewardConverter) : std::nullopt;
                if (!data) {
                    Engine::Debug::LogWarning(std::string(kMailboxExtensionsTag) + "The message " + message.Id +
                                              " is left out: its reward does not convert.");
                    return false;
                }
                // The reward is moved only now, after the conversion has finished reading it.
                message.Attachments.emplace_back(RewardAttachment(std::move(*data), std::move(reward)));
                break;
            }
            case Server::AttachmentType::GoToAction:
                if (auto read = MailboxExtensionsRead<GoToActionAttachment>(attachment.Data, "A go-to attachment"))
                    message.Attachments.emplace_back(std::move(*read));
                break;
            case Server::AttachmentType::Image:
                if (auto read = MailboxExtensionsRead<ImageUrlAttachment>(attachment.Data, "A picture attachment"))
                    message.Attachments.emplace_back(std::move(*read));
                break;
        }
    }
    return true;
}

// No id is set here. The tests expect Id() of the result to equal that of the source record, so
// the fields copied here must pass through unchanged.
Server::Message MailboxExtensions::ToMessage(const MailboxMessage& message) {
    Server::Message msg;
    msg.RecipientPlayerId = message.RecipientPlayerId;
    msg.CreatedAt = message.CreatedAt;
    msg.ExpiresAt = message.ExpiresAt;
    msg.Consumed = message.Consumed;
    msg.RewardsProcessed = false;
    Server::MessageDetails details;
    details.Header = message.Header;
    details.Body = message.Body;
    // A monostate matches no branch and leaves the sender unset. Converted again, that record
    // gives an empty signature, so the monostate does not survive a round trip.
    if (const auto* signature = std::get_if<SignatureSender>(&message.Sender)) {
        MailboxExtensionsAddSender(details, Server::SenderType::Signature, *signature);
    } else if (const auto* player = std::get_if<PlayerSender>(&message.Sender)) {
        MailboxExtensionsAddSender(details, Server::SenderType::Player, *player);
    } else if (const auto* clan = std::get_if<ClanSender>(&message.Sender)) {
        MailboxExtensionsAddSender(details, Server::SenderType::Clan, *clan);
    }
    for (const MailboxAttachment& attachment : message.Attachments) {
        if (const auto* reward = std::get_if<RewardAttachment>(&attachment)) {
            // A reward made here has no server record to send back: it is left out.
            if (reward->ServerReward)
                MailboxExtensionsAdd(details, Server::AttachmentType::Reward,
                                     ::Online::Json::JsonHelper::SerializeObject(*reward->ServerReward));
        } else if (const auto* link = std::get_if<GoToActionAttachment>(&attachment)) {
            MailboxExtensionsAdd(details, Server::AttachmentType::GoToAction,
                                 ::Online::Json::JsonHelper::SerializeObject(*link));
        } else if (const auto* picture = std::get_if<ImageUrlAttachment>(&attachment)) {
            MailboxExtensionsAdd(details, Server::AttachmentType::Image,
                                 ::Online::Json::JsonHelper::SerializeObject(*picture));
        }
    }
    // Details are set even when the source record had none; they are then an empty header and body
    // with an empty signature sender.
    msg.Details = std::move(details);
    return msg;
}

}  // namespace Brask::Tezra::Mailbox
