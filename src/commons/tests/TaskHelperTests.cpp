/*
 * Checks how TaskHelper blocks on asynchronous work and how it turns a cancelled task into a
 * default value. Small coroutines and an already cancelled token supply tasks that succeed, fail
 * or end cancelled, and the tests look at the value, exception type or completion state that comes
 * out. The DefaultOnCancellation tests mostly inspect the returned task directly, so they count on
 * it completing as soon as its source does.
 */
#include "commons/tasks/TaskHelper.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace Brask::Commons::System::Threading::Tasks {
namespace {

Runtime::Task<bool> OnPoolThread() { co_return Runtime::IsPoolThread(); }

// Rethrows the given pointer instead of building a new exception, so a test can compare the object
// that arrives with the one it passed in.
Runtime::Task<int> FailWith(std::exception_ptr error) {
    co_await Runtime::CompletedTask();
    std::rethrow_exception(error);
}

// The source is taken by value, so the suspended coroutine keeps its own handle. That handle must
// share state with the caller's, or a later SetResult would never resume it.
Runtime::Task<int> AwaitSource(Runtime::TaskCompletionSource<int> source) { co_return co_await source.Task(); }

Runtime::CancellationToken CancelledToken() {
    Runtime::CancellationTokenSource source;
    source.Cancel();
    return source.Token();
}

TEST(TaskHelperSyncTests, RunsTheWorkOnThePoolAndAnswersItsValue) {
    EXPECT_TRUE(TaskHelper::Sync([] { return OnPoolThread(); }));
    EXPECT_EQ(TaskHelper::Sync([] { return Runtime::FromResult(7); }), 7);
    bool ran = false;
    TaskHelper::Sync([&ran]() -> Runtime::Task<void> {
        ran = true;
        return Runtime::CompletedTask();
    });
    EXPECT_TRUE(ran);
}

TEST(TaskHelperSyncTests, ASingleErrorIsRaisedItself) {
    const auto error = std::make_exception_ptr(Runtime::KeyNotFoundException("no bird 'DarEzid'"));
    const void* thrown = nullptr;
    try {
        // Thrown once here only to learn the address of the object behind the pointer.
        std::rethrow_exception(error);
    } catch (const Runtime::KeyNotFoundException& original) {
        thrown = &original;
    }
    try {
        TaskHelper::Sync([error] { return FailWith(error); });
        // Reached only if Sync returns normally; without it a missing exception would let the test
        // pass.
        ADD_FAILURE();
    } catch (const Runtime::KeyNotFoundException& caught) {
        EXPECT_EQ(caught.Message(), "no bird 'DarEzid'");
        EXPECT_EQ(static_cast<const void*>(&caught), thrown) << "the same error object, not a copy";
    }
    // Thrown before the function even makes a task.
    EXPECT_THROW(TaskHelper::Sync([]() -> Runtime::Task<void> { throw Runtime::TimeoutException(); }),
                 Runtime::TimeoutException);
}

TEST(TaskHelperSyncTests, AnAggregateOfSeveralErrorsIsRaisedWhole) {
    const auto several = std::make_exception_ptr(Runtime::AggregateException(
        {std::make_exception_ptr(Runtime::TimeoutException()), std::make_exception_ptr(Runtime::IOException())}));
    try {
        TaskHelper::Sync([several] { return FailWith(several); });
        ADD_FAILURE();
    } catch (const Runtime::AggregateException& caught) {
        EXPECT_EQ(caught.InnerExceptions().size(), 2u);
    }
}

TEST(TaskHelperSyncTests, CancelledWorkRaisesTaskCanceled) {
    EXPECT_THROW(TaskHelper::Sync([] { return Runtime::FromCanceled<int>(CancelledToken()); }),
                 Runtime::TaskCanceledException);
    // The escaping OperationCanceledException ends the coroutine cancelled, so Sync is expected to
    // raise the same type as for the token case above.
    EXPECT_THROW(TaskHelper::Sync([]() -> Runtime::Task<void> {
                     co_await Runtime::CompletedTask();
                     throw Runtime::OperationCanceledException();
                 }),
                 Runtime::TaskCanceledException);
}

TEST(TaskHelperSyncTests, ReturnsOnlyOnceTheTaskHasCompleted) {
    // The function returns at once; its task completes later, from a thread
    // that first checks that Sync is still waiting.
    Runtime::TaskCompletionSource<int> source;
    // Opened only after AwaitSource has made its task, so the result can't be set before the
    // function is past that point.
    std::latch functionReturned(1);
    std::atomic<bool> syncReturned{false};
    // A plain bool is enough: the completer writes it and the test reads it only after join.
    bool waitingWhenCompleted = false;
    std::thread completer([&] {
        functionReturned.wait();
        waitingWhenCompleted = !syncReturned.load();
        source.SetResult(11);
    });
    const int value = TaskHelper::Sync([&] {
        Runtime::Task<int> task = AwaitSource(source);
        functionReturned.count_down();
        return task;
    });
    // Were Sync to return with the task still pending, this store could run before the completer's
    // load, and waitingWhenCompleted would then be false.
    syncReturned.store(true);
    completer.join();
    EXPECT_EQ(value, 11);
    EXPECT_TRUE(waitingWhenCompleted);
}

TEST(DefaultOnCancellationTests, CancellationGivesTheDefaultOtherErrorsPass) {
    Runtime::Task<int> cancelled = TaskHelper::DefaultOnCancellation(Runtime::FromCanceled<int>(CancelledToken()), 5);
    // ASSERT ends the test if the task is still pending, so Result is read only from a completed
    // task.
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_EQ(cancelled.Result(), 5);

    EXPECT_EQ(TaskHelper::DefaultOnCancellation(Runtime::FromResult(8), 5).Result(), 8);

    // Cancelled later, while awaited.
    Runtime::TaskCompletionSource<int> source;
    Runtime::Task<int> pending = TaskHelper::DefaultOnCancellation(source.Task(), 3);
    EXPECT_FALSE(pending.IsCompleted());
    source.SetCanceled();
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_EQ(pending.Result(), 3);

    const auto notFound = std::make_exception_ptr(Runtime::KeyNotFoundException());
    EXPECT_THROW(TaskHelper::Sync([notFound] {
                     return TaskHelper::DefaultOnCancellation(Runtime::FromException<int>(notFound), 5);
                 }),
                 Runtime::KeyNotFoundException);
    // Only a cancelled task gives the default: a task faulted with a
    // cancellation error passes that error on (which then ends the awaiting
    // coroutine cancelled, as any coroutine it escapes).
    Runtime::TaskCompletionSource<int> faulted;
    faulted.SetException(std::make_exception_ptr(Runtime::OperationCanceledException()));
    Runtime::Task<int> passed = TaskHelper::DefaultOnCancellation(faulted.Task(), 5);
    ASSERT_TRUE(passed.IsCompleted());
    EXPECT_FALSE(passed.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Commons::System::Threading::Tasks
