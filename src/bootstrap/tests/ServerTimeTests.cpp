/*
 * Checks the settable mock clock, the proxy that stands in for the current server clock, and the
 * readers of the device clock. The mock keeps a universal time and derives local time from an
 * offset in hours. The proxy has no time of its own: it looks up the clock in the service locator
 * on each call, and it refuses to forward to another proxy. The locator and its root scope are
 * static, so the proxy tests clear both when they end.
 */
#include "bootstrap/commons/time/DateTimeProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/commons/time/LocalDeviceTime.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/commons/time/ServerTimeProxy.h"
#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Brask::Tezra::Commons::ServerTime {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

// A time on the day at whose midnight a new MockServerTime starts, which lets the tests give hours
// and minutes alone.
DateTime At(int32_t hour, int32_t minute = 0) { return DateTime(2222, 7, 25, hour, minute, 0, DateTimeKind::Utc); }

TEST(MockServerTimeTests, LocalTimeIsTheOffsetFromTheSettableUniversalTime) {
    MockServerTime clock(2);
    EXPECT_EQ(clock.Now(), At(0));
    EXPECT_EQ(clock.LocalNow(), At(2));

    clock.SetLocalNow(At(12));
    // Setting the local time moves the universal time behind it: 12:00 less the offset of 2 hours
    // is 10:00.
    EXPECT_EQ(clock.Now(), At(10));
    EXPECT_EQ(clock.LocalNow(), At(12));

    clock.SetNow(At(20));
    EXPECT_EQ(clock.LocalNow(), At(22));
}

TEST(MockServerTimeTests, ForwardTimeMovesNowByMinutesOrASpan) {
    MockServerTime clock(0);
    clock.ForwardTime(90);
    // An integer counts as minutes: 90 gives 1:30, and the two hours added next give 3:30.
    EXPECT_EQ(clock.Now(), At(1, 30));
    clock.ForwardTime(TimeSpan::FromHours(2));
    EXPECT_EQ(clock.Now(), At(3, 30));
}

TEST(MockServerTimeTests, ConversionsShiftByTheOffsetAndGiveTheSmallestDateOutOfRange) {
    struct Case {
        int32_t offset;
        DateTime utc;
        DateTime local;  // UtcToLocal(utc)
    };
    // The last two rows leave the range at the bottom and at the top. Both give the smallest date,
    // so overflow at the top is not capped at MaxValue.
    const Case cases[] = {
        {2, At(10), At(12)},
        {-5, At(10), At(5)},
        {-1, DateTime::MinValue(), DateTime::MinValue()},
        {3, DateTime::MaxValue(), DateTime::MinValue()},
    };
    for (const auto& c : cases) {
        MockServerTime clock(c.offset);
        EXPECT_EQ(clock.UtcToLocal(c.utc), c.local) << "offset " << c.offset;
    }
    // The reverse conversion subtracts the offset, so a positive offset leaves the range at the
    // bottom and a negative one at the top.
    EXPECT_EQ(MockServerTime(2).LocalToUtc(At(12)), At(10));
    EXPECT_EQ(MockServerTime(2).LocalToUtc(DateTime::MinValue()), DateTime::MinValue());
    EXPECT_EQ(MockServerTime(-2).LocalToUtc(DateTime::MaxValue()), DateTime::MinValue());
}

TEST(MockServerTimeTests, EitherSyncMarksTheClockSyncedAndReportsSuccess) {
    MockServerTime withCallback(0);
    EXPECT_FALSE(withCallback.IsSyncedWithServer());
    // Empty until the callback runs, which tells a callback that was not called from one that
    // reported false.
    std::optional<bool> reported;
    withCallback.SyncWithServer([&reported](bool success) { reported = success; });
    EXPECT_EQ(reported, true);
    EXPECT_TRUE(withCallback.IsSyncedWithServer());
    // The explicit type selects the callback overload; without an argument the call would be the
    // one that returns a task.
    withCallback.SyncWithServer(std::function<void(bool)>());  // no callback: nothing to call

    MockServerTime withTask(0);
    Runtime::Task<bool> sync = withTask.SyncWithServer();
    ASSERT_TRUE(sync.IsCompleted());
    EXPECT_TRUE(sync.Result());
    EXPECT_TRUE(withTask.IsSyncedWithServer());

    EXPECT_THROW(withTask.NowAsString(), Runtime::NotImplementedException);
}

