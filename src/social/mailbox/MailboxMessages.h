#pragma once
// The mailbox's messages as its screens read them (header, body, sender, attachments) and the
// part of the mailbox controller that holds and consumes them. The mailbox controller implements
// IMailboxMessagesController; its screens live with the event content.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "rewards/core/RewardData.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/Notification.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Mailbox {

// A reward dictionary as the reward factory reads it.
struct RewardAttachment {
    Rewards::RewardData Reward;
};

// A downloaded picture; none when its bytes did not decode.
struct Texture2DAttachment {
    std::shared_ptr<Engine::Texture2D> Texture;

    // Decodes through the engine's image decoder with its size limits; a picture that does not
    // decode (or is refused for its size) gives an attachment without a texture, logged.
    static Texture2DAttachment FromDownload(std::span<const uint8_t> bytes, std::string name);
};

struct GoToActionAttachment {
    GameServer::Common::Models::Configs::NotificationAction Action =
        GameServer::Common::Models::Configs::NotificationAction::None;
    // A localisation key; empty for the default go-to label.
    std::string ActionName;
    std::string ActionData;
};

using MailboxAttachment = std::variant<RewardAttachment, Texture2DAttachment, GoToActionAttachment>;

struct SignatureSender {
    std::string Signature;
};
struct PlayerSender {
    std::string PlayerId;
};
struct ClanSender {
    std::string ClanId;
};
using MailboxSender = std::variant<std::monostate, SignatureSender, PlayerSender, ClanSender>;

struct MailboxMessage {
    std::string Id;
    std::string Header;
    std::string Body;
    std::string RecipientPlayerId;
    std::vector<MailboxAttachment> Attachments;
    MailboxSender Sender;
    Runtime::DateTime CreatedAt;
    Runtime::DateTime ExpiresAt;
    bool Consumed = false;
};

// Diagnostics event types of the mailbox.
struct MailboxConstants {
    static constexpr const char* OpenEvent = "mailbox_open";
    static constexpr const char* ViewMessageEvent = "mailbox_view_msg";
    static constexpr const char* ConsumeMessageEvent = "mailbox_consume_msg";
};

enum class AnalyticsConsumedType : int32_t { Text = 0, Reward = 1, GoToAction = 2 };

class IMailboxMessagesController : public IMailboxController {
public:
    // The fetched messages; the screens set Consumed on them as they are consumed.
    virtual std::vector<std::shared_ptr<MailboxMessage>> MailboxMessages() = 0;
    // The mailbox groups of the player, as one string.
    virtual std::string CombinedGroupIdentifiers() = 0;
    // Posts the consume request of the message; faults when the server did not take it. Grants
    // nothing itself.
    virtual Runtime::Task<void> ConsumeMessageAsync(std::shared_ptr<MailboxMessage> message) = 0;
};

}  // namespace Brask::Tezra::Mailbox
