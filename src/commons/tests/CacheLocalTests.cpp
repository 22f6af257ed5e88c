/*
 * Checks the repository-backed cache: counters, conditional writes, expiry, locks, typed reads,
 * error delivery, concurrent use and disposal. The tests drive a RepositoryCache over an in-memory
 * repository that copies entries and counts writes, so both the cache's answer and its effect on
 * the store can be seen. Time comes from a clock that the fixture sets and Advance moves, which
 * makes expiry testable to a single tick. Expired entries stay in the repository until a write
 * replaces them or a delete removes them, and several expected counts rest on that.
 */
#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/local/RepositoryCache.h"
#include "commons/caching/local/RepositoryCacheItem.h"
#include "commons/data_access/DataAccessException.h"
#include "commons/data_access/IRepository.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/tests/CacheTestSupport.h"

#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Brask::Commons::System::Caching::Local {
namespace {

using CacheTestSupport::J;
using Runtime::DateTime;
using Runtime::TimeSpan;
using Runtime::Json::JsonValue;

struct Bird {
    std::string Name;
    int32_t Level = 0;
    // One visitor template lists the fields, and because Self is deduced it accepts a const object
    // as well as a mutable one.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Level", s.Level);
    }
};

// Entries by key, handed out as copies (as a file repository does), counting
// writes. Safe from any thread.
class MemoryEntryRepository final : public DataAccess::IRepository<RepositoryCacheItem, std::string> {
public:
    std::shared_ptr<RepositoryCacheItem> Get(const std::string& id) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_entries.find(id);
        // Changing the returned copy leaves the store as it was until Update is called, so a cache
        // that forgets to write back is noticed.
        return found == m_entries.end() ? nullptr : std::make_shared<RepositoryCacheItem>(*found->second);
    }
    std::shared_ptr<RepositoryCacheItem> Create(std::shared_ptr<RepositoryCacheItem> item) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Runs before the duplicate check and the counter, so a requested failure leaves both the
        // entries and the counts unchanged.
        FailIfAsked();
        if (m_entries.count(item->Id()) != 0) throw DataAccess::DataAccessException("duplicate id");
        ++creates;
        // Stores a copy, because the caller keeps the item and may go on changing it.
        m_entries[item->Id()] = std::make_shared<RepositoryCacheItem>(*item);
        return item;
    }
    std::shared_ptr<RepositoryCacheItem> Update(std::shared_ptr<RepositoryCacheItem> item) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        FailIfAsked();
        // An unknown id is an error rather than an insert, so a cache that confuses creating with
        // updating fails loudly.
        if (m_entries.count(item->Id()) == 0) throw DataAccess::DataAccessException("no such id");
        ++updates;
        m_entries[item->Id()] = std::make_shared<RepositoryCacheItem>(*item);
        return item;
    }
    // Erasing an id that is not there does nothing, and failNextWrite has no effect on deletes.
    void Delete(const std::string& id) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.erase(id);
    }
    // Takes no lock itself: the overload it calls locks m_mutex, and a std::mutex must not be
    // locked twice by one thread.
    void Delete(std::shared_ptr<RepositoryCacheItem> item) override { Delete(item->Id()); }

    size_t Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries.size();
    }

    // The counters change under m_mutex but tests read them without it, so read them when no other
    // thread is writing.
    int creates = 0;
    int updates = 0;
    bool failNextWrite = false;

private:
    // Must be called with m_mutex held. The flag is cleared before the throw, so exactly one write
    // fails and the following one goes through.
    void FailIfAsked() {
        if (!failNextWrite) return;
        failNextWrite = false;
        throw DataAccess::DataAccessException("disk full");
    }

    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<RepositoryCacheItem>> m_entries;
};

const TimeSpan kLease = TimeSpan::FromSeconds(30);

class CacheLocalTests : public ::testing::Test {
protected:
    void SetUp() override { m_now = DateTimeProvider::SetUtcNow(2024, 5, 1, 8, 0, 0); }
    void TearDown() override { DateTimeProvider::Reset(); }

    // Moves m_now together with the provider's clock, so m_now + x in a test means x from the
    // current instant. A test that needs an earlier instant has to save it before advancing.
    void Advance(TimeSpan by) {
        m_now = m_now + by;
        DateTimeProvider::SetUtcNow(m_now);
    }
    // Uses whatever repository m_repository points to at the time of the call, so a test that
    // replaces the repository must do so first.
    std::unique_ptr<RepositoryCache> MakeCache(std::optional<CacheExpiration> defaultExpiration = std::nullopt) {
        return std::make_unique<RepositoryCache>(
            m_repository, std::make_shared<CacheTestSupport::AdapterLikeSerializer>(), defaultExpiration);
    }

