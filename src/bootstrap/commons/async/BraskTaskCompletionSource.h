#pragma once
// BraskTaskCompletionSource<T>: the producer side of a BraskTask<T>. The
// constructor makes the pending task; SetResult completes it (and runs its
// continuation, see BraskTask.h). Main thread only.

#include <memory>
#include <utility>

#include "bootstrap/commons/async/BraskTask.h"

template <class T>
class BraskTaskCompletionSource {
public:
    BraskTaskCompletionSource() : m_task(std::make_shared<BraskTask<T>>()) {}
    virtual ~BraskTaskCompletionSource() = default;
    BraskTaskCompletionSource(const BraskTaskCompletionSource&) = delete;
    BraskTaskCompletionSource& operator=(const BraskTaskCompletionSource&) = delete;

    virtual std::shared_ptr<BraskTask<T>> Task() const { return m_task; }

    virtual void SetResult(T result) {
        // The continuation may destroy this source: complete through a handle of our own.
        std::shared_ptr<BraskTask<T>> task = m_task;
        task->InternalComplete(std::move(result));
    }

protected:
    void SetTask(std::shared_ptr<BraskTask<T>> task) { m_task = std::move(task); }

private:
    std::shared_ptr<BraskTask<T>> m_task;
};
