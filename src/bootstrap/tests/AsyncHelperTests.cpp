/*
 * Starts asynchronous work through the helper and checks where its end is reported: completion
 * handler, error handler, cancellation handler, unhandled-task logger or engine log. The work runs
 * within the starting call up to its first unfinished wait, and completing that wait continues it
 * in place, so the tests compare traces without a frame loop.
 */
#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace {

using ClientCommonsTests::LogCapture;
using Utility::Async::AsyncHelper;

// Collects what reaches the unhandled-task logger while it exists.
class UnhandledErrors {
public:
    // The logger is global and captures `this`, so the object must stay in place while it is
    // installed, and the destructor must remove it.
    UnhandledErrors() {
        Runtime::SetUnhandledTaskLogger(
            [this](std::exception_ptr error) { m_messages.push_back(Runtime::MessageOf(error)); });
    }
    ~UnhandledErrors() { Runtime::SetUnhandledTaskLogger(nullptr); }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

// Leaves a trace on both sides of the wait and then throws if `error` is not empty. The task and
// the text are taken by value because the work can outlast the call; `trace` must outlive it.
Runtime::Task<> WaitThenMaybeThrow(Runtime::Task<> gate, std::string error, std::vector<std::string>* trace) {
    trace->push_back("started");
    co_await gate;
    trace->push_back("resumed");
    if (!error.empty()) throw Runtime::InvalidOperationException(error);
}

TEST(AsyncHelper, ExecuteAsyncRunsUntilTheFirstWaitAndCallsTheCompletionHandlerAtTheEnd) {
    Runtime::TaskCompletionSource<> gate;
    std::vector<std::string> trace;
    AsyncHelper::ExecuteAsync([&] { return WaitThenMaybeThrow(gate.Task(), "", &trace); },
                              [&] { trace.push_back("completed"); },
                              [&](std::exception_ptr) { trace.push_back("error"); });
    EXPECT_EQ(trace, std::vector<std::string>{"started"});
    // Resumes the work inside this call, so the completion handler has run when it returns.
    gate.SetResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "resumed", "completed"}));
}

TEST(AsyncHelper, ErrorsGoToTheHandlerElseEscapeExecuteAsyncAndAreLoggedByForget) {
    // The forgotten task's error is logged.
    TestSupport::ExpectLoggedErrors expected("forgotten");
    UnhandledErrors unhandled;
    LogCapture log;
    std::vector<std::string> trace;
    std::string handled;
    // The completion handler is left empty; the error handler takes the exception, which then goes
    // no further.
    AsyncHelper::ExecuteAsync([&] { return WaitThenMaybeThrow(Runtime::CompletedTask(), "handled", &trace); }, {},
                              [&](std::exception_ptr error) { handled = Runtime::MessageOf(error); });
    AsyncHelper::ExecuteAsync([&] { return WaitThenMaybeThrow(Runtime::CompletedTask(), "escaped", &trace); });
    AsyncHelper::Forget(WaitThenMaybeThrow(Runtime::CompletedTask(), "forgotten", &trace));

    EXPECT_EQ(handled, "handled");
    // An exact comparison: without a handler "escaped" arrives here, while "handled" and
    // "forgotten" do not. Forget reports to the engine's log instead.
    EXPECT_EQ(unhandled.Messages(), std::vector<std::string>{"escaped"});
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "forgotten"));
}

// Throws a cancellation that carries `token`, provided that token has been cancelled; otherwise it
// ends normally.
Runtime::Task<> CancelledWork(Runtime::CancellationToken token) {
    co_await Runtime::CompletedTask();
    token.ThrowIfCancellationRequested();
}

TEST(AsyncHelper, OnlyACancellationForTheWorksOwnTokenGoesToTheCancellationHandler) {
    Runtime::CancellationTokenSource own;
    Runtime::CancellationTokenSource other;
    // Both sources are cancelled, so the cases differ only in the token that the exception
    // carries, not in whether the work's own token was cancelled.
    own.Cancel();
    other.Cancel();
    struct Case {
        Runtime::CancellationToken thrownWith;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {own.Token(), {"cancelled"}},
        {other.Token(), {"error"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
        Runtime::CancellationToken thrownWith = c.thrownWith;
        // The work ignores the token it is given and throws with the one of the case. A foreign
        // token makes the cancellation an ordinary error.
        AsyncHelper::ExecuteAsync([thrownWith](Runtime::CancellationToken) { return CancelledWork(thrownWith); },
                                  own.Token(), [&] { trace.push_back("completed"); },
                                  [&](std::exception_ptr) { trace.push_back("error"); },
                                  [&](const Runtime::OperationCanceledException&) { trace.push_back("cancelled"); });
        // Comparing the whole trace also shows that exactly one handler ran and that completion
        // was not reported.
        EXPECT_EQ(trace, c.expected);
    }
}

}  // namespace
