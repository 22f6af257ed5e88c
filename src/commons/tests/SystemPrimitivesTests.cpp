/*
 * Tests the helpers for time, GUIDs, integers and text. The clock and the GUID source can both be
 * replaced, but with different reach: a clock override follows work started after it, while a GUID
 * provider serves only the thread that set it. Both replacements have to be undone, by the fixture
 * for the clock and inside the test for the provider. The remaining tests are tables and single
 * checks of pure functions, aimed at the borders between accepted and refused input.
 */
#include "commons/system/DateTimeExtensions.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/system/GuidExtensions.h"
#include "commons/system/GuidProvider.h"
#include "commons/system/IntExtensions.h"
#include "commons/system/StringExtensions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/time/DateTimeOffset.h"

#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Brask::Commons::System {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::DayOfWeek;
using Runtime::Guid;
using Runtime::TimeSpan;

// Expects `call` to raise ArgumentOutOfRangeException naming `paramName`.
template <class F>
void ExpectOutOfRange(F call, const std::string& paramName) {
    // Only ArgumentOutOfRangeException is caught. Any other exception leaves the helper and fails
    // the calling test, and a call that returns normally is reported as a failure that names the
    // parameter.
    try {
        call();
        ADD_FAILURE() << "no error for " << paramName;
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), paramName);
    }
}

// Removes the override even when a test stops early, since it would otherwise stay on the thread
// that runs the next test.
class DateTimeProviderTests : public ::testing::Test {
protected:
    void TearDown() override { DateTimeProvider::Reset(); }
};

TEST_F(DateTimeProviderTests, OverrideFlowsIntoWorkStartedAfterwardsOnly) {
    // Started before the override: it keeps the flow it was started in.
    std::latch overrideSet(1);
    Runtime::Task<DateTime> startedBefore = Runtime::Run([&overrideSet] {
        // Makes the task read the clock after the override exists. If the override were shared by
        // all threads, this task would see 2020, so the later check proves that its flow was fixed
        // at the start.
        overrideSet.wait();
        return DateTimeProvider::UtcNow();
    });

    const DateTime fixed = DateTimeProvider::SetUtcNow(2020, 1, 1);
    overrideSet.count_down();
    EXPECT_EQ(fixed, DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(fixed.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeProvider::UtcNow(), fixed);

    Runtime::Task<DateTime> startedAfter = Runtime::Run([] { return DateTimeProvider::UtcNow(); });
    startedAfter.Wait();
    EXPECT_EQ(startedAfter.Result(), fixed);

    // Besides giving the result, the wait keeps the latch alive until the task, which holds a
    // reference to it, has finished.
    startedBefore.Wait();
    EXPECT_GT(startedBefore.Result(), fixed);

    DateTime otherFlow;
    // A bare std::thread does not inherit the flow, unlike work started with Run, so it reads the
    // real clock.
    std::thread([&otherFlow] { otherFlow = DateTimeProvider::UtcNow(); }).join();
    EXPECT_GT(otherFlow, fixed);

    // A change made inside started work stays there.
    Runtime::Run([] { DateTimeProvider::SetUtcNow(2030, 6, 1); }).Wait();
    EXPECT_EQ(DateTimeProvider::UtcNow(), fixed);

    DateTimeProvider::Reset();
    // Brackets the provider's answer between two direct readings, which can only hold if the
    // override is gone.
    const DateTime before = DateTime::UtcNow();
    const DateTime now = DateTimeProvider::UtcNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, DateTime::UtcNow());
}

TEST_F(DateTimeProviderTests, StoringTheMinimumRemovesTheOverride) {
    DateTimeProvider::SetUtcNow(2021, 5, 6, 7, 8, 9);
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2021, 5, 6, 7, 8, 9, DateTimeKind::Utc));
    // The minimum value serves as the mark for "no override", so it cannot itself be used as a
    // fixed time.
    DateTimeProvider::SetUtcNow(DateTime::MinValue());
    EXPECT_GT(DateTimeProvider::UtcNow().Year(), 2021);
    EXPECT_THROW(DateTimeProvider::SetUtcNow(2021, 13, 1), Runtime::ArgumentOutOfRangeException);
}

