/*
 * Implements completion and chaining for tasks. ContinueWith either runs its action at once or
 * queues a wrapper that runs it and then completes the follower task. MarkCompleted drains that
 * queue, so completing one task can complete a whole chain within the same call.
 */
#include "bootstrap/commons/async/BraskTask.h"

#include <exception>
#include <vector>

namespace Brask::Tezra::Commons::Async::Detail {

void BraskTaskCore::MarkCompleted() {
    // Set before the list is taken and run, so a continuation that calls ContinueWith on this task
    // runs its action at once instead of queuing it on a list nobody will drain.
    m_isCompleted = true;
    std::vector<std::function<void()>> continuations = std::exchange(m_runWhenCompleted, {});
    // A continuation may drop the last handle of this task: nothing of *this
    // is touched once they run.
    std::exception_ptr firstFailure;
    for (std::function<void()>& continuation : continuations) {
        try {
            continuation();
        } catch (...) {
            // If the second of three throws, the third still runs and the second's exception is
            // rethrown below.
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

void BraskTaskCore::AddContinuation(std::function<void()> continuation) {
    m_runWhenCompleted.push_back(std::move(continuation));
}

}  // namespace Brask::Tezra::Commons::Async::Detail

std::shared_ptr<BraskTask<void>> BraskTask<void>::CompletedTask() {
    auto task = std::make_shared<BraskTask<void>>();
    task->Complete();
    return task;
}

std::shared_ptr<BraskTask<void>> BraskTask<void>::ContinueWith(ContinuationAction continuationAction) {
    std::shared_ptr<BraskTask<void>> self = shared_from_this();
    if (IsCompleted()) {
        continuationAction(self);
        return CompletedTask();
    }
    auto next = std::make_shared<BraskTask<void>>();
    // A shared pointer here would form a cycle (task, list, lambda, task) and keep a task that
    // never completes alive forever.
    std::weak_ptr<BraskTask<void>> weakSelf = self;
    AddContinuation([weakSelf, next, continuationAction = std::move(continuationAction)] {
        continuationAction(weakSelf.lock());
        next->Complete();
    });
    return next;
}
