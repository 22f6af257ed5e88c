/*
 * Defines plain value records that become JSON through a static JsonFields, which hands each
 * member to a visitor under its wire key. In the mailbox half a client asks for messages by
 * segment group, then consumes one by sending the whole message back and receives the resources it
 * changed. The report half names the users or the clan concerned and gets a single flag in answer.
 * Each TEZRA_JSON_RECORD here is paired with a TEZRA_JSON_RECORD_IMPL line in MailboxJson.cpp, so
 * a new record needs both. None of the records checks its own members.
 */
#pragma once
// Bodies of the mailbox calls and of the reports to the server's moderation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/model/resources/PlayerResource.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/mailbox/Message.h"

namespace Brask::Tezra::GameServer::Common::Http::Mailbox {

using Models::Mailbox::Message;

struct GetMessagesRequest {
    // The groups whose global messages to include.
    std::vector<std::string> SegmentGroups;

    // Self is deduced from the argument, so one template serves a const record being written and a
    // mutable one being filled. Message relies on that difference to write its derived Id without
    // reading it.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SegmentGroups", s.SegmentGroups);
    }
};
TEZRA_JSON_RECORD(GetMessagesRequest);

struct GetMessagesResponse {
    // The Id of a received message is not taken from the JSON; Message::Id() works it out again
    // from the recipient and CreatedAt.
    std::vector<Message> Messages;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Messages", s.Messages);
    }
};
TEZRA_JSON_RECORD(GetMessagesResponse);

struct ConsumeMessageRequest {
    // The type is written with its namespaces because the member has the same name and hides the
    // Message alias inside this struct.
    std::optional<Models::Mailbox::Message> Message;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The message goes out in full, including the derived "Id" key, since a record being
        // written is const.
        v("Message", s.Message);
    }
};
TEZRA_JSON_RECORD(ConsumeMessageRequest);

// Equal only to a response holding the very same list (or both none): the
// comparison is by identity of the list, not by its contents.
struct ConsumeMessageResponse {
    // The player resources after the message's rewards were granted.
    std::shared_ptr<std::vector<Brask::Game::Commons::Resources::PlayerResources::PlayerResource>> AffectedResources;

    // Copying a response copies only the pointer, so the copy compares equal and shares later
    // changes to the list. Two lists built separately from the same resources compare unequal.
    bool operator==(const ConsumeMessageResponse&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AffectedResources", s.AffectedResources);
    }
};
TEZRA_JSON_RECORD(ConsumeMessageResponse);

struct MessageBatchResponse {
    std::string BatchId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BatchId", s.BatchId);
    }
};
TEZRA_JSON_RECORD(MessageBatchResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Mailbox

namespace Brask::Tezra::GameServer::Common::Http::Reports {

// One chat line quoted as evidence; it travels nested in ReportUserRequest::ReportedLines, not as
// a body of its own there.
struct ReportedLineRequest {
    std::string MessageId;
    std::string UserId;
    std::string Text;
    // A bare 64-bit integer, not a Runtime::DateTime as in Message, so the type carries no unit or
    // time zone.
    int64_t Timestamp = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MessageId", s.MessageId);
        v("UserId", s.UserId);
        v("Text", s.Text);
        v("Timestamp", s.Timestamp);
    }
};
TEZRA_JSON_RECORD(ReportedLineRequest);

// The text members are plain strings, so one left unset is an empty string and cannot be told
// apart from one set to empty.
struct ReportUserRequest {
    std::string Message;
    std::string ReportingUserId;
    std::string ReportingUserDisplayName;
    std::string ReportedUserId;
    std::string ReportedUserDisplayName;
    std::string ReasonCode;
    std::string ChatMessage;
    std::vector<ReportedLineRequest> ReportedLines;
    std::string Language;
    std::string ClanId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Message", s.Message);
        v("ReportingUserId", s.ReportingUserId);
        v("ReportingUserDisplayName", s.ReportingUserDisplayName);
        v("ReportedUserId", s.ReportedUserId);
        v("ReportedUserDisplayName", s.ReportedUserDisplayName);
        v("ReasonCode", s.ReasonCode);
        v("ChatMessage", s.ChatMessage);
        v("ReportedLines", s.ReportedLines);
        v("Language", s.Language);
        v("ClanId", s.ClanId);
    }
};
TEZRA_JSON_RECORD(ReportUserRequest);

// Here the reporting user goes under UserId and UserDisplayName, while the other two reports use
// ReportingUserId and ReportingUserDisplayName. Filling code cannot be shared between them without
// mapping these names.
struct ReportUserNameRequest {
    std::string UserId;
    std::string UserDisplayName;
    std::string ReportedUserId;
    std::string ReportedUserDisplayName;
    std::string Message;
    std::string Language;
    std::string ClanId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UserId", s.UserId);
        v("UserDisplayName", s.UserDisplayName);
        v("ReportedUserId", s.ReportedUserId);
        v("ReportedUserDisplayName", s.ReportedUserDisplayName);
        v("Message", s.Message);
        v("Language", s.Language);
        v("ClanId", s.ClanId);
    }
};
TEZRA_JSON_RECORD(ReportUserNameRequest);

struct ReportClanNameRequest {
    std::string ClanId;
    std::string ClanName;
    std::string ClanDescription;
    std::string ReportingUserId;
    std::string ReportingUserDisplayName;
    std::string ReportedUserId;
    std::string ReportedUserDisplayName;
    std::string Message;
    std::string Language;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanId", s.ClanId);
        v("ClanName", s.ClanName);
        v("ClanDescription", s.ClanDescription);
        v("ReportingUserId", s.ReportingUserId);
        v("ReportingUserDisplayName", s.ReportingUserDisplayName);
        v("ReportedUserId", s.ReportedUserId);
        v("ReportedUserDisplayName", s.ReportedUserDisplayName);
        v("Message", s.Message);
        v("Language", s.Language);
    }
};
TEZRA_JSON_RECORD(ReportClanNameRequest);

// The flag starts as false, so a response built by default does not claim success.
struct ReportUserResponse {
    // The server's key is spelled so.
    bool ReportSentSuccefully = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ReportSentSuccefully", s.ReportSentSuccefully);
    }
};
TEZRA_JSON_RECORD(ReportUserResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Reports
