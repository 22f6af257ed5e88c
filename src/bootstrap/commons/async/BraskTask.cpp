#include "bootstrap/commons/async/BraskTask.h"

#include <cassert>

namespace Brask::Tezra::Commons::Async::Detail {

void BraskTaskCore::MarkCompleted() {
    m_isCompleted = true;
    std::function<void()> continuation = std::exchange(m_runWhenCompleted, nullptr);
    // The continuation may drop the last handle of this task: nothing of *this
    // is touched once it runs.
    if (continuation) continuation();
}

void BraskTaskCore::SetContinuation(std::function<void()> continuation) {
    assert(!m_runWhenCompleted && "A BraskTask takes one continuation; a second one replaces the first.");
    m_runWhenCompleted = std::move(continuation);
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
    std::weak_ptr<BraskTask<void>> weakSelf = self;
    SetContinuation([weakSelf, next, continuationAction = std::move(continuationAction)] {
        continuationAction(weakSelf.lock());
        next->Complete();
    });
    return next;
}
