/*
 * Covers how notifications sent by the server are decoded, kept and restored. A payload of
 * MessagePack bytes goes to the provider, which replaces its list and writes the cache only when
 * the whole payload decodes. The cache keeps text in the player preferences under one key, and a
 * provider built later starts from it. The tests share that key, so the fixture clears it on both
 * sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "runtime/json/JsonWriter.h"
#include "platform_screens/notifications/ServerLocalNotificationProvider.h"
#include "server/model/common/Obfuscator.h"

namespace {

using namespace Brask::Tezra;
using GameServer::Common::Obfuscator;
using GameServer::Common::Models::ServerLocalNotificationDecoding;
using Notifications::ServerLocalNotification;
using Notifications::ServerLocalNotificationCache;
using Notifications::ServerLocalNotificationProvider;

// Varies only the id and the day of January 2027; the remaining fields keep their defaults.
ServerLocalNotification Record(int32_t id, int32_t day) {
    ServerLocalNotification record;
    record.StartDate = Runtime::DateTime(2027, 1, day, 10, 30, 0, Runtime::DateTimeKind::Utc);
    record.Id = id;
    return record;
}

// Packs hand-written JSON, which can have shapes a typed record could not, such as a missing or an
// extra field.
std::vector<uint8_t> Pack(const std::string& json) { return nlohmann::json::to_msgpack(nlohmann::json::parse(json)); }

class ServerLocalNotificationTest : public ::testing::Test {
protected:
    ServerLocalNotificationTest() { Engine::PlayerPrefs::DeleteKey(ServerLocalNotificationCache::PrefsKey); }
    ~ServerLocalNotificationTest() override { Engine::PlayerPrefs::DeleteKey(ServerLocalNotificationCache::PrefsKey); }
};

TEST_F(ServerLocalNotificationTest, APayloadReplacesTheListAndIsCachedForTheNextStart) {
    auto cache = std::make_shared<ServerLocalNotificationCache>();
    ServerLocalNotificationProvider provider(cache);
    EXPECT_TRUE(provider.Notifications().empty());

    provider.SetServerLocalNotifications(Obfuscator::ObfuscateData(std::vector{Record(7, 3), Record(9, 4)}));
    ASSERT_EQ(provider.Notifications().size(), 2u);
    EXPECT_EQ(provider.Notifications()[1].Id, 9);
    EXPECT_EQ(provider.Notifications()[1].StartDate, Record(9, 4).StartDate);

    // No payload is given to this second provider: its two entries come from the cache while it is
    // being constructed.
    ServerLocalNotificationProvider next(cache);
    ASSERT_EQ(next.Notifications().size(), 2u);
    EXPECT_EQ(next.Notifications()[0].Id, 7);
    EXPECT_EQ(next.Notifications()[0].StartDate, Record(7, 3).StartDate);
}

TEST_F(ServerLocalNotificationTest, AnUndecodablePayloadKeepsTheOldListAndCache) {
    auto cache = std::make_shared<ServerLocalNotificationCache>();
    ServerLocalNotificationProvider provider(cache);
    provider.SetServerLocalNotifications(Obfuscator::ObfuscateData(std::vector{Record(7, 3)}));
    // Keeps the exact stored text, so that the comparison at the end also notices a rewrite that
    // would decode to the same list.
    const std::string cached = Engine::PlayerPrefs::GetString(ServerLocalNotificationCache::PrefsKey);

    // The uncommented rows are a payload of no bytes at all and a list whose element is a number,
    // not a record.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {0xc1},                                                                   // not MessagePack
        Pack(R"({"StartDate":"2027-01-05T00:00:00Z","Type":0,"Id":1})"),          // not a list
        Pack(R"([{"StartDate":"2027-01-05T00:00:00Z","Type":0,"Id":1,"X":2}])"),  // an extra field
        Pack(R"([{"StartDate":"2027-01-05T00:00:00Z","Id":1}])"),                 // a missing field
        Pack(R"([{"StartDate":"soon","Type":0,"Id":1}])"),                        // a bad date
        Pack(R"([{"StartDate":"2027-01-05T00:00:00Z","Type":0,"Id":"one"}])"),    // a bad id
        Pack(R"([5])"),
    };
    for (const auto& payload : bad) {
        provider.SetServerLocalNotifications(payload);
        ASSERT_EQ(provider.Notifications().size(), 1u);
        // The records in the bad payloads carry other ids, so a 7 shows that the old entry
        // survived. Checking inside the loop ties a failure to the payload that caused it.
        EXPECT_EQ(provider.Notifications()[0].Id, 7);
    }
    // A payload that is absent altogether is treated like one that fails to decode.
    provider.SetServerLocalNotifications(std::nullopt);
    EXPECT_EQ(provider.Notifications().size(), 1u);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ServerLocalNotificationCache::PrefsKey), cached);

    // An empty list is a list: it replaces the old one.
    provider.SetServerLocalNotifications(Pack("[]"));
    EXPECT_TRUE(provider.Notifications().empty());
}

TEST_F(ServerLocalNotificationTest, TheCacheReadsMissingEmptyAndBadTextAsNoNotifications) {
    ServerLocalNotificationCache cache;
    EXPECT_TRUE(cache.LoadServerLocalNotifications().empty());
    // The texts are a valid empty list, text that is not JSON, JSON that is not a list, and a list
    // whose record lacks fields. Loading gives the same empty result for each and does not throw.
    for (const char* text : {"[]", "not json", "{}", R"([{"Id":1}])"}) {
        SCOPED_TRACE(text);
        Engine::PlayerPrefs::SetString(ServerLocalNotificationCache::PrefsKey, text);
        EXPECT_TRUE(cache.LoadServerLocalNotifications().empty());
    }
    // The parser does keep the cases apart: an empty list is a value, bad text is no value. Only
    // the cache folds both into an empty list.
    EXPECT_TRUE(ServerLocalNotificationDecoding::TryParseJson("[]").has_value());
    EXPECT_FALSE(ServerLocalNotificationDecoding::TryParseJson("not json").has_value());
}

}  // namespace