    DateTime m_now;
    // Has to stay declared above m_cache: members are initialised in declaration order, and
    // MakeCache reads this pointer.
    std::shared_ptr<MemoryEntryRepository> m_repository = std::make_shared<MemoryEntryRepository>();
    std::unique_ptr<RepositoryCache> m_cache = MakeCache();
};

TEST_F(CacheLocalTests, IncrementStartsAtTheInitialValueThenMovesByTheOffset) {
    // The first call stores the initial value 10 without adding the offset; the second gives 10 +
    // 5 = 15.
    EXPECT_EQ(m_cache->IncrementAsync("coins", 5, 10).Result(), 10);
    EXPECT_EQ(m_cache->IncrementAsync("coins", 5, 10).Result(), 15);
    EXPECT_EQ(m_cache->Get<int64_t>("coins"), 15);

    EXPECT_EQ(m_cache->Increment("gems", 5, 10), 10) << "the blocking form";
    EXPECT_EQ(m_cache->Increment("gems", 5, 10), 15);

    EXPECT_EQ(m_cache->DecrementAsync("lives", 2, 0).Result(), 0);
    EXPECT_EQ(m_cache->DecrementAsync("lives", 2, 0).Result(), -2);
    // Without an offset the step is 1, so -2 becomes -3.
    EXPECT_EQ(m_cache->Decrement("lives", std::nullopt), -3);
}

TEST_F(CacheLocalTests, AnExpiredCounterRestartsInItsOwnEntry) {
    const CacheExpiration tenSeconds(TimeSpan::FromSeconds(10));
    EXPECT_EQ(m_cache->IncrementAsync("daily", 1, 1, tenSeconds).Result(), 1);
    EXPECT_EQ(m_cache->IncrementAsync("daily", 1, 1, tenSeconds).Result(), 2);
    // The clock stood still between the two increments, so eleven seconds pass the ten-second
    // expiry whichever call it is counted from.
    Advance(TimeSpan::FromSeconds(11));
    EXPECT_EQ(m_cache->IncrementAsync("daily", 1, 1, tenSeconds).Result(), 1);
    EXPECT_EQ(m_repository->Count(), 1u);
    // One create for the first call, then one update for the second increment and one for the
    // restart. Creating the key anew would have thrown, because the expired entry is still stored.
    EXPECT_EQ(m_repository->creates, 1);
    EXPECT_EQ(m_repository->updates, 2);
}

TEST_F(CacheLocalTests, ConditionalWritesFollowTheLiveEntry) {
    enum State { Missing, Live, Expired };
    struct Case {
        State state;
        Act when;
        bool written;
    };
    // An expired entry counts as missing for WhenExists and WhenNotExists, although it is still in
    // the repository. WhenLessThan and WhenGreaterThan do not hold back the value write in the
    // rows that use them, whether the entry is live or missing.
    const Case cases[] = {
        {Missing, Act::WhenExists, false}, {Missing, Act::WhenNotExists, true},   {Live, Act::WhenExists, true},
        {Live, Act::WhenNotExists, false}, {Expired, Act::WhenExists, false},     {Expired, Act::WhenNotExists, true},
        {Live, Act::WhenLessThan, true},   {Missing, Act::WhenGreaterThan, true}, {Live, Act::Always, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << ", when " << static_cast<int>(c.when));
        // Each case starts with an empty store; it has to be in place before MakeCache runs,
        // because that reads the member.
        m_repository = std::make_shared<MemoryEntryRepository>();
        const auto cache = MakeCache();
        if (c.state != Missing) {
            // The one-second expiry serves both remaining states: it stays live while the clock
            // stands still and is expired after two seconds.
            cache->SetAsync("name", J("old"), CacheExpiration(TimeSpan::FromSeconds(1)), Act::Always).Wait();
        }
        if (c.state == Expired) Advance(TimeSpan::FromSeconds(2));

        EXPECT_EQ(cache->SetAsync("name", J("new"), std::nullopt, c.when).Result(), c.written);
        // A refused write leaves a live entry reading "old". For a missing or expired one the read
        // gives the empty string, so {Expired, WhenExists} expects "" even though the old entry is
        // still stored.
        const std::string expected = c.written ? "new" : c.state == Live ? "old" : "";
        EXPECT_EQ(cache->Get<std::string>("name"), expected);
        // The count is 0 when a write to a missing key was refused and 1 otherwise; a second entry
        // for the same key would be wrong.
        EXPECT_LE(m_repository->Count(), 1u);
    }
}

