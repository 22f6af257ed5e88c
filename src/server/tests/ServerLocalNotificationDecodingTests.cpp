// The launch answer's notification payload: a list of notifications decodes; anything nested past
// a list of records is refused as a whole, however deep, without following the nesting.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/time/DateTime.h"
#include "server/model/common/Obfuscator.h"
#include "server/model/common/ServerLocalNotificationDecoding.h"

namespace Brask::Tezra::GameServer::Common::Models {
namespace {

std::vector<uint8_t> ServerLocalNotificationDecodingTestsNestedArrays(size_t depth) {
    std::vector<uint8_t> bytes(depth, uint8_t{0x91});
    bytes.push_back(0x90);
    return bytes;
}

// MessagePack text of fewer than 32 bytes.
void ServerLocalNotificationDecodingTestsText(std::vector<uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<uint8_t>(0xa0 | text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

TEST(ServerLocalNotificationDecodingTests, AListDecodesAndDeeperNestingIsRefusedAtAnyDepth) {
    Shared::ServerLocalNotification notification;
    notification.StartDate = Runtime::DateTime(2027, 1, 5, 10, 30, 0, Runtime::DateTimeKind::Utc);
    notification.Id = 7;
    const auto list = ServerLocalNotificationDecoding::TryDeobfuscateData(
        Obfuscator::ObfuscateData(std::vector<Shared::ServerLocalNotification>{notification}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().Id, 7);
    EXPECT_EQ(list->front().StartDate, notification.StartDate);
    EXPECT_TRUE(ServerLocalNotificationDecoding::TryDeobfuscateData({0x90})) << "the empty list";

    // [{"Id":7,"StartDate":["2027-01-05T10:30:00Z"],"Type":0}]
    std::vector<uint8_t> listInARecord{0x91, 0x83};
    ServerLocalNotificationDecodingTestsText(listInARecord, "Id");
    listInARecord.push_back(7);
    ServerLocalNotificationDecodingTestsText(listInARecord, "StartDate");
    listInARecord.push_back(0x91);
    ServerLocalNotificationDecodingTestsText(listInARecord, "2027-01-05T10:30:00Z");
    ServerLocalNotificationDecodingTestsText(listInARecord, "Type");
    listInARecord.push_back(0);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case refused[] = {
        // A value of a notification that is itself a list: one level past a list of records.
        {"a list inside a record", listInARecord},
        {"three lists", ServerLocalNotificationDecodingTestsNestedArrays(2)},
        {"ten thousand lists", ServerLocalNotificationDecodingTestsNestedArrays(10000)},
        // Deep enough to exhaust the stack of a reader that follows the nesting.
        {"a million lists", ServerLocalNotificationDecodingTestsNestedArrays(1000000)},
    };
    for (const Case& c : refused) EXPECT_FALSE(ServerLocalNotificationDecoding::TryDeobfuscateData(c.bytes)) << c.name;
}

// The device cache's JSON: a record whose StartDate holds `levels` nested arrays, or the arrays alone.
std::string ServerLocalNotificationDecodingTestsNestedJson(size_t levels, bool inARecord) {
    const std::string arrays = std::string(levels, '[') + std::string(levels, ']');
    return inARecord ? R"([{"StartDate":)" + arrays + R"(,"Type":0,"Id":1}])" : arrays;
}

TEST(ServerLocalNotificationDecodingTests, TheCachedJsonDecodesAndDeeperNestingIsRefusedAtAnyDepth) {
    const auto list =
        ServerLocalNotificationDecoding::TryParseJson(R"([{"StartDate":"2027-01-05T10:30:00Z","Type":0,"Id":7}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().Id, 7);
    EXPECT_EQ(list->front().StartDate, Runtime::DateTime(2027, 1, 5, 10, 30, 0, Runtime::DateTimeKind::Utc));
    EXPECT_TRUE(ServerLocalNotificationDecoding::TryParseJson("[]")) << "the empty list";

    // 200,000 levels inside a record is what the device cache held when every start died in the
    // writer that re-reads the tree.
    for (const size_t levels : {size_t{3}, size_t{10000}, size_t{200000}}) {
        for (const bool inARecord : {false, true}) {
            EXPECT_FALSE(ServerLocalNotificationDecoding::TryParseJson(
                ServerLocalNotificationDecodingTestsNestedJson(levels, inARecord)))
                << levels << " levels" << (inARecord ? " inside a record" : "");
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::GameServer::Common::Models
