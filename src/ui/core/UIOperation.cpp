/*
 * Gives waiting code one way to learn that work has ended. Listeners queue in an AsyncOperation
 * until MarkAsFinished runs them, a CompositeOperation asks its parts anew on each check, and the
 * two task functions turn a task's end, failed or not, into a finish.
 */
#include "ui/core/UIOperation.h"

#include <utility>

namespace Brask::Tezra::UI {

void AsyncOperation::AddListener(std::function<void()> listener) {
    if (!listener) return;
    if (m_hasFinished) {
        listener();
        return;
    }
    m_listeners.push_back(std::move(listener));
}

void AsyncOperation::MarkAsFinished() {
    if (m_hasFinished) return;
    // The list is taken out and the flag set before the first listener runs, so a listener that
    // adds another has it run at once instead of growing the list being walked.
    std::vector<std::function<void()>> listeners = std::move(m_listeners);
    m_listeners.clear();
    m_hasFinished = true;
    for (auto& listener : listeners) listener();
}

void CompositeOperation::WaitFor(std::shared_ptr<UIOperation> operation) {
    if (operation) m_ops.push_back(std::move(operation));
}

bool CompositeOperation::HasFinished() const {
    for (const auto& op : m_ops) {
        if (!op->HasFinished()) return false;
    }
    return true;
}

Runtime::Task<void> BindToAsyncOperation(Runtime::Task<void> task, std::shared_ptr<AsyncOperation> operation) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        // Held back until the operation has finished, so a failed task still releases whoever
        // waits on it.
        error = std::current_exception();
    }
    if (operation) operation->MarkAsFinished();
    if (error) std::rethrow_exception(error);
}

std::shared_ptr<AsyncOperation> ToAsyncOperation(Runtime::Task<void> task) {
    auto operation = std::make_shared<AsyncOperation>();
    if (task.IsCompleted()) {
        operation->MarkAsFinished();
        return operation;
    }
    // The continuation runs in the calling (main) thread's context.
    (void)task.ContinueWith([operation](const Runtime::Task<void>&) { operation->MarkAsFinished(); });
    return operation;
}

}  // namespace Brask::Tezra::UI