TEST_F(CacheLocalTests, AWriteWithoutDurationLeavesNoExpiry) {
    const CacheExpiration tenSeconds(TimeSpan::FromSeconds(10));
    m_cache->SetAsync("k", J(1), tenSeconds, Act::Always).Wait();
    EXPECT_EQ(m_cache->GetExpiration("k"), m_now + TimeSpan::FromSeconds(10));

    // An expiration without a duration clears the ten seconds left by the previous write; it does
    // not mean "keep what is there".
    m_cache->SetAsync("k", J(2), CacheExpiration(std::nullopt, Act::Always), Act::Always).Wait();
    EXPECT_EQ(m_cache->GetExpirationAsync("k").Result(), std::nullopt);

    m_cache->SetAsync("k", J(3), tenSeconds, Act::Always).Wait();
    // Passing no expiration at all has the same effect, here through the blocking form.
    EXPECT_TRUE(m_cache->Set("k", J(4), std::nullopt, Act::Always));
    EXPECT_EQ(m_cache->GetExpiration("k"), std::nullopt);
    EXPECT_EQ(m_cache->Get<int64_t>("k"), 4);
}

TEST_F(CacheLocalTests, SetExpirationAppliesTheConditionToTheEntry) {
    // A missing key answers false, and the attempt creates no entry for it.
    EXPECT_FALSE(m_cache->SetExpirationAsync("missing", TimeSpan::FromSeconds(5)).Result());
    EXPECT_EQ(m_repository->Count(), 0u);

    struct Case {
        bool hasExpiry;  // of 10 seconds, before the change
        CacheExpiration change;
        std::optional<int> expectedSeconds;  // from now; absent: no expiry
    };
    const TimeSpan five = TimeSpan::FromSeconds(5);
    const TimeSpan twenty = TimeSpan::FromSeconds(20);
    // The condition weighs the new expiry against the entry's present one. With 10 seconds set, 5
    // under WhenLessThan gives 5, while 20 leaves 10. WhenExists and WhenNotExists ask here
    // whether an expiry is set, not whether the entry exists. On an entry without expiry,
    // WhenLessThan, WhenGreaterThan and WhenExists change nothing and WhenNotExists sets 5. An
    // absent duration clears the expiry under Always but leaves 10 under WhenLessThan.
    const Case cases[] = {
        {false, {five, Act::WhenLessThan}, std::nullopt},
        {false, {five, Act::WhenGreaterThan}, std::nullopt},
        {false, {five, Act::WhenExists}, std::nullopt},
        {false, {five, Act::WhenNotExists}, 5},
        {true, {twenty, Act::WhenNotExists}, 10},
        {true, {five, Act::WhenLessThan}, 5},
        {true, {twenty, Act::WhenLessThan}, 10},
        {true, {twenty, Act::WhenGreaterThan}, 20},
        {true, {five, Act::WhenGreaterThan}, 10},
        {true, {std::nullopt, Act::WhenLessThan}, 10},
        {true, {twenty, Act::WhenExists}, 20},
        {true, {std::nullopt, Act::Always}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "expiry " << c.hasExpiry << ", condition " << static_cast<int>(c.change.SetCondition()));
        // Makes the increment below create the counter again at 1. Otherwise the second case would
        // count to 2 and start from the expiry the first one left.
        m_cache->Delete("counter");
        m_cache
            ->IncrementAsync("counter", 1, 1,
                             c.hasExpiry ? std::optional<CacheExpiration>(TimeSpan::FromSeconds(10)) : std::nullopt)
            .Wait();
        // True means that the entry was found, not that its expiry changed: the rows whose
        // condition keeps the old expiry expect true as well.
        EXPECT_TRUE(m_cache->SetExpirationAsync("counter", c.change).Result());
        const std::optional<DateTime> expected =
            c.expectedSeconds ? std::optional(m_now + TimeSpan::FromSeconds(*c.expectedSeconds)) : std::nullopt;
        EXPECT_EQ(m_cache->GetExpiration("counter"), expected);
        EXPECT_EQ(m_cache->Get<int64_t>("counter"), 1) << "the value stays";
    }
}

