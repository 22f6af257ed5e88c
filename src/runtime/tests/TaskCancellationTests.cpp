/*
 * Exercises cancellation sources, their tokens and the registrations made on them: the order and
 * failures of callbacks, what Dispose waits for, links between sources, and timed cancellation.
 * The tests with threads use one-shot events to make sure that a callback has started before
 * Dispose is called on its registration. Timers run on a scheduler installed for the scope of the
 * test, which moves only when the test advances it. Registrations are kept in named variables
 * because destroying one removes its callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tests/TaskTestSupport.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {
namespace {

using Testing::OneShotEvent;
using Testing::ScopedDelayScheduler;

TEST(TaskCancellationToken, DefaultTokenIsNone) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_TRUE(none == CancellationToken::None());
    bool ran = false;
    auto registration = none.Register([&] { ran = true; });
    none.ThrowIfCancellationRequested();
    EXPECT_FALSE(ran);
}

TEST(TaskCancellationToken, ThrowIfCancellationRequestedCarriesTheToken) {
    CancellationTokenSource cts;
    // Before Cancel this must do nothing; it stands outside the try block, so an exception here
    // would fail the test.
    cts.Token().ThrowIfCancellationRequested();
    cts.Cancel();
    try {
        cts.Token().ThrowIfCancellationRequested();
        ADD_FAILURE() << "no exception";
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.Message(), "The operation was canceled.");
        // Equality of tokens means the same source, so a token fetched again matches the one in
        // the exception.
        EXPECT_TRUE(e.CancellationToken() == cts.Token());
        EXPECT_STREQ(e.TypeName(), "OperationCanceledException");
    }
    TaskCanceledException taskCanceled;
    EXPECT_EQ(taskCanceled.FullTypeName(), "System.Threading.Tasks.TaskCanceledException");
    EXPECT_NE(dynamic_cast<const SystemException*>(&taskCanceled), nullptr);
}

TEST(TaskCancellationToken, RegisterRunsCallbacksNewestFirstAndDisposedOnesNot) {
    CancellationTokenSource cts;
    std::vector<std::string> ran;
    auto first = cts.Token().Register([&] { ran.push_back("first"); });
    auto second = cts.Token().Register([&] { ran.push_back("second"); });
    auto dropped = cts.Token().Register([&] { ran.push_back("dropped"); });
    dropped.Dispose();
    {
        // The registration is disposed at the closing brace, so this callback is gone before
        // Cancel.
        auto scoped = cts.Token().Register([&] { ran.push_back("scoped"); });
    }
    cts.Cancel();
    // A second Cancel runs nothing again; otherwise `ran` would hold four entries instead of two.
    cts.Cancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));

    bool late = false;
    // On a source that is already cancelled, Register runs the callback itself before it returns.
    auto afterwards = cts.Token().Register([&] { late = true; });
    EXPECT_TRUE(late);
}

TEST(TaskCancellationToken, ThrowingCallbacksDoNotStopTheOthers) {
    CancellationTokenSource cts;
    int ran = 0;
    auto a = cts.Token().Register([&] { ++ran; });
    // Callbacks run newest first, so the order is c, b, a. The count reaches 2 only if the
    // exception of b is held back until a has run as well.
    auto b = cts.Token().Register([] { throw FormatException("callback"); });
    auto c = cts.Token().Register([&] { ++ran; });
    try {
        cts.Cancel();
        ADD_FAILURE() << "no exception";
    } catch (const AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        EXPECT_EQ(MessageOf(e.InnerExceptions()[0]), "callback");
    }
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST(TaskCancellationToken, DisposeWaitsForACallbackRunningOnAnotherThread) {
    CancellationTokenSource cts;
    OneShotEvent started, release;
    std::atomic<bool> finished{false};
    auto registration = cts.Token().Register([&] {
        started.Set();
        release.Wait();
        finished = true;
    });
    std::thread canceler([&] { cts.Cancel(); });
    // Without this wait, Dispose could remove the callback before it ever ran, and nothing would
    // be left to wait for.
    ASSERT_TRUE(started.Wait());
    bool finishedWhenDisposeReturned = false;
    // Dispose blocks until the callback ends, and the callback blocks until `release` is set
    // below, so disposing on the test's own thread would hang.
    std::thread disposer([&] {
        registration.Dispose();
        // The flag is a plain bool: it is written here and read only after the join, which orders
        // the two accesses.
        finishedWhenDisposeReturned = finished;
    });
    // The disposer may not have reached Dispose yet. The expectation holds either way, since
    // Dispose then finds the callback running or already finished.
    release.Set();
    disposer.join();
    canceler.join();
    EXPECT_TRUE(finishedWhenDisposeReturned);
}

TEST(TaskCancellationToken, ACallbacksCapturesAreGoneOnceDisposeReturns) {
    // A capture whose destruction takes a while: Dispose must wait for it too.
    struct SlowToDestroy {
        explicit SlowToDestroy(std::atomic<bool>* flag) : destroyed(flag) {}
        std::atomic<bool>* destroyed;
        ~SlowToDestroy() {
            // The pause widens the window in which a Dispose that returned too early would still
            // see `destroyed` as false.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            destroyed->store(true);
        }
    };
    CancellationTokenSource cts;
    OneShotEvent started;
    std::atomic<bool> destroyed{false};
    auto capture = std::make_shared<SlowToDestroy>(&destroyed);
    auto registration = cts.Token().Register([&started, capture] { started.Set(); });
    // The registered callback now holds the capture, so its destructor runs when the callback
    // itself is destroyed.
    capture.reset();
    std::thread canceler([&] { cts.Cancel(); });
    ASSERT_TRUE(started.Wait());
    registration.Dispose();
    EXPECT_TRUE(destroyed.load()) << "the callback's captures outlived Dispose";
    canceler.join();
}

TEST(TaskCancellationToken, ACaptureThatDisposesAnotherRegistrationOfTheSameSourceDoesNotDeadlock) {
    CancellationTokenSource cts;
    auto other = std::make_shared<CancellationTokenRegistration>(cts.Token().Register([] {}));
    struct DisposesOnDestruction {
        std::shared_ptr<CancellationTokenRegistration> registration;
        ~DisposesOnDestruction() {
            if (registration) registration->Dispose();
        }
    };
    // Destroying this capture disposes `other` from within the disposal of `registration`. A
    // source that destroyed callbacks while holding a non-recursive lock would block on itself
    // here.
    auto capture = std::make_shared<DisposesOnDestruction>();
    capture->registration = other;
    auto registration = std::make_shared<CancellationTokenRegistration>(cts.Token().Register([capture] {}));
    capture.reset();
    // Run where a deadlock shows as a timeout instead of a hung test program.
    auto done = std::make_shared<OneShotEvent>();
    // A join would hang along with the deadlock, so the thread is detached. It copies both shared
    // pointers, which keeps the registration and the event alive even if the wait below gives up
    // first.
    std::thread([registration, done] {
        registration->Dispose();
        done->Set();
    }).detach();
    EXPECT_TRUE(done->Wait(std::chrono::seconds(5))) << "disposing a callback that never ran deadlocked";
}

TEST(TaskCancellationLinked, ParentsCancelTheLinkedSourceButNotTheOtherWay) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    EXPECT_FALSE(linked.IsCancellationRequested());
    // One cancelled parent is enough, and the other parent stays untouched.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationTokenSource parent;
    auto child = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
    child.Cancel();
    EXPECT_FALSE(parent.IsCancellationRequested());

    // A parent that is already cancelled gives a linked source that starts out cancelled; the
    // default token beside it adds nothing.
    auto fromCanceled = CancellationTokenSource::CreateLinkedTokenSource(CancellationToken(true), CancellationToken());
    EXPECT_TRUE(fromCanceled.IsCancellationRequested());
}

TEST(TaskCancellationLinked, DisposeUnlinksAndRefusesFurtherUse) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
    // The token has to be fetched before Dispose, because Token() throws afterwards. The copy can
    // still be queried.
    CancellationToken token = linked.Token();
    linked.Dispose();
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_THROW(linked.Token(), ObjectDisposedException);
    EXPECT_THROW(linked.Cancel(), ObjectDisposedException);
    EXPECT_THROW(linked.CancelAfter(10), ObjectDisposedException);
}

TEST(TaskCancellationLinked, DroppingTheLinkedSourceUnregistersFromTheParent) {
    CancellationTokenSource parent;
    int ran = 0;
    // Shows that the parent still runs its remaining callbacks once the link has been removed.
    auto watched = parent.Token().Register([&] { ++ran; });
    { auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token()); }
    parent.Cancel();  // must not touch the dropped linked source
    EXPECT_EQ(ran, 1);
}

TEST(TaskCancelAfter, CancelsOnTheDelayClockAndALaterCallReplacesTheTimer) {
    ScopedDelayScheduler clock;
    CancellationTokenSource cts;
    cts.CancelAfter(100);
    // The new timer replaces the first one: at 100 ms nothing happens, and at 100 + 200 = 300 ms
    // the source is cancelled.
    cts.CancelAfter(TimeSpan::FromMilliseconds(300));
    clock->Advance(100 * TimeSpan::TicksPerMillisecond);
    EXPECT_FALSE(cts.IsCancellationRequested());
    clock->Advance(200 * TimeSpan::TicksPerMillisecond);
    EXPECT_TRUE(cts.IsCancellationRequested());

    CancellationTokenSource stopped(50);
    // Passing -1 takes back the pending 50 ms timer, so even 1000 ms later the source is not
    // cancelled. Other negative values such as -2 are refused.
    stopped.CancelAfter(-1);
    clock->Advance(1000 * TimeSpan::TicksPerMillisecond);
    EXPECT_FALSE(stopped.IsCancellationRequested());

    EXPECT_TRUE(CancellationTokenSource(0).IsCancellationRequested());
    EXPECT_THROW(stopped.CancelAfter(-2), ArgumentOutOfRangeException);
    EXPECT_THROW(stopped.CancelAfter(TimeSpan::FromMilliseconds(-2)), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Runtime
