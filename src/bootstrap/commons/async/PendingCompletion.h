#pragma once
// PendingCompletion<T>: the completion of a standard task, held by whatever
// will complete it (a frame routine, a callback). Dropped before it completed
// the task, it cancels the task, so no awaiter waits for ever. Pass it to a
// routine coroutine by value, so that it lives in the routine's frame: a
// routine stopped before its end (its component or object destroyed, its
// scene unloaded), or never started, then cancels the task.
// Main thread only; move-only.

#include <exception>
#include <optional>
#include <utility>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Async {

template <class T>
class PendingCompletion {
public:
    PendingCompletion() : m_source(std::in_place) {}
    PendingCompletion(PendingCompletion&& other) noexcept : m_source(std::exchange(other.m_source, std::nullopt)) {}
    PendingCompletion& operator=(PendingCompletion&&) = delete;
    PendingCompletion(const PendingCompletion&) = delete;
    ~PendingCompletion() {
        if (m_source) m_source->TrySetCanceled();
    }

    // Read before the completion is handed to the routine.
    Runtime::Task<T> Task() const { return m_source->Task(); }

    template <class... Value>
    void SetResult(Value&&... value) {
        if (auto source = std::exchange(m_source, std::nullopt)) source->TrySetResult(std::forward<Value>(value)...);
    }
    void SetException(std::exception_ptr error) {
        if (auto source = std::exchange(m_source, std::nullopt)) source->TrySetException(std::move(error));
    }

private:
    std::optional<Runtime::TaskCompletionSource<T>> m_source;
};

}  // namespace Brask::Tezra::Commons::Async
