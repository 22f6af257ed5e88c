#include "commons/caching/Act.h"
#include "commons/caching/CacheBase.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/CacheExpirationExtensions.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/tests/CacheTestSupport.h"

#include "runtime/Exception.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Brask::Commons::System::Caching {
namespace {

using CacheTestSupport::FullCall;
using CacheTestSupport::J;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;
using Ext = CacheExpirationExtensions;

using Store = CacheTestSupport::RecordingStore<CacheBase>;

const CacheExpiration kDefault(TimeSpan::FromMinutes(5), Act::Always);
const CacheExpiration kGiven(TimeSpan::FromSeconds(30), Act::WhenExists);

class CacheExpirationTests : public ::testing::Test {
protected:
    void SetUp() override { m_now = DateTimeProvider::SetUtcNow(2024, 3, 1, 12, 0, 0); }
    void TearDown() override { DateTimeProvider::Reset(); }
    DateTime m_now;
};

TEST_F(CacheExpirationTests, ADurationConvertsToAnUnconditionalExpiration) {
    const CacheExpiration converted = TimeSpan::FromSeconds(10);
    EXPECT_EQ(converted.NullableTimeSpan(), TimeSpan::FromSeconds(10));
    EXPECT_EQ(converted.SetCondition(), Act::Always);

    const CacheExpiration never;
    EXPECT_EQ(never.NullableTimeSpan(), std::nullopt);
    EXPECT_EQ(never.SetCondition(), Act::Always);
}

TEST_F(CacheExpirationTests, ReadingsOfGivenAndAbsentExpirations) {
    const std::optional<CacheExpiration> absent;
    const std::optional<CacheExpiration> noDuration = CacheExpiration(std::nullopt, Act::WhenNotExists);
    const std::optional<CacheExpiration> tenSeconds = CacheExpiration(TimeSpan::FromSeconds(10), Act::WhenLessThan);
    const TimeSpan fallback = TimeSpan::FromHours(1);

    EXPECT_EQ(Ext::GetNullableTimeSpan(absent), std::nullopt);
    EXPECT_EQ(Ext::GetNullableTimeSpan(noDuration), std::nullopt);
    EXPECT_EQ(Ext::GetNullableTimeSpan(tenSeconds), TimeSpan::FromSeconds(10));
    EXPECT_EQ(Ext::GetNullableTimeSpan(*tenSeconds), TimeSpan::FromSeconds(10));

    EXPECT_EQ(Ext::GetTimeSpan(absent), TimeSpan::MaxValue());
    EXPECT_EQ(Ext::GetTimeSpan(*noDuration), TimeSpan::MaxValue());
    EXPECT_EQ(Ext::GetTimeSpan(*tenSeconds), TimeSpan::FromSeconds(10));
    EXPECT_EQ(Ext::GetTimeSpan(absent, fallback), fallback);
    EXPECT_EQ(Ext::GetTimeSpan(*noDuration, fallback), fallback);
    EXPECT_EQ(Ext::GetTimeSpan(tenSeconds, fallback), TimeSpan::FromSeconds(10));

    EXPECT_EQ(Ext::GetCondition(absent), Act::Always);
    EXPECT_EQ(Ext::GetCondition(noDuration), Act::WhenNotExists);
    EXPECT_EQ(Ext::GetCondition(tenSeconds), Act::WhenLessThan);
}

TEST_F(CacheExpirationTests, ExpiryInstantIsNowPlusTheDurationOrTheMaximumForNever) {
    EXPECT_EQ(Ext::GetExpirationAsDateTime(CacheExpiration(TimeSpan::FromSeconds(10))),
              m_now + TimeSpan::FromSeconds(10));
    EXPECT_EQ(Ext::GetExpirationAsDateTime(std::optional<CacheExpiration>(TimeSpan::Zero())), m_now);
    EXPECT_EQ(Ext::GetExpirationAsDateTime(CacheExpiration()), DateTime::MaxValue());
    EXPECT_EQ(Ext::GetExpirationAsDateTime(std::optional<CacheExpiration>()), DateTime::MaxValue());
    EXPECT_EQ(Ext::GetExpirationAsDateTime(CacheExpiration(TimeSpan::MaxValue())), DateTime::MaxValue());
    // Only the exact maximum stands for never: one tick less runs past the
    // last date-time.
    EXPECT_THROW(Ext::GetExpirationAsDateTime(CacheExpiration(TimeSpan::MaxValue() - TimeSpan::FromTicks(1))),
                 Runtime::ArgumentOutOfRangeException);
}

// --- CacheBase: the short forms and the blocking forms reach the store's full
// forms with the documented defaults.

struct DefaultsCase {
    const char* name;
    std::function<void(CacheBase&)> call;
    FullCall expected;
};

void PrintTo(const DefaultsCase& c, std::ostream* out) { *out << c.name; }

class CacheBaseTests : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(CacheBaseTests, ReachesTheFullFormWithTheDefaults) {
    Store store(kDefault);
    GetParam().call(store);
    const std::vector<FullCall> calls = store.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], GetParam().expected);
}

const std::string k = "key";
const Runtime::Json::JsonValue v = J("value");

