#pragma once
// The mailbox's messages as its screens read them (header, body, sender, attachments) and the
// part of the mailbox controller that holds and consumes them. The mailbox controller implements
// IMailboxMessagesController; its screens live with the event content.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "rewards/core/RewardData.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/Notification.h"
#include "server/model/rewards/Reward.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Mailbox {

// A reward dictionary as the reward factory reads it, with the server's record it was made from
// (none when made here): consuming the message sends that record back.
struct RewardAttachment {
    RewardAttachment() = default;
    RewardAttachment(Rewards::RewardData reward,
                     std::optional<GameServer::Common::Models::Rewards::Reward> serverReward = std::nullopt)
        : Reward(std::move(reward)), ServerReward(std::move(serverReward)) {}

    Rewards::RewardData Reward;
    std::optional<GameServer::Common::Models::Rewards::Reward> ServerReward;
};

// A downloaded picture; none when its bytes did not decode.
struct Texture2DAttachment {
    std::shared_ptr<Engine::Texture2D> Texture;

    // Decodes through the engine's image decoder with its size limits; a picture that does not
    // decode (or is refused for its size) gives an attachment without a texture, logged.
    static Texture2DAttachment FromDownload(std::span<const uint8_t> bytes, std::string name);
};

// The JSON forms below are those of the server's attachment and sender data: the field names as
// keys, the action as its number, the clan id as text.
struct GoToActionAttachment {
    GameServer::Common::Models::Configs::NotificationAction Action =
        GameServer::Common::Models::Configs::NotificationAction::None;
    // A localisation key; empty for the default go-to label.
    std::string ActionName;
    std::string ActionData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Action", s.Action);
        v("ActionName", s.ActionName);
        v("ActionData", s.ActionData);
    }
};
TEZRA_JSON_RECORD(GoToActionAttachment);

// A picture to download; the mailbox adds its Texture2DAttachment once it has arrived.
struct ImageUrlAttachment {
    std::string Url;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Url", s.Url);
    }
};
TEZRA_JSON_RECORD(ImageUrlAttachment);

using MailboxAttachment = std::variant<RewardAttachment, Texture2DAttachment, GoToActionAttachment, ImageUrlAttachment>;

struct SignatureSender {
    std::string Text;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Text", s.Text);
    }
};
TEZRA_JSON_RECORD(SignatureSender);

struct PlayerSender {
    std::string DisplayName;
    std::string PlayerId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DisplayName", s.DisplayName);
        v("PlayerId", s.PlayerId);
    }
};
TEZRA_JSON_RECORD(PlayerSender);

struct ClanSender {
    Runtime::Guid ClanId;
    std::string DisplayName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanId", s.ClanId);
        v("DisplayName", s.DisplayName);
    }
};
TEZRA_JSON_RECORD(ClanSender);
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
