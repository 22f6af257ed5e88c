// The clan chat's MessagePack records and client against a loopback game
// server.

#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <string>
#include <vector>

#include "runtime/net/HttpMessageHandler.h"
#include "server/client/gateway/ClanChatClients.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"

namespace Brask::Tezra::Gateway::Testing {
namespace {

using Clients::Bytes;
using Clients::ClanChatClient;
using Clients::MessagePackCodec;
using Clients::MessagePackHttpClient;
using GameServer::Common::Models::Clans::ChatMessage;
using GameServer::Common::Models::Clans::MessageRequest;

// The same GUID text stands in ClanPath and in the id string expected below, so a change to one
// needs the others changed too.
const Runtime::Guid ClanId = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const std::string ClanPath = "/chat/1/clans/0f8fad5b-d9cb-469f-a165-70867728950e/messages";

// Copies byte for byte by range, so zero bytes inside a MessagePack body survive. Scripted answers
// and recorded bodies are strings, while the codec works on Bytes.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ChatRecordsTest, AChatMessageIsAnArrayOfFourWithShortIntegersAndNilForAMissingId) {
    const ChatMessage message{"p1", "hi", 5, std::nullopt};
    // The absent id still takes its slot as nil, which keeps the array at four elements.
    const Bytes bytes = MessagePackCodec<ChatMessage>::Serialize(message);
    // fixarray 4, "p1", "hi", positive fixint 5, nil.
    EXPECT_EQ(bytes, (Bytes{0x94, 0xa2, 'p', '1', 0xa2, 'h', 'i', 0x05, 0xc0}));
    EXPECT_EQ(MessagePackCodec<ChatMessage>::Deserialize(bytes), message);