INSTANTIATE_TEST_SUITE_P(
    CacheShortForms, CacheBaseTests,
    ::testing::Values(
        DefaultsCase{"SetAsyncTakesTheDefault",
                     [](CacheBase& c) { c.SetAsync(k, v, Act::WhenNotExists).Wait(); },
                     {"Set", k, 0, 0, kDefault, Act::WhenNotExists}},
        DefaultsCase{"SetFullPassesNone",
                     [](CacheBase& c) { c.Set(k, v, std::nullopt, Act::WhenExists); },
                     {"Set", k, 0, 0, std::nullopt, Act::WhenExists}},
        DefaultsCase{"IncrementWithoutExpiration",
                     [](CacheBase& c) { c.Increment(k, std::nullopt); },
                     {"Increment", k, 1, 1, kDefault}},
        DefaultsCase{"IncrementWithExpiration",
                     [](CacheBase& c) { c.IncrementAsync(k, kGiven).Wait(); },
                     {"Increment", k, 1, 1, kGiven}},
        DefaultsCase{"IncrementByOffset",
                     [](CacheBase& c) { c.Increment(k, 5, std::nullopt); },
                     {"Increment", k, 5, 1, kDefault}},
        DefaultsCase{"IncrementFromInitial",
                     [](CacheBase& c) { c.IncrementAsync(k, 5, 10).Wait(); },
                     {"Increment", k, 5, 10, kDefault}},
        DefaultsCase{"IncrementFullPassesNone",
                     [](CacheBase& c) { c.Increment(k, 1, 1, std::nullopt); },
                     {"Increment", k, 1, 1, std::nullopt}},
        DefaultsCase{"DecrementWithoutExpiration",
                     [](CacheBase& c) { c.DecrementAsync(k, std::nullopt).Wait(); },
                     {"Decrement", k, 1, -1, kDefault}},
        DefaultsCase{
            "DecrementByOffset", [](CacheBase& c) { c.Decrement(k, 3, kGiven); }, {"Decrement", k, 3, -1, kGiven}},
        DefaultsCase{
            "DecrementFromInitial", [](CacheBase& c) { c.Decrement(k, 3, 7); }, {"Decrement", k, 3, 7, kDefault}},
        DefaultsCase{"AppendTakesTheDefault", [](CacheBase& c) { c.Append(k, "x"); }, {"Append", k, 0, 0, kDefault}},
        DefaultsCase{"AppendFullPassesNone",
                     [](CacheBase& c) { c.AppendAsync(k, "x", std::nullopt).Wait(); },
                     {"Append", k, 0, 0, std::nullopt}},
        DefaultsCase{"LockLeaseIsADuration",
                     [](CacheBase& c) { c.Lock(k, "t", TimeSpan::FromSeconds(2)); },
                     {"Lock", k, 0, 0, CacheExpiration(TimeSpan::FromSeconds(2))}},
        DefaultsCase{"SetExpirationAsGiven",
                     [](CacheBase& c) { c.SetExpiration(k, kGiven); },
                     {"SetExpiration", k, 0, 0, kGiven}}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

TEST(CacheBaseBlockingTests, RunsOnThePoolAndRaisesTheStoreErrorItself) {
    Store store(std::nullopt);
    EXPECT_EQ(store.Increment(k, 5, 10), 10);
    EXPECT_EQ(store.Increment(k, 5, 10), 15);
    EXPECT_EQ(store.Decrement(k, std::nullopt), 14);
    EXPECT_TRUE(store.Calls().front().OnPool);

    store.failure = std::make_exception_ptr(Runtime::KeyNotFoundException("no entry"));
    EXPECT_THROW(store.Increment(k, std::nullopt), Runtime::KeyNotFoundException);
    EXPECT_THROW(store.Get<int64_t>(k), Runtime::KeyNotFoundException);
    // A short task form awaits the full form: the error arrives through its task.
    Runtime::Task<int64_t> shortForm;
    ASSERT_NO_THROW(shortForm = store.IncrementAsync(k, std::nullopt));
    EXPECT_TRUE(shortForm.IsFaulted());
    EXPECT_NE(shortForm.Exception(), nullptr);
}

TEST(CacheBaseHealthTests, HealthyWhenTheHeartbeatReadsBack) {
    Store first(kDefault);
    Store second(kDefault);
    EXPECT_TRUE(first.IsHealthyAsync().Result());
    EXPECT_TRUE(second.IsHealthy());

    const auto firstValues = first.Values();
    const auto secondValues = second.Values();
    ASSERT_EQ(firstValues.size(), 1u);
    ASSERT_EQ(secondValues.size(), 1u);
    const std::string key = firstValues.begin()->first;
    EXPECT_EQ(key.size(), 36u);
    EXPECT_EQ(firstValues.begin()->second, J(key)) << "the heartbeat key holds its own text";
    EXPECT_NE(secondValues.begin()->first, key) << "each instance has its own heartbeat key";
    EXPECT_EQ(first.Calls().front(), (FullCall{"Set", key, 0, 0, kDefault, Act::Always}));
}

// Keeps nothing it is given, so the heartbeat reads back absent.
class ForgetfulStore : public Store {
public:
    using Store::SetAsync;
    using Store::Store;
    Runtime::Task<bool> SetAsync(std::string, Runtime::Json::JsonValue, std::optional<CacheExpiration>, Act) override {
        return Runtime::FromResult(true);
    }
};

TEST(CacheBaseHealthTests, UnhealthyWhenTheHeartbeatIsLost) {
    ForgetfulStore store(std::nullopt);
    EXPECT_FALSE(store.IsHealthyAsync().Result());
}

}  // namespace
}  // namespace Brask::Commons::System::Caching
