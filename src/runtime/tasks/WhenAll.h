#pragma once
// Combinators over tasks.
//
// WhenAll completes when every input has: faulted if any input faulted (its
// Exception() holds every input's errors in input order; awaiting it rethrows
// the first), else cancelled if any input was, else with the results in input
// order. An empty input gives a completed task. WhenAny completes, never
// faulted, with the first input to complete; it throws ArgumentException for
// an empty list. Both throw ArgumentException for an empty (default) task in
// the list.
//
// Threads: the combined task completes on the thread that completes the
// deciding input; its awaiters then resume by the rules of Task.h.

#include <functional>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Runtime {

namespace Detail {
void CheckTasks(const std::vector<Task<>>& tasks, bool allowEmpty);
// Completes `target` once every input has completed: faulted or cancelled as
// WhenAll is, else by calling `onSuccess` with the target and the inputs'
// states in input order. Pending inputs are not held, so an input nobody
// completes does not keep the combination alive.
using WhenAllSuccess = std::function<void(TaskStateBase& target, const std::vector<TaskStatePtr<TaskStateBase>>&)>;
void WhenAllInto(TaskStatePtr<TaskStateBase> target, const std::vector<Task<>>& tasks, WhenAllSuccess onSuccess);
}  // namespace Detail

Task<> WhenAll(const std::vector<Task<>>& tasks);

template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<>> untyped(tasks.begin(), tasks.end());
    Detail::CheckTasks(untyped, true);
    auto target = Detail::MakeTaskState<Detail::TaskState<std::vector<T>>>();
    Detail::WhenAllInto(
        target, untyped,
        [](Detail::TaskStateBase& target, const std::vector<Detail::TaskStatePtr<Detail::TaskStateBase>>& states) {
            std::vector<T> results;
            results.reserve(states.size());
            for (const auto& state : states)
                results.push_back(static_cast<const Detail::TaskState<T>&>(*state).Value());
            static_cast<Detail::TaskState<std::vector<T>>&>(target).TrySetResult(std::move(results));
        });
    return Task<std::vector<T>>(std::move(target));
}

// Any tasks, of any result types.
template <class... Ts>
    requires(sizeof...(Ts) > 1)
Task<> WhenAll(Task<Ts>... tasks) { return WhenAll(std::vector<Task<>>{Task<>(tasks)...}); }

Task<Task<>> WhenAny(const std::vector<Task<>>& tasks);

template <class T>
    requires(!std::is_void_v<T>)
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
    std::vector<Task<>> untyped(tasks.begin(), tasks.end());
    Detail::CheckTasks(untyped, false);
    auto target = Detail::MakeTaskState<Detail::TaskState<Task<T>>>();
    for (const auto& task : tasks) {
        task.StatePtr()->OnCompleted([target](Detail::TaskStateBase& input) {
            target->TrySetResult(
                Task<T>(Detail::TaskStatePtr<Detail::TaskState<T>>::Share(static_cast<Detail::TaskState<T>&>(input))));
        });
        if (target->IsCompleted()) break;
    }
    return Task<Task<T>>(std::move(target));
}

}  // namespace Runtime