TEST_F(CacheLocalTests, ALockIsHeldForItsLeaseAndCanBeTakenAgainAfterIt) {
    EXPECT_TRUE(m_cache->LockAsync("reserve", "first", kLease).Result());
    EXPECT_EQ(m_cache->Get<std::string>("reserve"), "first");
    EXPECT_EQ(m_cache->GetExpiration("reserve"), m_now + kLease);

    EXPECT_FALSE(m_cache->LockAsync("reserve", "second", kLease).Result()) << "held";
    // Brings the clock exactly to the expiry instant. An entry is still live when now equals its
    // expiry and expires one tick later.
    Advance(kLease);
    EXPECT_FALSE(m_cache->Lock("reserve", "second", kLease)) << "still held at the very instant";
    Advance(TimeSpan::FromTicks(1));
    EXPECT_TRUE(m_cache->Lock("reserve", "second", kLease)) << "the lease has passed";
    EXPECT_EQ(m_cache->Get<std::string>("reserve"), "second");
    EXPECT_EQ(m_cache->GetExpiration("reserve"), m_now + kLease);
    // The second holder's lock replaced the expired entry in place, so the key still has one
    // entry.
    EXPECT_EQ(m_repository->Count(), 1u);

    // A live entry of another kind blocks a lock too. The refused attempt must leave the counter's
    // value, 7, and its missing expiry untouched.
    m_cache->IncrementAsync("counter", 1, 7).Wait();
    EXPECT_FALSE(m_cache->LockAsync("counter", "token", kLease).Result());
    EXPECT_EQ(m_cache->Get<int64_t>("counter"), 7);
    EXPECT_EQ(m_cache->GetExpiration("counter"), std::nullopt);
}

TEST_F(CacheLocalTests, ReleaseRemovesOnlyTheHoldersLiveLock) {
    EXPECT_FALSE(m_cache->ReleaseAsync("reserve", "first").Result()) << "missing";

    m_cache->LockAsync("reserve", "first", kLease).Wait();
    // A wrong token answers false and leaves the lock with its holder.
    EXPECT_FALSE(m_cache->ReleaseAsync("reserve", "other").Result());
    EXPECT_TRUE(m_cache->ContainsKey("reserve"));
    EXPECT_TRUE(m_cache->Release("reserve", "first"));
    EXPECT_FALSE(m_cache->ContainsKey("reserve"));
    EXPECT_EQ(m_repository->Count(), 0u);

    m_cache->LockAsync("reserve", "first", kLease).Wait();
    // Once the lease has passed even the right token gets false, so a late holder learns that it
    // no longer had the lock.
    Advance(kLease + TimeSpan::FromTicks(1));
    EXPECT_FALSE(m_cache->ReleaseAsync("reserve", "first").Result()) << "expired";
}

TEST_F(CacheLocalTests, ExpiryIsLazyAndTheEntryLivesAtItsInstant) {
    m_cache->SetAsync("k", J("v"), CacheExpiration(TimeSpan::FromSeconds(10)), Act::Always).Wait();
    // Saved now because Advance moves m_now, and the test compares against this instant after it
    // has passed.
    const DateTime instant = m_now + TimeSpan::FromSeconds(10);
    EXPECT_EQ(m_cache->GetTimeToLive("k"), TimeSpan::FromSeconds(10));

    Advance(TimeSpan::FromSeconds(10));
    // At the instant itself the time left is zero, which differs from nullopt; a caller must not
    // treat zero as expired.
    EXPECT_EQ(m_cache->GetTimeToLiveAsync("k").Result(), TimeSpan::Zero());
    EXPECT_TRUE(m_cache->ContainsKeyAsync("k").Result());
    EXPECT_EQ(m_cache->Get<std::string>("k"), "v");

    Advance(TimeSpan::FromTicks(1));
    // Nullopt covers both an expired entry and one that was never stored. GetExpiration tells them
    // apart, since it still reports the passed instant for the former.
    EXPECT_EQ(m_cache->GetTimeToLive("k"), std::nullopt);
    EXPECT_EQ(m_cache->GetExpiration("k"), instant) << "the passed instant is still reported";
    EXPECT_FALSE(m_cache->ContainsKey("k"));
    // An expired entry reads like a missing one and gives the type's default value instead of an
    // error.
    EXPECT_EQ(m_cache->Get<std::string>("k"), "");
    EXPECT_EQ(m_repository->Count(), 1u) << "nothing removes an expired entry";

    EXPECT_EQ(m_cache->GetTimeToLive("never"), std::nullopt);
    EXPECT_EQ(m_cache->GetExpiration("never"), std::nullopt);
}