TEST(EpochTests, ConversionsAndTheirRefusals) {
    const DateTime epoch = DateTimeProvider::Epoch();
    EXPECT_EQ(epoch, DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);

    // A date-time and the whole seconds expected from it.
    struct Case {
        DateTime value;
        int64_t seconds;
    };
    const Case cases[] = {
        {DateTime(1969, 12, 31, 23, 59, 59, 500), 0},  // truncated toward zero
        {DateTime(1970, 1, 1, 0, 0, 1, 999), 1},
        {DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local), 1577836800},  // kind ignored
        {DateTime(9999, 12, 31, 23, 59, 59), 253402300799},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeProvider::ToEpoch(c.value), c.seconds) << c.value.ToString("o");
    // One full second before the epoch gives -1 and is refused. The first case above, half a
    // second before it, truncates to 0 and is accepted.
    ExpectOutOfRange([] { DateTimeProvider::ToEpoch(DateTime(1969, 12, 31, 23, 59, 59)); }, "datetime");

    EXPECT_EQ(DateTimeProvider::FromEpoch(0), epoch);
    EXPECT_EQ(DateTimeProvider::FromEpoch(1577836800), DateTime(2020, 1, 1));
    // The line above matches a date built without a kind, so the kind needs a check of its own.
    EXPECT_EQ(DateTimeProvider::FromEpoch(1577836800).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeProvider::FromEpochMilliseconds(1500), epoch + TimeSpan(0, 0, 0, 1, 500));
    ExpectOutOfRange([] { DateTimeProvider::FromEpoch(-1); }, "secondsSinceEpoch");
    ExpectOutOfRange([] { DateTimeProvider::FromEpochMilliseconds(-1); }, "millisecondsSinceEpoch");
    // Past the last date-time, including values whose ticks would overflow.
    EXPECT_EQ(DateTimeProvider::FromEpoch(253402300799), DateTime(9999, 12, 31, 23, 59, 59));
    // One second past the largest accepted value, 253402300799, which is the last whole second of
    // the year 9999.
    EXPECT_THROW(DateTimeProvider::FromEpoch(253402300800), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeProvider::FromEpoch(INT64_MAX), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeProvider::FromEpochMilliseconds(253402300800000), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTimeProvider::FromEpochMilliseconds(INT64_MAX), Runtime::ArgumentOutOfRangeException);
}

TEST(DateTimeExtensionsTests, SpansToTheEndOfPeriods) {
    const DateTime wednesday(2024, 1, 3, 14, 30, 0);
    EXPECT_EQ(wednesday.DayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(wednesday, DayOfWeek::Monday), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(wednesday, DayOfWeek::Wednesday), DateTime(2024, 1, 3));
    // Wednesday is the day before the chosen start, so the week began six days earlier: 3 January
    // goes back to 28 December, across the year.
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(wednesday, DayOfWeek::Thursday), DateTime(2023, 12, 28));
    // The week ends when the next one starts, on Monday 8 January at 00:00. From Wednesday 14:30,
    // four days lead to Sunday 14:30, and 9 hours 30 minutes remain.
    EXPECT_EQ(DateTimeExtensions::TimeUntilEndOfWeek(wednesday, DayOfWeek::Monday), TimeSpan(4, 9, 30, 0));

    // Exactly on the hour, the full hour still lies ahead, so the result is one hour and not zero.
    // Midnight behaves alike below and gives 24 hours.
    EXPECT_EQ(DateTimeExtensions::TimeUntilEndOfHour(DateTime(2024, 1, 3, 10, 0, 0)), TimeSpan(1, 0, 0));
    EXPECT_EQ(DateTimeExtensions::TimeUntilEndOfHour(DateTime(2024, 1, 3, 23, 20, 0)), TimeSpan(0, 40, 0));
    EXPECT_EQ(DateTimeExtensions::TimeUntilMidnight(DateTime(2024, 1, 3, 23, 0, 0)), TimeSpan(1, 0, 0));
    EXPECT_EQ(DateTimeExtensions::TimeUntilMidnight(DateTime(2024, 1, 3)), TimeSpan(24, 0, 0));
    // 2024 is a leap year, so noon on the 28th leaves half a day plus the whole of 29 February.
    EXPECT_EQ(DateTimeExtensions::TimeUntilEndOfMonth(DateTime(2024, 2, 28, 12, 0, 0)), TimeSpan(1, 12, 0, 0));
    EXPECT_EQ(DateTimeExtensions::TimeUntilEndOfMonth(DateTime(2023, 12, 31, 23, 59, 59)), TimeSpan(0, 0, 1));

    EXPECT_DOUBLE_EQ(DateTimeExtensions::TotalMillisecondsFromEpoc(DateTime(1970, 1, 1, 0, 0, 2, 5)), 2005.0);
    // Keeps the fraction and the sign, where ToEpoch would truncate this same moment to 0.
    EXPECT_DOUBLE_EQ(DateTimeExtensions::TotalSecondsFromEpoc(DateTime(1969, 12, 31, 23, 59, 59, 500)), -0.5);
}

