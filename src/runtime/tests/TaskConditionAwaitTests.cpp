#include <gtest/gtest.h>

#include <coroutine>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tests/TaskTestSupport.h"

// Awaits written inside if and while conditions, over tasks that are already
// done and tasks that finish later, with the coroutine's own task awaited in
// turn. The coroutines that declare a local variable are sound with every
// compiler; those that declare none are not with g++ 12 (see below).
namespace Runtime {
namespace {

using Testing::PumpUntil;

// Answers each ask from the queue: at once when `ready`, otherwise once the
// test completes the source.
struct Answers {
    bool ready = true;
    std::vector<bool> queue;
    std::vector<TaskCompletionSource<bool>> pending;
    size_t asked = 0;

    Task<bool> Ask() {
        const bool answer = queue.at(asked++);
        if (ready) return FromResult(answer);
        pending.emplace_back();
        return pending.back().Task();
    }
    // Completes the oldest open ask with its queued answer.
    bool AnswerNext() {
        for (size_t i = 0; i < pending.size(); ++i)
            if (!pending[i].Task().IsCompleted()) {
                pending[i].SetResult(queue.at(i));
                return true;
            }
        return false;
    }
};

Task<std::string> IfThenElse(Answers* answers) {
    std::string kept = "kept across the await";
    if (co_await answers->Ask()) {
        co_return kept + ": yes";
    } else {
        co_return kept + ": no";
    }
}

Task<int> NegatedWithEarlyReturn(Answers* answers) {
    if (!co_await answers->Ask()) co_return -1;
    co_return 1;
}

Task<int> BothInOneCondition(Answers* answers) {
    if (co_await answers->Ask() && co_await answers->Ask()) co_return 2;
    co_return 0;
}

Task<int> CountWhileTrue(Answers* answers) {
    int count = 0;
    while (co_await answers->Ask()) ++count;
    co_return count;
}

Task<bool> Failing(bool ready, TaskCompletionSource<bool>* later) {
    if (ready) throw std::runtime_error("asked and failed");
    co_return co_await later->Task();
}

Task<int> ConditionThatFails(bool ready, TaskCompletionSource<bool>* later) {
    Task<bool> asking = Failing(ready, later);
    if (co_await asking) co_return 1;
    co_return 0;
}

// Awaits the coroutine above it in a condition of its own.
Task<int> NestedCondition(Answers* answers) {
    if (co_await IfThenElse(answers) == "kept across the await: yes") co_return co_await CountWhileTrue(answers);
    co_return -100;
}

template <class T>
T Finish(Task<T> task, Answers& answers) {
    EXPECT_TRUE(PumpUntil([&] {
        answers.AnswerNext();
        return task.IsCompleted();
    }));
    return task.Result();
}

Task<int> NamedTaskInCondition(Answers* answers) {
    Task<bool> asking = answers->Ask();
    if (!co_await asking) co_return -1;
    co_return 1;
}

std::unique_ptr<Answers> MakeAnswers(bool ready, std::vector<bool> queue) {
    auto made = std::make_unique<Answers>();
    made->ready = ready;
    made->queue = std::move(queue);
    return made;
}

TEST(TaskConditionAwaitTest, AwaitsInConditionsTakeTheAnswerAndKeepTheLocals) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "answered at once" : "answered later");
        auto yes = MakeAnswers(ready, {true});
        EXPECT_EQ(Finish(IfThenElse(yes.get()), *yes), "kept across the await: yes");
        auto no = MakeAnswers(ready, {false});
        EXPECT_EQ(Finish(IfThenElse(no.get()), *no), "kept across the await: no");
        auto named = MakeAnswers(ready, {false});
        EXPECT_EQ(Finish(NamedTaskInCondition(named.get()), *named), -1);
        auto loop = MakeAnswers(ready, {true, true, true, false});
        EXPECT_EQ(Finish(CountWhileTrue(loop.get()), *loop), 3);
    }
}

// Whether this compiler puts a slot in front of the handle of a coroutine
// that awaits in an if-condition and declares no local variable, found with a
// coroutine of its own that never suspends.
struct FrameProbe {
    struct promise_type {
        static inline void* allocated = nullptr;
        static inline bool handleOffTheFrame = false;
        static void* operator new(std::size_t size) { return allocated = ::operator new(size); }
        static void operator delete(void* frame) noexcept { ::operator delete(frame); }
        FrameProbe get_return_object() noexcept {
            // A compiler that keeps this frame off the heap (it never outlives the call) calls no
            // operator new, and the frame then says nothing of the bug.
            handleOffTheFrame =
                allocated != nullptr && std::coroutine_handle<promise_type>::from_promise(*this).address() != allocated;
            return {};
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept {}
    };
};
FrameProbe ProbeAwaitInCondition() {
    if (co_await std::suspend_never{}, true) co_return;
}
bool FramesOfConditionAwaitsAreMiscompiled() {
    FrameProbe::promise_type::allocated = nullptr;
    ProbeAwaitInCondition();
    return FrameProbe::promise_type::handleOffTheFrame;
}

// Coroutines that declare no local variable and await right in a condition.
// g++ 12 builds their frames wrongly; the task stops the process at once,
// saying so, instead of crashing at the first resumption or at the end.
TEST(TaskConditionAwaitTest, CallsAwaitedInConditionsOfCoroutinesWithoutLocals) {
    if (FramesOfConditionAwaitsAreMiscompiled()) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* stop = "g\\+\\+ 12 .*declares no local variable.*bind the awaited value to a local first";
        EXPECT_DEATH(NegatedWithEarlyReturn(MakeAnswers(true, {false}).get()), stop);
        EXPECT_DEATH(BothInOneCondition(MakeAnswers(false, {true, true}).get()), stop);
        return;
    }
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "answered at once" : "answered later");
        auto negated = MakeAnswers(ready, {false});
        EXPECT_EQ(Finish(NegatedWithEarlyReturn(negated.get()), *negated), -1);
        auto shortCircuit = MakeAnswers(ready, {false, true});
        EXPECT_EQ(Finish(BothInOneCondition(shortCircuit.get()), *shortCircuit), 0);
        EXPECT_EQ(shortCircuit->asked, 1u) << "the second await is not reached";
        auto both = MakeAnswers(ready, {true, true});
        EXPECT_EQ(Finish(BothInOneCondition(both.get()), *both), 2);
        auto nested = MakeAnswers(ready, {true, true, false});
        EXPECT_EQ(Finish(NestedCondition(nested.get()), *nested), 1);
    }
}

TEST(TaskConditionAwaitTest, AFailureInsideTheConditionFailsTheCoroutine) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "failed at once" : "failed later");
        TaskCompletionSource<bool> later;
        Task<int> task = ConditionThatFails(ready, &later);
        if (!ready) {
            EXPECT_FALSE(task.IsCompleted());
            later.SetException(std::make_exception_ptr(std::runtime_error("asked and failed")));
        }
        ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsFaulted());
        Testing::ExpectErrorOf<AggregateException>(task.Exception(), [](const AggregateException& e) {
            ASSERT_EQ(e.InnerExceptions().size(), 1u);
            Testing::ExpectErrorOf<std::runtime_error>(e.InnerExceptions()[0], [](const std::runtime_error& inner) {
                EXPECT_STREQ(inner.what(), "asked and failed");
            });
        });
    }
}

}  // namespace
}  // namespace Runtime
