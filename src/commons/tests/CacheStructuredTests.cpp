/*
 * Checks what the common base classes for hash, list, set and sorted-set caches pass down to a
 * concrete store. Small fakes implement the full forms: writes log the arguments they received,
 * and reads fill the caller's target from constant JSON. FakeExtendedCache owns the four fakes and
 * the log, and hands itself to them as the owner whose default expiration the short forms use. A
 * parameterised suite covers the writes, while separate tests cover typed reads, ranges and
 * transactions.
 */
#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/ExtendedCacheBase.h"
#include "commons/caching/conditions/IConditions.h"
#include "commons/caching/hashes/HashCacheBase.h"
#include "commons/caching/lists/ListCacheBase.h"
#include "commons/caching/sets/SetCacheBase.h"
#include "commons/caching/sorted_sets/RangeBase.h"
#include "commons/caching/sorted_sets/SortedSetCacheBase.h"
#include "commons/tests/CacheTestSupport.h"

#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brask::Commons::System::Caching {
namespace {

using CacheTestSupport::J;
using Collections::SortOrder;
using Runtime::FromResult;
using Runtime::Task;
using Runtime::TimeSpan;
using Runtime::Json::JsonValue;
using SortedSets::ExclusiveBound;
using SortedSets::ScoreRange;

// What a structured store's full form received.
struct Call {
    // The defaults let a logged or expected call name just the arguments its operation has.
    // SetAdd, for example, has no numbers and no condition, so it compares with 0, 0 and Always on
    // both sides.
    Call(std::string operation, double offset = 0, double initialValue = 0,
         std::optional<CacheExpiration> expiration = std::nullopt, Act when = Act::Always)
        : Operation(std::move(operation)),
          Offset(offset),
          InitialValue(initialValue),
          Expiration(expiration),
          When(when) {}
    std::string Operation;
    // Double serves both the whole-number offsets of hashes and the fractional ones of sorted
    // sets. The small values used here convert exactly, so comparing them with == works.
    double Offset;
    double InitialValue;
    std::optional<CacheExpiration> Expiration;
    Act When;
    // Compares all members, so one check covers the operation, both numbers, the expiration and
    // the condition.
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The text
// separates "none", where no expiration was passed, from "no duration", where one was passed
// without a time span.
void PrintTo(const Call& call, std::ostream* out) {
    *out << call.Operation << "(offset " << call.Offset << ", initial " << call.InitialValue << ", expiration "
         << (call.Expiration ? (call.Expiration->NullableTimeSpan() ? call.Expiration->NullableTimeSpan()->ToString()
                                                                    : std::string("no duration"))
                             : std::string("none"))
         << ", when " << static_cast<int>(call.When) << ")";
}

class CallLog {
public:
    // The lock is needed because a blocking form may run its task form, and so this call, on a
    // pool thread.
    void Add(Call call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    // Returns a copy, so the caller can look through it without holding the lock.
    std::vector<Call> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    std::mutex m_mutex;
    std::vector<Call> m_calls;
};

// Fills a read target from JSON text, as a store would from what it holds.
Task<void> Fill(CacheValueTarget target, const char* json) {
    // The target carries a destination together with the reader for its type, which lets one
    // non-template core method serve whatever type the caller asked for. The destination is filled
    // before the completed task is returned.
    Runtime::Json::Detail::ReadIntoCore(nlohmann::ordered_json::parse(json), {}, target.Read, target.Value);
    return Runtime::CompletedTask();
}

// The using lines bring back the base's short forms. An override hides the other overloads of its
// name, so without them calls through this class would find just the full forms.
class FakeHashCache final : public Hashes::HashCacheBase {
public:
    using Hashes::HashCacheBase::DecrementAsync;
    using Hashes::HashCacheBase::IncrementAsync;
    using Hashes::HashCacheBase::SetAsync;
    FakeHashCache(Caching::CacheBase& owner, CallLog& log) : HashCacheBase(owner), m_log(log) {}
    Task<void> GetCoreAsync(std::string, std::string, CacheValueTarget target) override {
        // The inner quotes belong to the JSON, which makes this a string value; without them the
        // text would not parse.
        return Fill(target, R"("field value")");
    }
    Task<void> GetAllCoreAsync(std::string, CacheValueTarget target) override {
        // A JSON object, so that GetAll can be read into a map from field name to value.
        return Fill(target, R"({"a": 1, "b": 2})");
    }
    Task<int64_t> GetLengthAsync(std::string) override { return FromResult(int64_t{2}); }
    Task<bool> DeleteAsync(std::string, std::string) override { return FromResult(true); }
    // This form takes no condition, so the log entry keeps the default Always. The fields
    // themselves are not recorded.
    Task<bool> SetAsync(std::string, Hashes::HashFields, std::optional<CacheExpiration> expiration) override {
        m_log.Add({"HashSetFields", 0, 0, expiration});
        return FromResult(true);
    }
    Task<bool> SetAsync(std::string, std::string, JsonValue, std::optional<CacheExpiration> expiration,
                        Act when) override {
        // Neither the field nor its value is logged, so the HashSet case checks the expiration and
        // the condition.
        m_log.Add({"HashSet", 0, 0, expiration, when});
        return FromResult(true);
    }
    Task<int64_t> IncrementAsync(std::string, std::string, int64_t offset, int64_t initialValue,
                                 std::optional<CacheExpiration> expiration) override {
        m_log.Add({"HashIncrement", double(offset), double(initialValue), expiration});
        // Answers as a new counter would, with the initial value; the write cases look at the log
        // and not at this result.
        return FromResult(initialValue);
    }
    Task<int64_t> DecrementAsync(std::string, std::string, int64_t offset, int64_t initialValue,
                                 std::optional<CacheExpiration> expiration) override {
        m_log.Add({"HashDecrement", double(offset), double(initialValue), expiration});
        return FromResult(initialValue);
    }

private:
    CallLog& m_log;
};

// The using lines matter here for the same reason as in the hash fake: the full AddAsync and push
// forms would hide the short ones.
class FakeListCache final : public Lists::ListCacheBase {
public:
    using Lists::ListCacheBase::AddAsync;
    using Lists::ListCacheBase::PushLeftAsync;
    using Lists::ListCacheBase::PushRightAsync;
    FakeListCache(Caching::CacheBase& owner, CallLog& log) : ListCacheBase(owner), m_log(log) {}
    // The number passed along with the value is not logged, so the ListAdd case speaks for the
    // expiration alone.
    Task<bool> AddAsync(std::string, JsonValue, int64_t, std::optional<CacheExpiration> expiration) override {
        m_log.Add({"ListAdd", 0, 0, expiration});
        return FromResult(true);
    }
    Task<int64_t> RemoveAsync(std::string, JsonValue, int64_t) override { return FromResult(int64_t{0}); }
    Task<int64_t> GetLengthAsync(std::string) override { return FromResult(int64_t{3}); }
    Task<void> GetCoreAsync(std::string, int64_t, int64_t, CacheValueTarget target) override {
        // Deliberately unsorted values: a read that reordered the list would not match.
        return Fill(target, "[3, 1, 2]");
    }
    Task<bool> TrimAsync(std::string, int64_t, int64_t) override { return FromResult(true); }
    Task<int64_t> InsertAfterAsync(std::string, JsonValue, JsonValue) override { return FromResult(int64_t{0}); }
    Task<int64_t> InsertBeforeAsync(std::string, JsonValue, JsonValue) override { return FromResult(int64_t{0}); }
    // The two ends give different texts, so a pop that reached the wrong end would show.
    Task<void> PopLeftCoreAsync(std::string, CacheValueTarget target) override { return Fill(target, R"("left")"); }
    Task<void> PopRightCoreAsync(std::string, CacheValueTarget target) override { return Fill(target, R"("right")"); }
    // The push forms take both an expiration and a condition, and both are logged, so a lost or
    // replaced condition fails the case.
    Task<int64_t> PushLeftAsync(std::string, JsonValue, std::optional<CacheExpiration> expiration, Act when) override {
        m_log.Add({"PushLeft", 0, 0, expiration, when});
        return FromResult(int64_t{1});
    }
    Task<int64_t> PushRightAsync(std::string, JsonValue, std::optional<CacheExpiration> expiration, Act when) override {
        m_log.Add({"PushRight", 0, 0, expiration, when});
        return FromResult(int64_t{1});
    }

private:
    CallLog& m_log;
};

class FakeSetCache final : public Sets::SetCacheBase {
public:
    using Sets::SetCacheBase::AddAsync;
    FakeSetCache(Caching::CacheBase& owner, CallLog& log) : SetCacheBase(owner), m_log(log) {}
    // Sets take no condition on adding, so the expiration is the one argument worth recording.
    Task<bool> AddAsync(std::string, JsonValue, std::optional<CacheExpiration> expiration) override {
        m_log.Add({"SetAdd", 0, 0, expiration});
        return FromResult(true);
    }
    Task<bool> RemoveAsync(std::string, JsonValue) override { return FromResult(true); }
    Task<int64_t> GetLengthAsync(std::string) override { return FromResult(int64_t{2}); }
    Task<void> GetCoreAsync(std::string, CacheValueTarget target) override { return Fill(target, "[7, 8]"); }

private:
    CallLog& m_log;
};

// Records the range it was asked for and gives two members.
class FakeRangeByScore final : public SortedSets::RangeByScoreBase {
public:
    Task<void> GetCoreAsync(std::string, ScoreRange range, CacheValueTarget target) override {
        ranges.push_back(range);
        // Noted next to the range so that index i in both vectors belongs to the same call. It
        // shows whether the base moved the work to the pool.
        onPool.push_back(Runtime::IsPoolThread());
        return Fill(target, R"(["red", "blue"])");
    }
    Task<void> GetWithScoresCoreAsync(std::string, ScoreRange range, CacheValueTarget target) override {
        ranges.push_back(range);
        onPool.push_back(Runtime::IsPoolThread());
        // The second score is written as a whole number and must still read back as the double
        // 4.0.
        return Fill(target, R"([{"Value": "red", "Score": 1.5}, {"Value": "blue", "Score": 4}])");
    }
    // Kept without a lock, so read these only after the blocking call has returned or the task's
    // result has been taken.
    std::vector<ScoreRange> ranges;
    std::vector<bool> onPool;
};

class FakeRangeByRank final : public SortedSets::RangeByRankBase {
public:
    Task<void> GetCoreAsync(std::string, int64_t start, int64_t stop, SortOrder order,
                            CacheValueTarget target) override {
        // Keeps the last request and overwrites the one before, so check it before asking for
        // another range.
        asked = {start, stop, order};
        return Fill(target, "[10, 20]");
    }
    Task<void> GetWithScoresCoreAsync(std::string, int64_t, int64_t, SortOrder, CacheValueTarget target) override {
        // Leaves asked alone, so a later read with scores does not disturb what Get recorded.
        return Fill(target, R"([{"Value": 10, "Score": 0.5}])");
    }
    std::tuple<int64_t, int64_t, SortOrder> asked{};
};

// As in the other fakes, the using lines keep the short add, increment and decrement forms
// reachable beside the overrides.
class FakeSortedSetCache final : public SortedSets::SortedSetCacheBase {
public:
    using SortedSets::SortedSetCacheBase::AddAsync;
    using SortedSets::SortedSetCacheBase::DecrementAsync;
    using SortedSets::SortedSetCacheBase::IncrementAsync;
    FakeSortedSetCache(Caching::CacheBase& owner, CallLog& log) : SortedSetCacheBase(owner), m_log(log) {}
    // The blocking and the task accessor return the same object, so requests made through either
    // end up in one record.
    SortedSets::IRangeByScore& RangeByScore() override { return byScore; }
    SortedSets::IRangeByScoreAsync& RangeByScoreAsync() override { return byScore; }
    SortedSets::IRangeByRank& RangeByRank() override { return byRank; }
    SortedSets::IRangeByRankAsync& RangeByRankAsync() override { return byRank; }
    Task<std::optional<double>> GetScoreAsync(std::string, JsonValue) override {
        return FromResult(std::optional(2.0));
    }
    Task<std::optional<double>> GetRankAsync(std::string, JsonValue, SortOrder) override {
        // Gives no rank on purpose, to show that an empty answer reaches the caller as nullopt and
        // not as 0.
        return FromResult(std::optional<double>());
    }
    // The score is not logged, so the expected SortedAdd entry has 0 for both numbers although the
    // case passes 4.0.
    Task<bool> AddAsync(std::string, JsonValue, double, std::optional<CacheExpiration> expiration, Act when) override {
        m_log.Add({"SortedAdd", 0, 0, expiration, when});
        return FromResult(true);
    }
    Task<bool> RemoveAsync(std::string, JsonValue) override { return FromResult(true); }
    Task<double> IncrementAsync(std::string, JsonValue, double offset, double initialValue,
                                std::optional<CacheExpiration> expiration) override {
        // The numbers are doubles already and are logged without conversion, so a fraction such as
        // 2.5 must arrive whole.
        m_log.Add({"SortedIncrement", offset, initialValue, expiration});
        return FromResult(initialValue);
    }
    Task<double> DecrementAsync(std::string, JsonValue, double offset, double initialValue,
                                std::optional<CacheExpiration> expiration) override {
        m_log.Add({"SortedDecrement", offset, initialValue, expiration});
        return FromResult(initialValue);
    }
    // The two unnamed numbers are ignored and the length is always 2.
    Task<int64_t> GetLengthAsync(std::string, double, double) override { return FromResult(int64_t{2}); }