TEST_F(CacheLocalTests, AppendedTextReadsBackAsItIs) {
    // Appending to a missing key creates the entry, so no prior write is needed.
    EXPECT_TRUE(m_cache->AppendAsync("log", "green", std::nullopt).Result());
    // The braces show that appended text is joined as plain characters and not interpreted on the
    // way in or out.
    EXPECT_TRUE(m_cache->Append("log", " {bird}"));
    EXPECT_EQ(m_cache->Get<std::string>("log"), "green {bird}");
    EXPECT_EQ(m_cache->GetAsync<std::string>("log").Result(), "green {bird}");
}

TEST_F(CacheLocalTests, DeleteAnswersTrueWhetherOrNotTheKeyHeldAnEntry) {
    // True here does not mean that an entry was removed; use ContainsKey beforehand if that
    // matters.
    EXPECT_TRUE(m_cache->DeleteAsync("missing").Result());
    m_cache->SetAsync("k", J(1), std::nullopt, Act::Always).Wait();
    EXPECT_TRUE(m_cache->Delete("k"));
    EXPECT_FALSE(m_cache->ContainsKey("k"));
    // A delete takes the entry out of the repository at once, unlike expiry.
    EXPECT_EQ(m_repository->Count(), 0u);
}

TEST_F(CacheLocalTests, ValuesReadBackAsTheAskedType) {
    m_cache->SetAsync("bird", J({{"Name", "Korrin"}, {"Level", 3}}), std::nullopt, Act::Always).Wait();
    const Bird bird = m_cache->Get<Bird>("bird");
    EXPECT_EQ(bird.Name, "Korrin");
    EXPECT_EQ(bird.Level, 3);
    // A missing key gives a default-constructed Bird, so its Name is empty, just as a missing
    // number reads as 0 below.
    EXPECT_EQ(m_cache->Get<Bird>("missing").Name, "");
    EXPECT_EQ(m_cache->GetAsync<int64_t>("missing").Result(), 0);

    m_cache->SetAsync("text", J("not a number"), std::nullopt, Act::Always).Wait();
    // Checking for the key does not convert the value, so text stored under it is no problem until
    // it is read as a number.
    EXPECT_TRUE(m_cache->ContainsKey("text"));
    try {
        // The conversion error leaves the call itself and not the returned task, which is why
        // neither Wait nor Result is used. Reaching the next line is the failure.
        m_cache->GetAsync<int64_t>("text");
        ADD_FAILURE() << "raised by the call itself";
    } catch (const Runtime::InvalidCastException& error) {
        EXPECT_NE(error.InnerException(), nullptr);
        // The read wraps the JSON error, so a caller catches InvalidCastException and finds the
        // cause inside.
        EXPECT_THROW(std::rethrow_exception(error.InnerException()), Runtime::Json::JsonException);
    }
    // The operations that read through TryGetValue raise the conversion error itself.
    EXPECT_THROW(m_cache->IncrementAsync("text", 1, 1, std::nullopt), Runtime::Json::JsonException);
}