TEST(DateTimeExtensionsTests, NotSetValuesKindsAndOffsets) {
    const DateTime some(2022, 3, 4, 5, 6, 7, DateTimeKind::Local);
    EXPECT_TRUE(DateTimeExtensions::IsNullOrMinValue(std::nullopt));
    EXPECT_TRUE(DateTimeExtensions::IsNullOrMinValue(DateTime::MinValue()));
    EXPECT_FALSE(DateTimeExtensions::IsNullOrMinValue(some));
    EXPECT_EQ(DateTimeExtensions::NonNull(std::nullopt, some), some);
    EXPECT_EQ(DateTimeExtensions::NonNull(some, DateTime(2000, 1, 1)), some);
    // With neither a value nor a fallback, the result is the minimum, which IsNullOrMinValue again
    // treats as not set.
    EXPECT_EQ(DateTimeExtensions::NonNull(std::nullopt, std::nullopt), DateTime::MinValue());

    const DateTime utc = DateTimeExtensions::ToUtc(some);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // The ticks stay the same, so ToUtc changes only the label: 05:06:07 local becomes 05:06:07
    // UTC, with no shift for the time zone.
    EXPECT_EQ(utc.Ticks(), some.Ticks());

    // 12:00 at +02:00 is 10:00 UTC; its clock reading is 12:00.
    const Runtime::DateTimeOffset offset(DateTime(2022, 3, 4, 12, 0, 0), TimeSpan(2, 0, 0));
    EXPECT_EQ(DateTimeExtensions::CompareToOffset(DateTime(2022, 3, 4, 10, 0, 0, DateTimeKind::Utc), offset), 0);
    EXPECT_EQ(DateTimeExtensions::CompareToOffset(DateTime(2022, 3, 4, 12, 0, 0), offset), 0);
    // The kind picks the side of the offset to compare with. 11:00 marked UTC is later than 10:00
    // UTC and gives 1, while 11:00 without a kind, on the next line, is earlier than the clock
    // reading 12:00 and gives -1.
    EXPECT_EQ(DateTimeExtensions::CompareToOffset(DateTime(2022, 3, 4, 11, 0, 0, DateTimeKind::Utc), offset), 1);
    EXPECT_EQ(DateTimeExtensions::CompareToOffset(DateTime(2022, 3, 4, 11, 0, 0), offset), -1);
    EXPECT_EQ(DateTimeExtensions::CompareToOffset(offset.LocalDateTime(), offset), 0);
}

