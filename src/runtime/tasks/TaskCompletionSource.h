#pragma once
// The producer side of a task that no coroutine runs: whoever holds the source
// completes its Task() once. Copies of a source name the same task.
//
// Threads: any member on any thread. Set*/TrySet* release the task's awaiters
// as Task.h describes (same-context awaiters run inline before the call
// returns). A second completion: Set* throws InvalidOperationException,
// TrySet* returns false. SetException with an OperationCanceledException
// faults the task (only a coroutine body turns that exception into
// cancellation).

#include <exception>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Runtime {

namespace Detail {
[[noreturn]] void ThrowAlreadyCompleted();
void CheckError(const std::exception_ptr& error);

template <class State>
class TaskCompletionSourceBase {
public:
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowAlreadyCompleted();
    }
    bool TrySetException(std::exception_ptr error) {
        CheckError(error);
        return Hold()->TrySetException(std::move(error));
    }
    void SetCanceled(CancellationToken cancellationToken = {}) {
        if (!TrySetCanceled(std::move(cancellationToken))) ThrowAlreadyCompleted();
    }
    bool TrySetCanceled(CancellationToken cancellationToken = {}) {
        return Hold()->TrySetCanceled(std::move(cancellationToken));
    }

protected:
    TaskCompletionSourceBase() : m_state(MakeTaskState<State>()) {}
    // Completing runs continuations, which may destroy this source: the
    // completion holds the state itself and touches nothing of *this after.
    TaskStatePtr<State> Hold() const { return m_state; }
    TaskStatePtr<State> m_state;
};
}  // namespace Detail

template <class T>
class TaskCompletionSource : public Detail::TaskCompletionSourceBase<Detail::TaskState<T>> {
public:
    TaskCompletionSource() = default;

    Runtime::Task<T> Task() const { return Runtime::Task<T>(this->m_state); }

    void SetResult(T value) {
        if (!TrySetResult(std::move(value))) Detail::ThrowAlreadyCompleted();
    }
    bool TrySetResult(T value) { return this->Hold()->TrySetResult(std::move(value)); }
};

template <>
class TaskCompletionSource<void> : public Detail::TaskCompletionSourceBase<Detail::TaskStateBase> {
public:
    TaskCompletionSource() = default;

    Runtime::Task<void> Task() const { return Runtime::Task<void>(m_state); }

    void SetResult() {
        if (!TrySetResult()) Detail::ThrowAlreadyCompleted();
    }
    bool TrySetResult() { return Hold()->TrySetResult(); }
};

}  // namespace Runtime