    // Public so that tests can read the recorded ranges directly instead of through the
    // interfaces.
    FakeRangeByScore byScore;
    FakeRangeByRank byRank;

private:
    CallLog& m_log;
};

// Owns the fakes that stand behind the accessors of an extended cache. The base supplies the short
// and blocking forms, and the constructor's default expiration is what the fakes' short forms look
// up through their owner.
class FakeExtendedCache final : public CacheTestSupport::RecordingStore<ExtendedCacheBase> {
public:
    explicit FakeExtendedCache(std::optional<CacheExpiration> defaultExpiration)
        : RecordingStore(std::move(defaultExpiration)) {}

    // One object answers for both interfaces, so a case may go through the blocking or the task
    // form and still be found in the same log.
    Hashes::IHashCache& HashCache() override { return hash; }
    Hashes::IHashCacheAsync& HashCacheAsync() override { return hash; }
    SortedSets::ISortedSetCache& SortedSetCache() override { return sortedSet; }
    SortedSets::ISortedSetCacheAsync& SortedSetCacheAsync() override { return sortedSet; }
    Sets::ISetCache& SetCache() override { return set; }
    Sets::ISetCacheAsync& SetCacheAsync() override { return set; }
    Lists::IListCache& ListCache() override { return list; }
    Lists::IListCacheAsync& ListCacheAsync() override { return list; }