TEST(GuidTextTests, AsGuidParsesOrHashes) {
    const std::string abc = "98500190-d23c-b04f-d696-3f7d28e17f72";
    // Text that is not a GUID is hashed, so AsGuid and Hash agree here. For text that does spell a
    // GUID they differ, as the upper-case case below shows.
    EXPECT_EQ(StringExtensions::AsGuid("abc").ToString(), abc);
    EXPECT_EQ(GuidExtensions::Hash("abc").ToString(), abc);
    // Parsed, not hashed: the upper-case text spells the same GUID.
    const std::string upper = "98500190-D23C-B04F-D696-3F7D28E17F72";
    EXPECT_EQ(StringExtensions::AsGuid(upper).ToString(), abc);
    EXPECT_NE(GuidExtensions::Hash(upper).ToString(), abc);
    // Braces, parentheses, bare digits, surrounding white space and the nested hexadecimal form
    // must all be parsed. If one of them fell through to hashing, it would give a different GUID.
    for (const char* form : {"{98500190-d23c-b04f-d696-3f7d28e17f72}", "(98500190-d23c-b04f-d696-3f7d28e17f72)",
                             "98500190d23cb04fd6963f7d28e17f72", "  98500190-d23c-b04f-d696-3f7d28e17f72\n",
                             "{0x98500190,0xd23c,0xb04f,{0xd6,0x96,0x3f,0x7d,0x28,0xe1,0x7f,0x72}}"}) {
        EXPECT_EQ(StringExtensions::AsGuid(form).ToString(), abc) << form;
    }
    EXPECT_TRUE(StringExtensions::AsGuid("").IsEmpty());
    EXPECT_TRUE(GuidExtensions::Hash("").IsEmpty());
    // Not quite a GUID: hashed like any other text.
    EXPECT_EQ(StringExtensions::AsGuid("98500190-d23c-b04f-d696-3f7d28e17f7"),
              GuidExtensions::Hash("98500190-d23c-b04f-d696-3f7d28e17f7"));
    // UTF-8 bytes are hashed, not UTF-16 units.
    EXPECT_EQ(StringExtensions::AsGuid("\xC3\xA9").ToString(), GuidExtensions::Hash("\xC3\xA9").ToString());
}

TEST(GuidTextTests, GuidsOfIntegers) {
    EXPECT_EQ(LongExtensions::AsGuid(1).ToString(), "00000001-0000-0000-0000-000000000000");
    // The int is widened with its sign, so -1 fills all 64 bits and the first three groups, not
    // just the first.
    EXPECT_EQ(IntExtensions::AsGuid(-1).ToString(), "ffffffff-ffff-ffff-0000-000000000000");
    // Shows the layout: the low 32 bits (05060708) form the first group, the next 16 (0304) the
    // second and the top 16 (0102) the third. The last two groups stay zero.
    EXPECT_EQ(LongExtensions::AsGuid(0x0102030405060708).ToString(), "05060708-0304-0102-0000-000000000000");
    EXPECT_EQ(LongExtensions::AsGuid(INT64_MIN).ToString(), "00000000-0000-8000-0000-000000000000");
    EXPECT_TRUE(IntExtensions::AsGuid(0).IsEmpty());
}

TEST(GuidChecksTests, EmptyAndAbsentGuidsAreRefused) {
    const Guid some = StringExtensions::AsGuid("abc");
    // The checks return the value they accept, so a caller can use them inside an expression.
    EXPECT_EQ(GuidExtensions::VerifyNotEmpty(some, "id"), some);
    EXPECT_EQ(GuidExtensions::VerifyNotNullOrEmpty(some, "id"), some);
    try {
        GuidExtensions::VerifyNotEmpty(Guid::Empty(), "rewardId");
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "rewardId cannot be empty.");
        EXPECT_EQ(error.ParamName(), "rewardId");
    }
    // An absent GUID and an empty one raise different exceptions, so callers can tell the two
    // apart.
    EXPECT_THROW(GuidExtensions::VerifyNotNullOrEmpty(std::nullopt, "id"), Runtime::ArgumentNullException);
    EXPECT_THROW(GuidExtensions::VerifyNotNullOrEmpty(Guid::Empty(), "id"), Runtime::ArgumentException);
    EXPECT_TRUE(GuidExtensions::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(GuidExtensions::IsNullOrEmpty(Guid::Empty()));
    EXPECT_FALSE(GuidExtensions::IsNullOrEmpty(some));
}

// Returns one given GUID for every request, which lets a test recognise whether its own provider
// answered.
class FixedGuidProvider : public GuidProvider {
public:
    // Runtime::Guid in full: inside a provider, Guid names the static member.
    explicit FixedGuidProvider(Runtime::Guid value) : m_value(value) {}
    Runtime::Guid GenerateNew() override { return m_value; }

private:
    Runtime::Guid m_value;
};

