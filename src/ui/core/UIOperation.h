#pragma once
// UI operations: handles of something a click or a popup started that may
// still be running (an animation, a server call, a chain of popups). The UI
// coordinator keeps the last one of each interaction layer and refuses input
// while the one on the global or the top layer has not finished. A frame
// routine can yield an operation: it resumes on the first frame after the
// operation has finished.
//
// AsyncOperation is finished by hand, once; its listeners run once, at the
// finish (or at once when added afterwards). CompositeOperation has finished
// while all its parts have (an empty one has). FinishedOperation always has.
//
// Threads: main thread. ToAsyncOperation finishes its operation, and runs
// its listeners, on the main thread.

#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {

class UIOperation : public Engine::CustomYieldInstruction {
public:
    virtual bool HasFinished() const = 0;
    bool KeepWaiting() override { return !HasFinished(); }
};

class AsyncOperation final : public UIOperation {
public:
    bool HasFinished() const override { return m_hasFinished; }
    // Runs at the finish; at once when the operation has finished already.
    void AddListener(std::function<void()> listener);
    // The first call finishes the operation and runs the listeners in the
    // order they were added; later calls do nothing.
    void MarkAsFinished();

private:
    bool m_hasFinished = false;
    std::vector<std::function<void()>> m_listeners;
};

class CompositeOperation final : public UIOperation {
public:
    void WaitFor(std::shared_ptr<UIOperation> operation);
    bool HasFinished() const override;

private:
    std::vector<std::shared_ptr<UIOperation>> m_ops;
};

class FinishedOperation final : public UIOperation {
public:
    bool HasFinished() const override { return true; }
};

// Waits for the task, finishes the operation however the task ended, and ends
// as the task did (its error passed on).
Runtime::Task<void> BindToAsyncOperation(Runtime::Task<void> task, std::shared_ptr<AsyncOperation> operation);

// An operation that finishes when the task ends, whatever its outcome; already
// finished when the task has ended. Call on the main thread: the finish runs
// there.
std::shared_ptr<AsyncOperation> ToAsyncOperation(Runtime::Task<void> task);

}  // namespace Brask::Tezra::UI