TEST_F(CacheLocalTests, AnAbsentValueIsRefusedByTheCall) {
    try {
        // The full form, with both expiration and condition, checks the value before it makes a
        // task, so the exception comes straight from the call.
        m_cache->SetAsync("k", JsonValue(), std::nullopt, Act::Always);
        ADD_FAILURE() << "raised by the call itself";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
    // The same mistake through the short form arrives in the task, so a caller that ignores the
    // task misses it. The blocking form below throws the original exception type again.
    const Runtime::Task<bool> shortForm = m_cache->SetAsync("k", JsonValue(), Act::Always);
    EXPECT_TRUE(shortForm.IsFaulted()) << "a short form awaits the full one";
    EXPECT_NE(shortForm.Exception(), nullptr);
    EXPECT_THROW(m_cache->Set("k", JsonValue(), Act::Always), Runtime::ArgumentNullException);
    // None of the three refused writes may leave an entry behind.
    EXPECT_EQ(m_repository->Count(), 0u);
}

TEST_F(CacheLocalTests, TheHealthCheckReadsItsHeartbeatBack) {
    EXPECT_TRUE(m_cache->IsHealthyAsync().Result());
    EXPECT_TRUE(m_cache->IsHealthy());
    // A health check writes an entry and leaves it there. The second check reuses it, so the count
    // stays at 1.
    EXPECT_EQ(m_repository->Count(), 1u);
}

TEST_F(CacheLocalTests, DefaultExpirationServesTheShortFormsOnly) {
    const auto cache = MakeCache(CacheExpiration(TimeSpan::FromMinutes(1)));
    // Here nullopt fills the short form's expiration, and the default of one minute takes its
    // place. In the full form on the next line nullopt means no expiry at all.
    cache->IncrementAsync("short", std::nullopt).Wait();
    cache->IncrementAsync("full", 1, 1, std::nullopt).Wait();
    // A lock takes its own lease of 30 seconds and not the default minute.
    cache->LockAsync("lock", "t", kLease).Wait();
    EXPECT_EQ(cache->GetExpiration("short"), m_now + TimeSpan::FromMinutes(1));
    EXPECT_EQ(cache->GetExpiration("full"), std::nullopt);
    EXPECT_EQ(cache->GetExpiration("lock"), m_now + kLease);
}

TEST_F(CacheLocalTests, AFailedWriteReleasesTheLockAndPassesTheErrorOn) {
    m_cache->IncrementAsync("k", 1, 1).Wait();
    // Set after the first increment, so the failure strikes the second one, which updates an
    // existing entry.
    m_repository->failNextWrite = true;
    EXPECT_THROW(m_cache->IncrementAsync("k", 1, 1, std::nullopt), DataAccess::DataAccessException);
    // The failed attempt left the stored 1 alone, so this call gives 1 + 1 = 2. A lock kept after
    // the exception would stop it from getting this far.
    EXPECT_EQ(m_cache->IncrementAsync("k", 1, 1).Result(), 2) << "the lock is free again";
}

TEST_F(CacheLocalTests, ConcurrentIncrementsAreNotLost) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Sized before the threads start; each thread then appends to its own inner vector, so the
    // results need no lock.
    std::vector<std::vector<int64_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop changes t while the threads are running.
        threads.emplace_back([this, &seen, t] {
            for (int i = 0; i < kEach; ++i) seen[t].push_back(m_cache->IncrementAsync("shared", 1, 1).Result());
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<int64_t> all;
    for (const auto& counts : seen) all.insert(counts.begin(), counts.end());
    // Four threads times 200 calls should return 800 different counts. Two increments working from
    // the same stored value would return the same number and make the set smaller.
    EXPECT_EQ(all.size(), size_t{kThreads * kEach}) << "every increment saw its own count";
    // The first call stores 1 and the other 799 add 1 each, which gives 800.
    EXPECT_EQ(m_cache->Get<int64_t>("shared"), kThreads * kEach);
}

TEST_F(CacheLocalTests, AfterDisposeWritesAreRefusedAndReadsGoOn) {
    m_cache->IncrementAsync("k", 1, 1).Wait();
    m_cache->Dispose();
    // A second Dispose must do nothing and raise nothing.
    m_cache->Dispose();
    EXPECT_THROW(m_cache->IncrementAsync("k", 1, 1, std::nullopt), Runtime::ObjectDisposedException);
    EXPECT_THROW(m_cache->LockAsync("lock", "t", kLease), Runtime::ObjectDisposedException);
    EXPECT_EQ(m_cache->Get<int64_t>("k"), 1);
    // Deleting still works on a disposed cache, although increments and locks are refused.
    EXPECT_TRUE(m_cache->DeleteAsync("k").Result());
}

TEST(CacheRepositoryConstructionTests, RefusesMissingParts) {
    const auto serializer = std::make_shared<CacheTestSupport::AdapterLikeSerializer>();
    // Both parts are checked on construction, so a cache without a repository or serializer never
    // comes into being.
    EXPECT_THROW(RepositoryCache(nullptr, serializer, std::nullopt), Runtime::ArgumentNullException);
    EXPECT_THROW(RepositoryCache(std::make_shared<MemoryEntryRepository>(), nullptr, std::nullopt),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Commons::System::Caching::Local
