/*
 * Runs the JSON file cache against a real folder and checks that its entries land in cache.json
 * and outlive the cache object. The fixture freezes the clock and hands each cache its own
 * configuration for one shared folder, so a second cache can read what a first one stored.
 * Expected expiry instants are computed from that frozen clock, and passing time is simulated by
 * setting it forward.
 */
#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/local/json/DefaultJsonCacheRepository.h"
#include "commons/caching/local/json/JsonRepositoryCache.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/tests/JsonRepositoryTestSupport.h"

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Brask::Commons::System::Caching::Local::Json {
namespace {

using DataAccess::Json::JsonRepositoryConfig;
using Runtime::DateTime;
using Runtime::TimeSpan;
using Runtime::Json::JsonValue;

class CacheJsonRepositoryTests : public ::testing::Test {
protected:
    void SetUp() override { m_now = DateTimeProvider::SetUtcNow(2024, 6, 1, 9, 30, 0); }
    // The clock is set through static calls, so without the reset the frozen instant would outlive
    // this fixture.
    void TearDown() override { DateTimeProvider::Reset(); }

    std::shared_ptr<JsonRepositoryConfig> Config() const {
        auto config = std::make_shared<JsonRepositoryConfig>();
        config->RepositoryName = "cache";
        config->RepositoryPath = m_folder.Path();
        config->CreateIfNotOnDisk = true;
        return config;
    }
    // Two calls give two separate caches over the same folder, since only the path and the
    // serializer are shared.
    std::unique_ptr<JsonRepositoryCache> OpenCache() const {
        return std::make_unique<JsonRepositoryCache>(m_serializer, Config(), nullptr);
    }

    DateTime m_now;
    Testing::RepositoryTestFolder m_folder;
    std::shared_ptr<Testing::WireSettingsSerializer> m_serializer = std::make_shared<Testing::WireSettingsSerializer>();
};

TEST_F(CacheJsonRepositoryTests, FormsWithoutExpirationStoreEntriesThatNeverExpire) {
    const auto cache = OpenCache();
    EXPECT_EQ(cache->DefaultExpiration(), std::nullopt);
    // In this short form nullopt asks for the default expiration, and that is absent here too, so
    // the entry gets none.
    cache->IncrementAsync("counter", std::nullopt).Wait();
    cache->Decrement("down", 2, 0);
    cache->SetAsync("value", JsonValue(nlohmann::ordered_json(true)), Act::Always).Wait();
    cache->Append("text", "abc");
    for (const char* key : {"counter", "down", "value", "text"}) {
        EXPECT_EQ(cache->GetExpiration(key), std::nullopt) << key;
    }
}

TEST_F(CacheJsonRepositoryTests, EntriesOutliveTheInstanceAndReadBackAsStored) {
    {
        // This cache is destroyed at the end of the inner block, so what is read afterwards has to
        // come from disk.
        const auto cache = OpenCache();
        // A missing counter is stored at the initial value 10 and the offset is ignored; the next
        // call adds it, 10 + 5 = 15.
        EXPECT_EQ(cache->IncrementAsync("coins", 5, 10).Result(), 10);
        EXPECT_EQ(cache->IncrementAsync("coins", 5, 10).Result(), 15);
        EXPECT_TRUE(cache->LockAsync("reserve", "token-1", TimeSpan::FromMinutes(1)).Result());
        EXPECT_TRUE(cache->Append("log", "green"));
        EXPECT_TRUE(cache->Append("log", " bird"));
        EXPECT_TRUE(cache->IsHealthy());
    }
    ASSERT_TRUE(m_folder.Exists("cache.json"));

    const auto reopened = OpenCache();
    EXPECT_EQ(reopened->Get<int64_t>("coins"), 15);
    EXPECT_EQ(reopened->Get<std::string>("log"), "green bird");
    EXPECT_EQ(reopened->GetExpiration("reserve"), m_now + TimeSpan::FromMinutes(1));
    EXPECT_FALSE(reopened->Lock("reserve", "token-2", TimeSpan::FromMinutes(1))) << "still held";
    // Ownership goes by the stored token, not by the cache object that took the lock.
    EXPECT_TRUE(reopened->Release("reserve", "token-1"));

    DateTimeProvider::SetUtcNow(m_now + TimeSpan::FromMinutes(2));
    EXPECT_TRUE(reopened->Lock("reserve", "token-2", TimeSpan::FromMinutes(1)));
}

TEST_F(CacheJsonRepositoryTests, EraseRemovesTheStoredEntries) {
    const auto cache = OpenCache();
    cache->IncrementAsync("coins", 1, 1).Wait();
    ASSERT_TRUE(m_folder.Exists("cache.json"));
    cache->Erase();
    EXPECT_FALSE(m_folder.Exists("cache.json"));
    EXPECT_FALSE(cache->ContainsKey("coins"));
    // The count starts at 1 again instead of reaching 2, and the erased cache accepts new writes.
    EXPECT_EQ(cache->IncrementAsync("coins", 1, 1).Result(), 1);
}

TEST_F(CacheJsonRepositoryTests, BuiltOverAGivenRepository) {
    auto repository = std::make_shared<DefaultJsonCacheRepository>(m_serializer, Config(), nullptr);
    JsonRepositoryCache cache(repository);
    EXPECT_EQ(cache.Repository(), repository);
    EXPECT_EQ(cache.IncrementAsync("k", 2, 3).Result(), 3);
    // Reading past the cache shows that it writes into the very repository it was given.
    EXPECT_NE(repository->Get("k"), nullptr);
    EXPECT_THROW(JsonRepositoryCache(std::shared_ptr<DefaultJsonCacheRepository>()), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Commons::System::Caching::Local::Json