class ServerTimeProxyTests : public ::testing::Test {
protected:
    // Both slots are static. A clock or scope left behind would answer the next test's proxy, and
    // the test without a clock would no longer see an empty locator.
    void TearDown() override {
        ::ServiceLocator<IServerTime>::SetService(nullptr);
        ServiceLocator::WireworkStaticResolver::SetRootScope(nullptr);
    }
};

TEST_F(ServerTimeProxyTests, ForwardsEveryCallToTheClockInTheLocatorAtThatMoment) {
    // Can be created before a clock is stored, because the lookup is made when a method is called.
    ServerTimeProxy proxy;
    auto first = std::make_shared<MockServerTime>(2);
    ::ServiceLocator<IServerTime>::SetService(first);
    EXPECT_EQ(proxy.Now(), first->Now());
    EXPECT_EQ(proxy.LocalNow(), At(2));
    EXPECT_EQ(proxy.UtcToLocal(At(1)), At(3));
    EXPECT_EQ(proxy.LocalToUtc(At(3)), At(1));
    EXPECT_FALSE(proxy.IsSyncedWithServer());
    bool reported = false;
    proxy.SyncWithServer([&reported](bool success) { reported = success; });
    EXPECT_TRUE(reported);
    EXPECT_TRUE(first->IsSyncedWithServer());

    auto second = std::make_shared<MockServerTime>(0);
    second->SetNow(At(17));
    ::ServiceLocator<IServerTime>::SetService(second);
    // The same proxy object now answers from the second clock, so it has kept no reference to the
    // first.
    EXPECT_EQ(proxy.Now(), At(17));
    EXPECT_TRUE(proxy.SyncWithServer().Result());
    EXPECT_TRUE(second->IsSyncedWithServer());
    // Here the exception is the mock's own, passed on by the proxy.
    EXPECT_THROW(proxy.NowAsString(), Runtime::NotImplementedException);
}

TEST_F(ServerTimeProxyTests, AProxyInTheLocatorIsRefusedInsteadOfRecursing) {
    auto proxy = std::make_shared<ServerTimeProxy>();
    ::ServiceLocator<IServerTime>::SetService(proxy);
    EXPECT_THROW(proxy->Now(), Runtime::InvalidOperationException);
    EXPECT_THROW(proxy->LocalNow(), Runtime::InvalidOperationException);
    EXPECT_THROW(proxy->IsSyncedWithServer(), Runtime::InvalidOperationException);
    EXPECT_THROW(proxy->SyncWithServer(), Runtime::InvalidOperationException);
    // The mock would raise NotImplementedException here, so the different type shows that the
    // proxy is refused before anything is forwarded.
    EXPECT_THROW(proxy->NowAsString(), Runtime::InvalidOperationException);

    // Another proxy there is refused too.
    ServerTimeProxy other;
    // The check goes by the kind of object in the slot and not by identity: `other` is not the
    // proxy stored there.
    EXPECT_THROW(other.Now(), Runtime::InvalidOperationException);
}

TEST_F(ServerTimeProxyTests, ALocatorThatFillsItsSlotWithTheRegisteredProxyIsRefused) {
    // The container answers IServerTime with the proxy; while the real clock
    // has not been stored, the locator's first read takes the proxy.
    Runtime::DI::ContainerBuilder builder;
    builder.Register<ServerTimeProxy>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    auto scope = builder.Build();
    // Gives the locator a scope to resolve from while its own slot is empty.
    ServiceLocator::WireworkStaticResolver::SetRootScope(scope);
    auto proxy = scope->Resolve<IServerTime>();
    EXPECT_THROW(proxy->Now(), Runtime::InvalidOperationException);
}

TEST_F(ServerTimeProxyTests, WithoutAClockTheProxyRaisesInvalidOperation) {
    ServerTimeProxy proxy;
    // Neither a stored clock nor a root scope is set, so the lookup has nothing to return.
    EXPECT_THROW(proxy.Now(), Runtime::InvalidOperationException);
}

TEST(DeviceClockTests, ReadTheDeviceClockWithTheirKinds) {
    LocalTime::LocalDeviceTime local;
    System::DateTimeProvider provider;
    // Two direct readings enclose the one under test. The comparisons allow equality because the
    // clock may not advance between calls.
    DateTime before = DateTime::UtcNow();
    DateTime utc = local.UtcNow();
    DateTime after = DateTime::UtcNow();
    EXPECT_LE(before, utc);
    EXPECT_LE(utc, after);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(provider.Now().Kind(), DateTimeKind::Local);
}

}  // namespace
}  // namespace Brask::Tezra::Commons::ServerTime
