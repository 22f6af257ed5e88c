#pragma once
// The player's mailbox: messages with a header, a body, a sender and
// attachments, sent to one player or globally to segment groups.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Mailbox {

enum class SenderType : int32_t { Signature = 0, Player = 1, Clan = 2 };
TEZRA_ENUM(SenderType, Signature, Player, Clan)

enum class AttachmentType : int32_t { Reward = 0, GoToAction = 1, Image = 2 };
TEZRA_ENUM(AttachmentType, Reward, GoToAction, Image)

struct Sender {
    SenderType Type = SenderType::Signature;
    std::string Data;

    bool operator==(const Sender&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(Sender);

struct Attachment {
    AttachmentType Type = AttachmentType::Reward;
    // The content in the form its type needs; the mailbox feature reads it.
    std::string Data;

    bool operator==(const Attachment&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Data", s.Data);
    }
};
TEZRA_JSON_RECORD(Attachment);

struct MessageDetails {
    std::string Header;
    std::string Body;
    std::optional<Mailbox::Sender> Sender;
    std::vector<Attachment> Attachments;

    bool operator==(const MessageDetails&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Header", s.Header);
        v("Body", s.Body);
        v("Sender", s.Sender);
        v("Attachments", s.Attachments);
    }
};
TEZRA_JSON_RECORD(MessageDetails);

// One player's message. Its Id is derived from the recipient and the
// creation time: written with the message, never read back.
struct Message {
    std::string RecipientPlayerId;
    Runtime::DateTime CreatedAt;
    Runtime::DateTime ExpiresAt;
    std::optional<MessageDetails> Details;
    bool Consumed = false;
    bool RewardsProcessed = false;

    // The recipient's id followed by the whole milliseconds from the Unix
    // epoch to CreatedAt (rounded down), in decimal. CreatedAt is taken as
    // UTC whatever its kind.
    std::string Id() const;

    bool operator==(const Message&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RecipientPlayerId", s.RecipientPlayerId);
        v("CreatedAt", s.CreatedAt);
        v("ExpiresAt", s.ExpiresAt);
        v("Details", s.Details);
        v("Consumed", s.Consumed);
        v("RewardsProcessed", s.RewardsProcessed);
        if constexpr (std::is_const_v<Self>) v("Id", s.Id());
    }
};
TEZRA_JSON_RECORD(Message);

// A message for every player of a segment group.
struct GlobalMessage {
    Runtime::Guid Id;
    Runtime::DateTime StartDate;
    Runtime::DateTime EndDate;
    std::optional<MessageDetails> Details;

    bool operator==(const GlobalMessage&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("StartDate", s.StartDate);
        v("EndDate", s.EndDate);
        v("Details", s.Details);
    }
};
TEZRA_JSON_RECORD(GlobalMessage);

// A group of players that global messages are addressed to. Equal by
// ordinal comparison of the values (an absent value equals only another
// absent one).
struct SegmentGroup {
    static constexpr const char* VerboseKeyPrefix = "mailbox_global_messages";

    std::optional<std::string> Value;

    static SegmentGroup FromValue(std::optional<std::string> value);
    // The prefix alone for an absent or empty value, else "prefix:value".
    std::string ToVerboseKey() const;
    // "SegmentGroup { Value = vip }".
    std::string ToString() const;

    bool operator==(const SegmentGroup&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Value", s.Value);
    }
};
TEZRA_JSON_RECORD(SegmentGroup);

}  // namespace Brask::Tezra::GameServer::Common::Models::Mailbox