    // This record covers what the first cannot: text outside ASCII, a negative time too large for
    // 16 bits, and a present id.
    const ChatMessage withId{"p2", "ü", -70000, ClanId};
    const Bytes idBytes = MessagePackCodec<ChatMessage>::Serialize(withId);
    // The bytes are unpacked with the library itself, because a round trip through the codec would
    // also pass if both directions shared a wrong form. The id has to be the fourth element and
    // plain text, not binary.
    const auto handle = msgpack::unpack(reinterpret_cast<const char*>(idBytes.data()), idBytes.size());
    // The type is asserted first because via is a union: reading its array member is only
    // meaningful for an ARRAY object.
    ASSERT_EQ(handle.get().type, msgpack::type::ARRAY);
    EXPECT_EQ(handle.get().via.array.ptr[3].as<std::string>(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(MessagePackCodec<ChatMessage>::Deserialize(idBytes), withId);

    const std::vector<ChatMessage> list{message, withId};
    EXPECT_EQ(MessagePackCodec<std::vector<ChatMessage>>::Deserialize(
                  MessagePackCodec<std::vector<ChatMessage>>::Serialize(list)),
              list);
    // A missing record is the single byte nil, not an empty array.
    EXPECT_EQ(MessagePackCodec<ChatMessage>::Serialize(std::nullopt), (Bytes{0xc0}));
    // A record with one field is still wrapped in an array: 0x91 is an array of one, 0xa2 a text
    // of two bytes.
    EXPECT_EQ(MessagePackCodec<MessageRequest>::Serialize(MessageRequest{"yo"}), (Bytes{0x91, 0xa2, 'y', 'o'}));
}

TEST(ChatRecordsTest, ShortArraysKeepDefaultsAndMalformedInputFailsClearly) {
    // 0x92 declares two elements, so the two texts are filled and the time and id keep their
    // defaults, 0 and no id.
    EXPECT_EQ(MessagePackCodec<ChatMessage>::Deserialize(Bytes{0x92, 0xa1, 'a', 0xa1, 'b'}),
              (ChatMessage{"a", "b", 0, std::nullopt}));
    // Nil in place of the whole list reads as an empty list. Nil as an element of a list is
    // refused, as the last check of this test shows.
    EXPECT_EQ(MessagePackCodec<std::vector<ChatMessage>>::Deserialize(Bytes{0xc0}), std::vector<ChatMessage>{});

    // Each entry breaks one rule. 0xc1 is a byte MessagePack never uses; 0x90 is a complete empty
    // array, so the 0x00 after it is left over; 0xcf with eight 0xff bytes is 2^64-1, too large
    // for a signed 64-bit time; 0xdd announces 2^32-1 elements and supplies none.
    const std::vector<std::pair<const char*, Bytes>> bad{
        {"not MessagePack", {0xc1}},
        {"truncated", {0x94, 0xa2, 'p'}},
        {"bytes after the value", {0x90, 0x00}},
        {"text where a record goes", {0xa1, 'x'}},
        {"integer time out of range", {0x93, 0xa0, 0xa0, 0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"id that is no GUID", {0x94, 0xa0, 0xa0, 0x00, 0xa3, 'a', 'b', 'c'}},
        {"array claiming 2^32-1 elements", {0xdd, 0xff, 0xff, 0xff, 0xff}},
    };
    for (const auto& [what, bytes] : bad)
        EXPECT_THROW(MessagePackCodec<ChatMessage>::Deserialize(bytes), Runtime::FormatException) << what;
    EXPECT_THROW(MessagePackCodec<std::vector<ChatMessage>>::Deserialize(Bytes{0x91, 0xc0}), Runtime::FormatException);
}

TEST(ChatRecordsTest, NestingDeeperThanAListOfRecordsIsRefusedAtItsHeader) {
    // The decoder sets aside a declared array as soon as it reads the header,
    // so a deeper level must be refused there, before its elements are read.
    const std::vector<std::pair<const char*, Bytes>> deep{
        {"array in a record in a list", {0x91, 0x91, 0x91, 0xa0}},
        {"map in a record in a list", {0x91, 0x91, 0x81, 0xa0, 0xa0}},
    };
    // Read the first entry as a list of one (0x91), a record of one field (0x91), then a third
    // array where the field's text belongs. The second entry has a map of one pair (0x81) in that
    // place.
    for (const auto& [what, bytes] : deep) {
        try {
            MessagePackCodec<std::vector<ChatMessage>>::Deserialize(bytes);
            // ADD_FAILURE does not leave the test, so the other entry is still tried.
            ADD_FAILURE() << what;
        } catch (const Runtime::FormatException& error) {
            // Other malformed input raises the same exception type, so the message text is checked
            // as well.
            EXPECT_NE(std::string(error.what()).find("does not decode"), std::string::npos)
                << what << ": " << error.what();
        }
    }
}

TEST(ChatRecordsTest, AMessageIsValidUpTo140Utf16Units) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units, four bytes
    // The emoji cases separate UTF-16 units from other counts: 138 + 2 = 140 units passes although
    // it is 142 bytes, and 139 + 2 = 141 units fails although it is 140 code points. Empty and
    // missing texts are both invalid.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases{
        {std::string(140, 'a'), true},          {std::string(141, 'a'), false}, {std::string(138, 'a') + emoji, true},
        {std::string(139, 'a') + emoji, false}, {std::string(), false},         {std::nullopt, false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(MessageRequest{text}.IsValid(), valid) << (text ? text->size() : 0);
}

// The base GatewayFixture is built before these members, so client already exists when messagePack
// takes it. They are also destroyed before the base destructor disposes the client.
class ClanChatTest : public ::testing::Test, public GatewayFixture {
protected:
    std::shared_ptr<MessagePackHttpClient> messagePack = std::make_shared<MessagePackHttpClient>(client);
    ClanChatClient chat{messagePack};
};

TEST_F(ClanChatTest, ReadsAndPostsOnTheClanPathsWithMessagePackBodies) {
    const std::vector<ChatMessage> stored{{"p1", "hi", 5, ClanId}};
    // The query is part of the target that the server matches, so the since value has to appear in
    // the scripted line.
    server.Set("GET " + ClanPath + "?since=0",
               {200, Text(MessagePackCodec<std::vector<ChatMessage>>::Serialize(stored)), "application/x-msgpack"});
    server.Set("POST " + ClanPath,
               {200, Text(MessagePackCodec<ChatMessage>::Serialize(stored[0])), "application/x-msgpack"});

    // Finish ends the read before the post starts, which fixes the order of the recorded requests
    // checked below.
    EXPECT_EQ(Finish(chat.GetAllChatMessagesAsync(ClanId, 0)), stored);
    EXPECT_EQ(Finish(chat.AddChatMessageAsync(ClanId, MessageRequest{"hi"})), stored[0]);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Line(), "GET " + ClanPath + "?since=0");
    EXPECT_TRUE(requests[0].Body.empty());
    EXPECT_EQ(requests[1].Line(), "POST " + ClanPath);
    EXPECT_EQ(requests[1].ContentType, "application/x-msgpack");
    EXPECT_EQ(requests[1].Body, Text(MessagePackCodec<MessageRequest>::Serialize(MessageRequest{"hi"})));
    // The header may list several types, so the test searches for this one and does not compare
    // the whole list.
    for (const auto& request : requests)
        EXPECT_NE(std::find(request.Accept.begin(), request.Accept.end(), "application/x-msgpack"),
                  request.Accept.end());
}

TEST_F(ClanChatTest, ARequestWithoutARecordCarriesTheAcceptHeaderAndNoBody) {
    server.SetFallback({200, Text(MessagePackCodec<ChatMessage>::Serialize(std::nullopt)), "application/x-msgpack"});
    // The types are spelled out because std::nullopt gives nothing to deduce the request type
    // from. A missing request record must send no body at all, not the nil byte that the codec
    // writes for a missing record; the nil in the answer comes back as an empty optional.
    const auto answer = Finish(messagePack->SendAsync<MessageRequest, ChatMessage>(
        "chat/1/x", Runtime::Net::HttpMethod::Post(), std::nullopt, Runtime::CancellationToken::None()));
    EXPECT_FALSE(answer.has_value());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.empty());
    EXPECT_TRUE(requests[0].ContentType.empty());
    EXPECT_NE(std::find(requests[0].Accept.begin(), requests[0].Accept.end(), "application/x-msgpack"),
              requests[0].Accept.end());
}

TEST_F(ClanChatTest, AFailureStatusFailsWithExactlyTheBodyText) {
    server.SetFallback({404, "Clan not found", "text/plain"});
    try {
        // This since value does not fit in 32 bits, so the request line checked below also shows
        // that it is written in full.
        Finish(chat.GetAllChatMessagesAsync(ClanId, 1767225600000));
        FAIL() << "no error";
    } catch (const Runtime::Net::HttpRequestException& error) {
        // Equality, not a search, so a status code or prefix added to the message would fail here.
        EXPECT_EQ(error.Message(), "Clan not found");
    }
    EXPECT_EQ(server.Lines().front(), "GET " + ClanPath + "?since=1767225600000");
}

TEST_F(ClanChatTest, AnAnswerThatIsNotMessagePackFailsWithAFormatError) {
    // The first byte, '{' or 0x7b, is a valid MessagePack integer, 123, but it is no record and
    // more bytes follow it.
    server.SetFallback({200, "{\"not\":\"msgpack\"}"});
    EXPECT_THROW(Finish(chat.AddChatMessageAsync(ClanId, MessageRequest{"x"})), Runtime::FormatException);
}

}  // namespace
}  // namespace Brask::Tezra::Gateway::Testing
