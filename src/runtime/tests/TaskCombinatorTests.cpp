/*
 * Checks how WhenAll and WhenAny turn several tasks into one: which error or state wins, the order
 * of results, and empty or invalid input. Completion sources let the tests finish inputs in an
 * order that differs from the input order. The last part runs the combinators inside a deep chain
 * of coroutines, where completing one trigger resumes every level on the same thread, and checks
 * through the sum that each level got its result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/WhenAll.h"
#include "runtime/tests/TaskTestSupport.h"

namespace Runtime {
namespace {

using Testing::ExpectErrorOf;

std::exception_ptr Error(const std::string& message) { return std::make_exception_ptr(FormatException(message)); }

// Awaiting a failed WhenAll throws the first inner exception itself, not the AggregateException,
// so a handler for FormatException catches it. The message comes back as a result that the test
// can compare.
Task<std::string> AwaitMessage(Task<std::vector<int>> task) {
    try {
        co_await task;
        co_return "no error";
    } catch (const FormatException& e) {
        co_return e.Message();
    }
}

TEST(TaskWhenAll, FaultsWithTheFirstErrorInInputOrderAndKeepsAllErrors) {
    TaskCompletionSource<int> ok, first, second;
    auto all = WhenAll(std::vector<Task<int>>{ok.Task(), first.Task(), second.Task()});
    Task<std::string> message = AwaitMessage(all);
    second.SetException(Error("second"));  // fails first in time, last in input order
    // A failure does not end WhenAll early: it stays open until every input has finished, so that
    // no later error is lost.
    EXPECT_FALSE(all.IsCompleted());
    first.SetException(Error("first"));
    EXPECT_FALSE(all.IsCompleted());
    ok.SetResult(1);

    ASSERT_TRUE(all.IsFaulted());
    EXPECT_EQ(message.Result(), "first");
    ExpectErrorOf<AggregateException>(all.Exception(), [](const AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(MessageOf(e.InnerExceptions()[0]), "first");
        EXPECT_EQ(MessageOf(e.InnerExceptions()[1]), "second");
    });
}

TEST(TaskWhenAll, FaultOutranksCancellationAndCancellationOutranksSuccess) {
    TaskCompletionSource<> canceled, faulted, ok;
    auto mixed = WhenAll(std::vector<Task<>>{canceled.Task(), faulted.Task(), ok.Task()});
    canceled.SetCanceled();
    faulted.SetException(Error("x"));
    ok.SetResult();
    // One input of each outcome is present, and the fault decides although the cancellation came
    // first.
    EXPECT_TRUE(mixed.IsFaulted());
    mixed.Exception();

    CancellationToken token(true);
    auto canceledOnly = WhenAll(FromCanceled<int>(token), FromResult(1));
    EXPECT_TRUE(canceledOnly.IsCanceled());
}

TEST(TaskWhenAll, ResultsComeInInputOrderWhateverTheCompletionOrder) {
    TaskCompletionSource<std::string> a, b, c;
    auto all = WhenAll(std::vector<Task<std::string>>{a.Task(), b.Task(), c.Task()});
    // The inputs finish in the order c, a, b, yet the results are a, b, c, because each result
    // belongs to its input's position.
    c.SetResult("c");
    a.SetResult("a");
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult("b");
    EXPECT_EQ(all.Result(), (std::vector<std::string>{"a", "b", "c"}));

    // With no inputs there is nothing to wait for, so the task is already complete when WhenAll
    // returns.
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    // A default-constructed Task is refused by an exception from the call itself, not by a failed
    // task.
    EXPECT_THROW(WhenAll(std::vector<Task<>>{Task<>()}), ArgumentException);
}

TEST(TaskWhenAny, CompletesWithTheFirstInputAndNeverFaults) {
    TaskCompletionSource<int> slow, fast;
    auto any = WhenAny(std::vector<Task<int>>{slow.Task(), fast.Task()});
    EXPECT_FALSE(any.IsCompleted());
    fast.SetException(Error("fast failed"));
    ASSERT_TRUE(any.IsCompletedSuccessfully());
    // The result is the winning task, not its value. The failure stays inside that task, so
    // WhenAny itself succeeds, and the later finish of `slow` does not change the winner.
    EXPECT_TRUE(any.Result() == fast.Task());
    slow.SetResult(1);
    EXPECT_TRUE(any.Result() == fast.Task());
    fast.Task().Exception();

    auto already = WhenAny(std::vector<Task<>>{TaskCompletionSource<>().Task(), CompletedTask()});
    EXPECT_TRUE(already.Result() == CompletedTask());
    // No input could ever win, so an empty list is refused instead of giving a task that never
    // ends.
    EXPECT_THROW(WhenAny(std::vector<Task<>>{}), ArgumentException);
}

// A chain of coroutines awaiting one another: completing the innermost
// resumes the others nested on one thread, each one level deeper, so the
// later levels run deeper than inline continuations may nest, where
// callbacks are parked until the stack unwinds. Each level then awaits `step`.
Task<int> DeepChain(int depth, Task<> trigger, const std::function<Task<int>()>& step) {
    // The innermost level adds nothing and every level above it adds the value of one step, so a
    // chain of depth n gives n times that value.
    if (depth == 0) {
        co_await trigger;
        co_return 0;
    }
    int below = co_await DeepChain(depth - 1, trigger, step);
    co_return below + co_await step();
}

Task<> NewCompletedTask() {
    TaskCompletionSource<> source;
    source.SetResult();
    return source.Task();
}

Task<int> WhenAllOfCompletedTemporaries() {
    // The sources are gone when NewCompletedTask returns and the vector is moved away, so this
    // coroutine keeps no input of its own while it awaits.
    std::vector<Task<>> inputs;
    inputs.push_back(NewCompletedTask());
    inputs.push_back(NewCompletedTask());
    Task<> all = WhenAll(std::move(inputs));
    co_await all;
    co_return 1;
}

Task<int> WhenAllOfInputsCompletedThere() {
    TaskCompletionSource<> a, b;
    auto all = WhenAll(std::vector<Task<>>{a.Task(), b.Task()});
    // The inputs finish after WhenAll has been set up on them, so at a deep level its callbacks
    // may be parked and `all` may still be open at the await.
    a.SetResult();
    b.SetResult();
    co_await all;
    co_return 2;
}

Task<int> WhenAnyOfACompletedTemporary() {
    // This source is not completed, so only the other input can end the wait.
    TaskCompletionSource<> never;
    std::vector<Task<>> inputs;
    inputs.push_back(NewCompletedTask());
    inputs.push_back(never.Task());
    auto any = WhenAny(std::move(inputs));
    co_await any;
    co_return 3;
}

Task<int> WhenAnyOfAnInputCompletedThere() {
    TaskCompletionSource<> first, never;
    auto any = WhenAny(std::vector<Task<>>{first.Task(), never.Task()});
    first.SetResult();
    co_await any;
    co_return 4;
}

TEST(TaskCombinatorsDeepInline, InputsCompletedOrCompletingBelowTheInlineLimitAreNotLost) {
    struct Case {
        std::string name;
        std::function<Task<int>()> step;
    };
    // The order matters: the step at position i returns i + 1, which the loop tracks in `value`.
    const std::vector<Case> cases{
        {"WhenAll of temporaries already completed", WhenAllOfCompletedTemporaries},
        {"WhenAll of inputs completed there", WhenAllOfInputsCompletedThere},
        {"WhenAny of a temporary already completed", WhenAnyOfACompletedTemporary},
        {"WhenAny of an input completed there", WhenAnyOfAnInputCompletedThere},
    };
    // Three times the limit takes the chain well past it. With a limit of 10 there would be 30
    // levels, and the second case would have to give 30 * 2 = 60.
    const int levels = 3 * Detail::kMaxInlineDepth;
    int value = 0;
    for (const auto& c : cases) {
        ++value;
        TaskCompletionSource<> trigger;
        Task<int> chain = DeepChain(levels, trigger.Task(), c.step);
        // The whole chain, parked callbacks included, finishes inside this call, so the check
        // below needs no waiting. A lost callback would leave the chain incomplete.
        trigger.SetResult();
        ASSERT_TRUE(chain.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(chain.Result(), levels * value) << c.name;
    }
}

}  // namespace
}  // namespace Runtime
