/*
 * Runs the server clock on a boot clock, a device clock and a reachability state that move only
 * when a test changes them, and on a network time that answers when told to. The fixture shares
 * these objects with the clock, so a test changes a field and reads the clock again. Before a sync
 * the time starts from the device clock and advances with the boot clock; a successful sync moves
 * the starting point to the server's time. Two further tests cover dates as text and the variant
 * that runs on the device clock.
 */
#include <gtest/gtest.h>

#include <optional>

#include "backend/session/PellickServerTime.h"
#include "backend/tests/BackendTestSupport.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/NetworkReachability.h"

namespace BackendTests {
namespace {

using Brask::Tezra::Commons::Vantor::FakeServerTimeUsingLocalUtcNow;
using Brask::Tezra::Commons::Vantor::PellickServerTime;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

class ManualBootClock final : public Brask::Tezra::Commons::Vantor::IBootClock {
public:
    int64_t NowTicks() override { return ticks; }
    // Starts away from zero, so a clock that added the raw reading instead of the ticks passed
    // since its starting point would be 1000 seconds off.
    int64_t ticks = 1000 * TimeSpan::TicksPerSecond;
};

class ManualDeviceClock final : public Brask::Tezra::Commons::Vantor::IDeviceClock {
public:
    DateTime UtcNow() override { return utc; }
    // A fixed offset of two hours keeps the expected local times independent of the time zone of
    // the machine.
    DateTime LocalNow() override { return utc + TimeSpan::FromHours(2); }
    DateTime utc = DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc);
};

class ClockTestsReachability final : public Brask::Tezra::Online::IInternetReachabilityProvider {
public:
    Engine::NetworkReachability Get() override { return state; }
    Engine::NetworkReachability state = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

class ClockTest : public ::testing::Test {
protected:
    ClockTest() {
        // Set before MakeHub receives the factory, so the hub is built on a factory that already
        // has this network time.
        factory->time = time;
        clock.emplace(MakeHub(factory), reachability, boot, device);
    }
    std::shared_ptr<FakeServiceFactory> factory = std::make_shared<FakeServiceFactory>();
    std::shared_ptr<DeferredNetworkTime> time = std::make_shared<DeferredNetworkTime>();
    std::shared_ptr<ClockTestsReachability> reachability = std::make_shared<ClockTestsReachability>();
    std::shared_ptr<ManualBootClock> boot = std::make_shared<ManualBootClock>();
    std::shared_ptr<ManualDeviceClock> device = std::make_shared<ManualDeviceClock>();
    // Optional, so that it can be built in the constructor body; a plain member would be built
    // before factory->time is set.
    std::optional<PellickServerTime> clock;
};

TEST_F(ClockTest, CountsOnTheBootClockNotTheDeviceClock) {
    const DateTime start = clock->Now();
    EXPECT_EQ(start, DateTime(2024, 3, 1, 12, 0, 0));
    // The device clock jumps to 13:00 and the reading stays at 12:00. Only the 90 seconds on the
    // boot clock move it, to 12:01:30.
    device->utc = device->utc + TimeSpan::FromHours(1);
    EXPECT_EQ(clock->Now(), start);
    boot->ticks += 90 * TimeSpan::TicksPerSecond;
    EXPECT_EQ(clock->Now(), start + TimeSpan::FromSeconds(90));
    // Local time is the clock's own time plus the device's offset, 14:01:30, and not the device's
    // local reading, which is 15:00 by now.
    EXPECT_EQ(clock->LocalNow(), start + TimeSpan::FromSeconds(90) + TimeSpan::FromHours(2));
    EXPECT_EQ(clock->UtcToLocal(start), start + TimeSpan::FromHours(2));
    // Taking two hours from the first day of year 1 would leave the range of dates, so the default
    // date comes back.
    EXPECT_EQ(clock->LocalToUtc(DateTime(1, 1, 1)), PellickServerTime::BraskDefaultTime()) << "out of range";
}

TEST_F(ClockTest, ASyncAnchorsAtTheServerTimeAndOneRequestServesEveryWaiter) {
    std::vector<bool> heard;
    clock->SyncWithServer([&](bool ok) { heard.push_back(ok); });
    // Joins the request already under way, so the single answer below serves both the callback and
    // the task.
    auto task = clock->SyncWithServer();
    EXPECT_EQ(time->calls, 1);
    EXPECT_FALSE(task.IsCompleted());

    time->Succeed(1700000000.25);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_TRUE(clock->IsSyncedWithServer());
    // 1700000000.25 seconds times 10,000,000 ticks, written as an integer to keep the quarter
    // second exact.
    const DateTime anchor = DateTime::UnixEpoch() + TimeSpan::FromTicks(17000000002500000LL);
    EXPECT_EQ(clock->Now(), anchor);
    boot->ticks += 3 * TimeSpan::TicksPerSecond;
    EXPECT_EQ(clock->Now(), anchor + TimeSpan::FromSeconds(3));
    // The time is now 22:13:23.25; the text drops the fraction.
    EXPECT_EQ(clock->NowAsString(), "2023-11-14T22:13:23");
    EXPECT_TRUE(clock->SyncWithServer().IsCompleted()) << "synced: no new request";
    EXPECT_EQ(time->calls, 1);

    // A failing sync drops back to the device-based time.
    clock->SyncWithServer(nullptr);
    time->Fail();
    EXPECT_FALSE(clock->IsSyncedWithServer());
    // The device clock still reads 12:00:00. The three extra seconds are those counted on the boot
    // clock since the first starting point, so the fallback does not start afresh.
    EXPECT_EQ(clock->Now(), DateTime(2024, 3, 1, 12, 0, 3));
}

TEST_F(ClockTest, UnreachableInternetEndsASyncAtOnceWithoutARequest) {
    reachability->state = Engine::NetworkReachability::NotReachable;
    std::optional<bool> heard;
    clock->SyncWithServer([&](bool ok) { heard = ok; });
    // Already set here, so the callback ran before SyncWithServer returned.
    EXPECT_EQ(heard, false);
    EXPECT_EQ(time->calls, 0);
    EXPECT_FALSE(clock->IsSyncedWithServer());
}

TEST(ClockTextTests, DatesAsTextUseTheSortablePatternAndTheNeverDate) {
    EXPECT_EQ(PellickServerTime::ToString(DateTime(2005, 1, 1)), "2005-01-01T00:00:00");
    struct Case {
        std::string text;
        DateTime expected;
    };
    // Text that cannot be read gives the never date instead of an exception. An offset is
    // converted to UTC, so 07:08:09+02:00 becomes 05:08:09, and text without an offset is taken as
    // UTC.
    const Case cases[] = {
        {"", DateTime(2005, 1, 1)},
        {"not a date", DateTime(2005, 1, 1)},
        {"2024-05-06T07:08:09Z", DateTime(2024, 5, 6, 7, 8, 9)},
        {"2024-05-06T07:08:09+02:00", DateTime(2024, 5, 6, 5, 8, 9)},
        {"2024-05-06T07:08:09", DateTime(2024, 5, 6, 7, 8, 9)},  // as ToString wrote it
    };
    for (const Case& c : cases) {
        // A std::string converts to a string_view and to an optional string alike, so the explicit
        // view selects the overload.
        EXPECT_EQ(PellickServerTime::Parse(std::string_view(c.text)), c.expected) << c.text;
        EXPECT_EQ(PellickServerTime::SafeParse(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(PellickServerTime::Parse(std::optional<std::string>()), DateTime(2005, 1, 1));
}

TEST(ClockTextTests, TheDeviceClockTwinIsAlwaysSynced) {
    FakeServerTimeUsingLocalUtcNow fake;
    // Not synced until the first SyncWithServer, which then completes at once.
    EXPECT_FALSE(fake.IsSyncedWithServer());
    auto task = fake.SyncWithServer();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_TRUE(fake.IsSyncedWithServer());
    const DateTime before = fake.Now();
    fake.OffsetTimeForTesting(TimeSpan::FromDays(1));
    // At least a day, not exactly one, because real time passes between the two readings.
    EXPECT_GE(fake.Now() - before, TimeSpan::FromDays(1));
}

}  // namespace
}  // namespace BackendTests