    void InBatch(CacheAction action, Collections::Object) override { action(*this); }
    // Runs the action on this cache at once, without starting a real transaction. The conditions
    // are not invoked; it is merely noted whether some were given. The answer is false, so a
    // caller that assumed success would be caught.
    Task<bool> InTransactionAsync(CacheAction action, CacheConditions when, Collections::Object asyncState) override {
        action(*this);
        transactionState = asyncState;
        // CacheConditions converts to bool, which tells a supplied callback from an empty one.
        transactionHadConditions = static_cast<bool>(when);
        return FromResult(false);
    }

    // Has to stay above the fakes: they keep references to it, so it must be built before them and
    // destroyed after them.
    CallLog log;
    // The fakes keep a reference to this object as their owner, so it must stay at the address
    // where it was built. The mutex inside the log already rules out copying and moving.
    FakeHashCache hash{*this, log};
    FakeListCache list{*this, log};
    FakeSetCache set{*this, log};
    FakeSortedSetCache sortedSet{*this, log};
    Collections::Object transactionState;
    bool transactionHadConditions = false;
};

// Differs from the other expiration in both duration and condition, so a case cannot pass when the
// base mixes the two up.
const CacheExpiration kCacheStructuredTestsDefault(TimeSpan::FromMinutes(5), Act::Always);
// Passed explicitly by a case to show that a given expiration wins over the owner's default.
const CacheExpiration kCacheStructuredTestsGiven(TimeSpan::FromSeconds(30), Act::WhenGreaterThan);

struct StructuredCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique in the suite and consist
    // of letters and digits.
    const char* name;
    // Makes a single call on the cache. Cases that use a task form wait for it, so the log is
    // complete when this returns.
    std::function<void(FakeExtendedCache&)> call;
    Call expected;
};

// Gives the case's name in test output, where GoogleTest would otherwise fall back to printing the
// raw bytes of the struct.
void PrintTo(const StructuredCase& c, std::ostream* out) { *out << c.name; }

class CacheStructuredDefaultsTests : public ::testing::TestWithParam<StructuredCase> {};

TEST_P(CacheStructuredDefaultsTests, ReachesTheFullFormWithTheOwnersDefaults) {
    // Built anew for each case, so the log starts empty and holds nothing but this case's call.
    FakeExtendedCache cache(kCacheStructuredTestsDefault);
    GetParam().call(cache);
    const std::vector<Call> calls = cache.log.Calls();
    // Guards the index below, and also requires that a short form reaches the store once: two
    // entries would mean a write was repeated.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], GetParam().expected);
}

const std::string kCacheKey = "key";
// At namespace scope, so the case functions can use it without capturing anything.
const JsonValue m = J("member");

// In a short form an omitted or nullopt expiration becomes the owner's default, while the
// FullPassesNone rows show that nullopt in a full form stays none. Without numbers, increments use
// offset 1 and initial value 1, and decrements use offset 1 and initial value -1. For example,
// Decrement(kCacheKey, m, 2.5, std::nullopt) arrives as offset 2.5, initial -1.0 and the
// five-minute default. Offsets of decrements are passed on as positive numbers, leaving the
// subtraction to the store. A new short form needs a row here.
INSTANTIATE_TEST_SUITE_P(
    CacheStructured, CacheStructuredDefaultsTests,
    ::testing::Values(
        StructuredCase{"HashIncrement",
                       [](FakeExtendedCache& c) { c.HashCache().Increment(kCacheKey, "f", std::nullopt); },
                       {"HashIncrement", 1, 1, kCacheStructuredTestsDefault}},
        StructuredCase{
            "HashDecrement",
            [](FakeExtendedCache& c) { c.HashCacheAsync().DecrementAsync(kCacheKey, "f", std::nullopt).Wait(); },
            {"HashDecrement", 1, -1, kCacheStructuredTestsDefault}},
        StructuredCase{
            "HashIncrementByOffset",
            [](FakeExtendedCache& c) { c.HashCache().Increment(kCacheKey, "f", 4, kCacheStructuredTestsGiven); },
            {"HashIncrement", 4, 1, kCacheStructuredTestsGiven}},
        StructuredCase{"HashDecrementFromInitial",
                       [](FakeExtendedCache& c) { c.HashCache().Decrement(kCacheKey, "f", 2, 9); },
                       {"HashDecrement", 2, 9, kCacheStructuredTestsDefault}},
        StructuredCase{"HashIncrementFullPassesNone",
                       [](FakeExtendedCache& c) { c.HashCache().Increment(kCacheKey, "f", 1, 1, std::nullopt); },
                       {"HashIncrement", 1, 1, std::nullopt}},
        StructuredCase{"HashSetField",
                       [](FakeExtendedCache& c) { c.HashCache().Set(kCacheKey, "f", m, Act::WhenNotExists); },
                       {"HashSet", 0, 0, kCacheStructuredTestsDefault, Act::WhenNotExists}},
        StructuredCase{"HashSetFields",
                       [](FakeExtendedCache& c) { c.HashCache().Set(kCacheKey, Hashes::HashFields{}); },
                       {"HashSetFields", 0, 0, kCacheStructuredTestsDefault}},
        StructuredCase{"HashSetFieldsFullPassesNone",
                       [](FakeExtendedCache& c) { c.HashCache().Set(kCacheKey, Hashes::HashFields{}, std::nullopt); },
                       {"HashSetFields", 0, 0, std::nullopt}},
        StructuredCase{"ListAdd",
                       [](FakeExtendedCache& c) { c.ListCache().Add(kCacheKey, m, 0); },
                       {"ListAdd", 0, 0, kCacheStructuredTestsDefault}},
        StructuredCase{"ListPushLeft",
                       [](FakeExtendedCache& c) { c.ListCache().PushLeft(kCacheKey, m, Act::WhenExists); },
                       {"PushLeft", 0, 0, kCacheStructuredTestsDefault, Act::WhenExists}},
        StructuredCase{
            "ListPushLeftFullPassesNone",
            [](FakeExtendedCache& c) { c.ListCache().PushLeft(kCacheKey, m, std::nullopt, Act::WhenExists); },
            {"PushLeft", 0, 0, std::nullopt, Act::WhenExists}},
        StructuredCase{
            "ListPushRight",
            [](FakeExtendedCache& c) { c.ListCacheAsync().PushRightAsync(kCacheKey, m, Act::Always).Wait(); },
            {"PushRight", 0, 0, kCacheStructuredTestsDefault}},
        StructuredCase{"SetAdd",
                       [](FakeExtendedCache& c) { c.SetCache().Add(kCacheKey, m); },
                       {"SetAdd", 0, 0, kCacheStructuredTestsDefault}},
        StructuredCase{"SetAddFullPassesNone",
                       [](FakeExtendedCache& c) { c.SetCache().Add(kCacheKey, m, std::nullopt); },
                       {"SetAdd", 0, 0, std::nullopt}},
        StructuredCase{"SortedIncrement",
                       [](FakeExtendedCache& c) { c.SortedSetCache().Increment(kCacheKey, m, std::nullopt); },
                       {"SortedIncrement", 1.0, 1.0, kCacheStructuredTestsDefault}},
        StructuredCase{"SortedDecrementByOffset",
                       [](FakeExtendedCache& c) { c.SortedSetCache().Decrement(kCacheKey, m, 2.5, std::nullopt); },
                       {"SortedDecrement", 2.5, -1.0, kCacheStructuredTestsDefault}},
        StructuredCase{
            "SortedDecrementFromInitial",
            [](FakeExtendedCache& c) { c.SortedSetCacheAsync().DecrementAsync(kCacheKey, m, 2.0, 3.0).Wait(); },
            {"SortedDecrement", 2.0, 3.0, kCacheStructuredTestsDefault}},
        StructuredCase{"SortedAdd",
                       [](FakeExtendedCache& c) { c.SortedSetCache().Add(kCacheKey, m, 4.0, Act::WhenLessThan); },
                       {"SortedAdd", 0, 0, kCacheStructuredTestsDefault, Act::WhenLessThan}}),
    [](const ::testing::TestParamInfo<StructuredCase>& info) { return std::string(info.param.name); });

TEST(CacheStructuredReadTests, GenericReadsComeBackAsTheAskedType) {
    // No default expiration is needed, because reads do not take one.
    FakeExtendedCache cache(std::nullopt);
    EXPECT_EQ(cache.HashCache().Get<std::string>(kCacheKey, "f"), "field value");
    // The extra parentheses keep the commas in the template arguments from being read as
    // separators between macro arguments.
    EXPECT_EQ((cache.HashCacheAsync().GetAllAsync<int>(kCacheKey).Result()),
              (std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}));
    // The expected order is the stored order, 3, 1, 2, so the base must not sort or reverse what
    // the store gave.
    EXPECT_EQ(cache.ListCache().Get<int>(kCacheKey, 0, -1), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(cache.ListCache().PopLeft<std::string>(kCacheKey), "left");
    EXPECT_EQ(cache.ListCacheAsync().PopRightAsync<std::string>(kCacheKey).Result(), "right");
    EXPECT_EQ(cache.SetCacheAsync().GetAsync<int>(kCacheKey).Result(), (std::vector<int>{7, 8}));
    EXPECT_EQ(cache.SortedSetCache().GetScore(kCacheKey, m), 2.0);
    EXPECT_EQ(cache.SortedSetCache().GetRank(kCacheKey, m, SortOrder::Descending), std::nullopt);
}

TEST(CacheStructuredReadTests, RangesReachTheStoreUnchanged) {
    FakeExtendedCache cache(kCacheStructuredTestsDefault);
    auto& byScore = cache.sortedSet.byScore;
    // The bounds, offset and count all differ and the order is not the ascending one used below,
    // so swapped or defaulted arguments would show in the recorded range.
    EXPECT_EQ(cache.SortedSetCache().RangeByScore().Get<std::string>(kCacheKey, 1.0, 5.0, ExclusiveBound::Stop, 2, -1,
                                                                     SortOrder::Descending),
              (std::vector<std::string>{"red", "blue"}));
    // Uses other bounds, another exclusivity and the opposite order, so a range left over from the
    // first call could not pass as this one.
    const auto scored = cache.SortedSetCacheAsync()
                            .RangeByScoreAsync()
                            .GetWithScoresAsync<std::string>(kCacheKey, -3.0, 0.0, ExclusiveBound::BothStartAndStop, 0,
                                                             10, SortOrder::Ascending)
                            .Result();
    // Stops here if a call was missed or doubled, because the checks below index both entries.
    ASSERT_EQ(byScore.ranges.size(), 2u);
    // Entry 0 comes from the plain read and entry 1 from the read with scores, in the order of the
    // calls above.
    EXPECT_EQ(byScore.ranges[0], (ScoreRange{1.0, 5.0, ExclusiveBound::Stop, 2, -1, SortOrder::Descending}));
    EXPECT_EQ(byScore.ranges[1],
              (ScoreRange{-3.0, 0.0, ExclusiveBound::BothStartAndStop, 0, 10, SortOrder::Ascending}));
    EXPECT_TRUE(byScore.onPool[0]) << "the blocking form runs its task twin on the pool";
    ASSERT_EQ(scored.size(), 2u);
    EXPECT_EQ(scored[0].Value(), "red");
    EXPECT_EQ(scored[0].Score(), 1.5);
    EXPECT_EQ(scored[1].Score(), 4.0);

    EXPECT_EQ(cache.SortedSetCache().RangeByRank().Get<int>(kCacheKey, 0, -1, SortOrder::Descending),
              (std::vector<int>{10, 20}));
    // The stop of -1 arrives as it was given: the base does not turn it into a position, so a
    // store has to handle negative ranks itself.
    EXPECT_EQ(cache.sortedSet.byRank.asked, std::make_tuple(int64_t{0}, int64_t{-1}, SortOrder::Descending));
    // The fake does not record this request, so what is checked is that value and score convert
    // together, 10 as an int and 0.5 as a double.
    const auto ranked = cache.SortedSetCache().RangeByRank().GetWithScores<int>(kCacheKey, 0, 0, SortOrder::Ascending);
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked[0].Value(), 10);
    EXPECT_EQ(ranked[0].Score(), 0.5);
}

TEST(CacheStructuredTransactionTests, InTransactionRunsTheTaskFormWithTheSameArguments) {
    FakeExtendedCache cache(std::nullopt);
    auto state = std::make_shared<std::string>("state");
    // Stays null until the action runs, so the comparison below also proves that it was called.
    IExtendedCacheAsync* seen = nullptr;
    // The callback writes through a reference to a local variable, which works because the
    // blocking form returns after the task form has finished. The conditions callback is empty
    // since the fake looks at its presence only.
    const bool answered = cache.InTransaction([&seen](IExtendedCacheAsync& inside) { seen = &inside; },
                                              [](Conditions::IConditions&) {}, Collections::Object::From(state));
    // This is the fake's own answer, handed through unchanged by the blocking form.
    EXPECT_FALSE(answered);
    // The cast turns the cache into the interface pointer type before comparing, as a base
    // subobject may sit at a different address than the whole object.
    EXPECT_EQ(seen, static_cast<IExtendedCacheAsync*>(&cache));
    // Shared pointers compare by address, so this requires the very same state object and not an
    // equal copy.
    EXPECT_EQ(cache.transactionState.As<std::string>(), state);
    EXPECT_TRUE(cache.transactionHadConditions);
}

}  // namespace
}  // namespace Brask::Commons::System::Caching