TEST(GuidProviderTests, AReplacedProviderServesItsThreadOnly) {
    const Guid fixed = IntExtensions::AsGuid(42);
    GuidProvider::SetGuid(std::make_shared<FixedGuidProvider>(fixed));
    EXPECT_EQ(GuidProvider::NewGuid(), fixed);
    EXPECT_EQ(GuidProvider::NewGuid(), fixed);

    Guid onOtherThread;
    std::thread([&onOtherThread] { onOtherThread = GuidProvider::NewGuid(); }).join();
    EXPECT_NE(onOtherThread, fixed);
    // Position 14 is the first digit of the third group, after eight digits, a dash, four digits
    // and a dash. That digit holds the version.
    EXPECT_EQ(onOtherThread.ToString()[14], '4') << "a default provider makes version-4 GUIDs";

    // There is no fixture here, so this call also keeps the fixed provider from reaching later
    // tests on this thread.
    GuidProvider::Reset();
    const Guid first = GuidProvider::NewGuid();
    EXPECT_NE(first, fixed);
    EXPECT_NE(GuidProvider::NewGuid(), first);
    EXPECT_THROW(GuidProvider::SetGuid(nullptr), Runtime::ArgumentNullException);
}

TEST(StringExtensionsTests, SnakeCase) {
    // A capital is lowered and gets an underscore before it, except at the start of the text.
    // Nothing else changes: the space in "Player Id" stays and the underscore follows it, and the
    // digit in "Level2Boss" adds no break of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"PlayerId", "player_id"},
        {"AB", "a_b"},
        {"Player Id", "player _id"},
        {"playerId", "player_id"},
        {"P", "p"},
        {"", ""},
        {"already_snake", "already_snake"},
        {"\xC3\x84rgerX\xC3\x96l", "\xC3\xA4rger_x_\xC3\xB6l"},  // ÄrgerXÖl: non-ASCII capitals count
        {"Level2Boss", "level2_boss"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(StringExtensions::ToSnakeCase(input), expected) << input;
}

TEST(StringExtensionsTests, EmptyAndAbsentTexts) {
    const std::optional<std::string> absent;
    const std::optional<std::string> empty = std::string();
    // VerifyNotEmpty refuses only text that is present but empty, so an absent value passes
    // through unchanged. VerifyNotNullOrEmpty below refuses both.
    EXPECT_EQ(StringExtensions::VerifyNotEmpty(absent, "name"), absent);
    EXPECT_EQ(StringExtensions::VerifyNotEmpty(std::optional<std::string>("x"), "name"), "x");
    EXPECT_THROW(StringExtensions::VerifyNotEmpty(empty, "name"), Runtime::ArgumentException);
    try {
        StringExtensions::VerifyNotEmpty(std::string(), "collectionName");
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "collectionName cannot be empty.");
        EXPECT_EQ(error.ParamName(), "collectionName");
    }
    try {
        StringExtensions::VerifyNotNullOrEmpty(absent, "name");
        ADD_FAILURE();
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "name");
    }
    EXPECT_THROW(StringExtensions::VerifyNotNullOrEmpty(empty, "name"), Runtime::ArgumentException);
    EXPECT_EQ(StringExtensions::VerifyNotNullOrEmpty(std::string("ok"), "name"), "ok");

    EXPECT_EQ(StringExtensions::NonNull(absent), "");
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(empty));
    // Absent does not count as empty here, so IsEmpty and IsNullOrEmpty give different answers for
    // the same missing text.
    EXPECT_FALSE(StringExtensions::IsEmpty(absent));
    EXPECT_TRUE(StringExtensions::IsEmpty(empty));
    // The accented letter takes two bytes in UTF-8, so two characters become three bytes, with no
    // terminator added.
    EXPECT_EQ(StringExtensions::ToByteArray("a\xC3\xA9"), (std::vector<uint8_t>{'a', 0xC3, 0xA9}));
}

}  // namespace
}  // namespace Brask::Commons::System
