// JSON mapping of the mailbox and report records, the message id and the
// segment-group key.

#include "runtime/json/JsonRecord.h"
#include "server/model/mailbox/MailboxRequests.h"
#include "server/model/mailbox/Message.h"

namespace Brask::Tezra::GameServer::Common::Models::Mailbox {

TEZRA_JSON_RECORD_IMPL(Sender)
TEZRA_JSON_RECORD_IMPL(Attachment)
TEZRA_JSON_RECORD_IMPL(MessageDetails)
TEZRA_JSON_RECORD_IMPL(Message)
TEZRA_JSON_RECORD_IMPL(GlobalMessage)
TEZRA_JSON_RECORD_IMPL(SegmentGroup)

std::string Message::Id() const {
    constexpr int64_t ticksPerMillisecond = 10'000;
    const int64_t ticks = CreatedAt.Ticks() - Runtime::DateTime::UnixEpoch().Ticks();
    // Rounded down, so a time before the epoch does not share an id with the
    // next millisecond.
    int64_t milliseconds = ticks / ticksPerMillisecond;
    if (ticks % ticksPerMillisecond < 0) --milliseconds;
    return RecipientPlayerId + std::to_string(milliseconds);
}

SegmentGroup SegmentGroup::FromValue(std::optional<std::string> value) {
    SegmentGroup group;
    group.Value = std::move(value);
    return group;
}

std::string SegmentGroup::ToVerboseKey() const {
    if (!Value || Value->empty()) return VerboseKeyPrefix;
    return std::string(VerboseKeyPrefix) + ":" + *Value;
}

std::string SegmentGroup::ToString() const { return "SegmentGroup { Value = " + Value.value_or("") + " }"; }

}  // namespace Brask::Tezra::GameServer::Common::Models::Mailbox

namespace Brask::Tezra::GameServer::Common::Http::Mailbox {

TEZRA_JSON_RECORD_IMPL(GetMessagesRequest)
TEZRA_JSON_RECORD_IMPL(GetMessagesResponse)
TEZRA_JSON_RECORD_IMPL(ConsumeMessageRequest)
TEZRA_JSON_RECORD_IMPL(ConsumeMessageResponse)
TEZRA_JSON_RECORD_IMPL(MessageBatchResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Mailbox

namespace Brask::Tezra::GameServer::Common::Http::Reports {

TEZRA_JSON_RECORD_IMPL(ReportedLineRequest)
TEZRA_JSON_RECORD_IMPL(ReportUserRequest)
TEZRA_JSON_RECORD_IMPL(ReportUserNameRequest)
TEZRA_JSON_RECORD_IMPL(ReportClanNameRequest)
TEZRA_JSON_RECORD_IMPL(ReportUserResponse)

}  // namespace Brask::Tezra::GameServer::Common::Http::Reports
