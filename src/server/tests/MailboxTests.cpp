// Mailbox messages, segment groups and the report response.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/mailbox/MailboxRequests.h"
#include "server/model/mailbox/Message.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Mailbox;
using Runtime::DateTime;
using Runtime::DateTimeKind;

// The id has no storage of its own: it is the recipient id followed by CreatedAt in milliseconds
// since the Unix epoch, so "p1" and 1609459200000 join without a separator.
TEST(MailboxTest, MessageIdIsWrittenAndNeverRead) {
    Message message;
    message.RecipientPlayerId = "p1";
    message.CreatedAt = DateTime(2021, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    message.Details = MessageDetails{"Hi", "Body", Sender{SenderType::Clan, "c"}, {{AttachmentType::Image, "x.png"}}};
    EXPECT_EQ(message.Id(), "p11609459200000");

    const std::string text = Runtime::Json::Serialize(message, WireJsonSettings);
    EXPECT_NE(text.find("\"Id\":\"p11609459200000\""), std::string::npos) << text;

    // The tampered Id must lose to the value worked out from CreatedAt. Moving the time by one
    // millisecond as well shows that the id follows the time that was read, ending in 001 instead
    // of 000.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    json["Id"] = "someone-else";
    json["CreatedAt"] = "2021-01-01T00:00:00.001Z";
    const auto back = Runtime::Json::Deserialize<Message>(json.dump(), WireJsonSettings);
    EXPECT_EQ(back.Id(), "p11609459200001");
    message.CreatedAt = message.CreatedAt.AddMilliseconds(1);
    EXPECT_EQ(back, message);

    // Before the epoch the count rounds down, away from the next millisecond.
    Message early;
    // One tick is 100 nanoseconds, so this time lies 0.0001 ms before the epoch. Rounding down
    // gives -1, where cutting off the fraction would give 0 and the id "p0".
    early.RecipientPlayerId = "p";
    early.CreatedAt = DateTime::UnixEpoch().AddTicks(-1);
    EXPECT_EQ(early.Id(), "p-1");
}

TEST(MailboxTest, SegmentGroupKeyTextAndEquality) {
    // A value is appended after a colon. Empty and absent values both give the bare key, with no
    // trailing colon.
    EXPECT_EQ(SegmentGroup::FromValue("vip").ToVerboseKey(), "mailbox_global_messages:vip");
    EXPECT_EQ(SegmentGroup::FromValue("").ToVerboseKey(), "mailbox_global_messages");
    EXPECT_EQ(SegmentGroup::FromValue(std::nullopt).ToVerboseKey(), "mailbox_global_messages");
    EXPECT_EQ(SegmentGroup::FromValue("vip").ToString(), "SegmentGroup { Value = vip }");
    EXPECT_EQ(SegmentGroup::FromValue("vip"), SegmentGroup::FromValue("vip"));
    // Values compare by exact case, so "vip" and "VIP" are two groups.
    EXPECT_NE(SegmentGroup::FromValue("vip"), SegmentGroup::FromValue("VIP"));
}

TEST(MailboxTest, ReportResponseReadsOnlyItsOwnSpelling) {
    using Http::Reports::ReportUserResponse;
    // The member's spelling is also its key on the wire, so renaming the member would stop the
    // flag from being read. The text below, spelled with "ss", counts as an unknown key and leaves
    // the flag false.
    EXPECT_TRUE(Runtime::Json::Deserialize<ReportUserResponse>(R"({"ReportSentSuccefully":true})", WireJsonSettings)
                    .ReportSentSuccefully);
    EXPECT_FALSE(Runtime::Json::Deserialize<ReportUserResponse>(R"({"ReportSentSuccessfully":true})", WireJsonSettings)
                     .ReportSentSuccefully);
}

// Equality compares the list pointers, not what they point to. Two responses sharing one list are
// equal, while two separate lists with the same content are not.
TEST(MailboxTest, ConsumeResponseIsEqualOnlyForTheSameList) {
    using Brask::Game::Commons::Resources::PlayerResources::PlayerResource;
    using Http::Mailbox::ConsumeMessageResponse;
    // The argument is the element count: the list holds one default resource.
    auto list = std::make_shared<std::vector<PlayerResource>>(1);
    ConsumeMessageResponse first{list};
    ConsumeMessageResponse second{list};
    ConsumeMessageResponse lookalike{std::make_shared<std::vector<PlayerResource>>(1)};
    EXPECT_EQ(first, second);
    EXPECT_NE(first, lookalike);
    // A missing list differs from a present one, and two missing lists are equal.
    EXPECT_NE(first, ConsumeMessageResponse{});
    EXPECT_EQ(ConsumeMessageResponse{}, ConsumeMessageResponse{});
}

TEST(MailboxTest, ConsumeResponseCarriesThePlayerResources) {
    using Http::Mailbox::ConsumeMessageResponse;
    const auto response = Runtime::Json::Deserialize<ConsumeMessageResponse>(
        R"({"AffectedResources":[{"Id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","ResourceId":"HardCurrency","Amount":120},)"
        R"({"ResourceId":"SoftCurrency","Amount":9000000000}]})",
        WireJsonSettings);
    ASSERT_TRUE(response.AffectedResources);
    ASSERT_EQ(response.AffectedResources->size(), 2u);
    EXPECT_EQ(response.AffectedResources->at(0).Id().ToString(), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    EXPECT_EQ(response.AffectedResources->at(0).ResourceId(), "HardCurrency");
    // Nine billion does not fit in 32 bits, so this fails if the amount is ever narrowed on its
    // way from the JSON.
    EXPECT_EQ(response.AffectedResources->at(1).Amount(), 9'000'000'000);

    // A missing key leaves the pointer null rather than pointing to an empty list, and a null
    // pointer is left out again on writing.
    EXPECT_FALSE(Runtime::Json::Deserialize<ConsumeMessageResponse>("{}", WireJsonSettings).AffectedResources);
    EXPECT_EQ(Runtime::Json::Serialize(ConsumeMessageResponse{}, WireJsonSettings), "{}");
}

}  // namespace
