#include "runtime/tasks/WhenAll.h"

#include <atomic>

#include "runtime/Exception.h"

namespace Runtime {

namespace Detail {

namespace {

struct WhenAllCore {
    std::shared_ptr<TaskStateBase> target;
    std::function<void(const std::vector<std::shared_ptr<TaskStateBase>>&)> onSuccess;
    std::vector<std::shared_ptr<TaskStateBase>> states;  // filled as the inputs complete
    std::atomic<size_t> remaining{0};

    void Finish() {
        std::vector<std::exception_ptr> errors;
        const TaskStateBase* firstCanceled = nullptr;
        for (const auto& state : states) {
            if (state->Status() == TaskStatus::Faulted) {
                auto inner = state->Errors();
                errors.insert(errors.end(), inner.begin(), inner.end());
            } else if (state->Status() == TaskStatus::Canceled && !firstCanceled) {
                firstCanceled = state.get();
            }
        }
        if (!errors.empty()) target->TrySetExceptions(std::move(errors));
        else if (firstCanceled) target->TrySetCanceled(firstCanceled->CanceledToken());
        else onSuccess(states);
    }
};

}  // namespace

void CheckTasks(const std::vector<Task<>>& tasks, bool allowEmpty) {
    if (tasks.empty() && !allowEmpty) throw ArgumentException("The tasks argument contains no tasks.", "tasks");
    for (const auto& task : tasks)
        if (!task.IsValid()) throw ArgumentException("The tasks argument included a null value.", "tasks");
}

void WhenAllInto(std::shared_ptr<TaskStateBase> target, const std::vector<Task<>>& tasks,
                 std::function<void(const std::vector<std::shared_ptr<TaskStateBase>>&)> onSuccess) {
    auto core = std::make_shared<WhenAllCore>();
    core->target = std::move(target);
    core->onSuccess = std::move(onSuccess);
    core->states.resize(tasks.size());
    core->remaining.store(tasks.size());
    if (tasks.empty()) {
        core->Finish();
        return;
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        std::weak_ptr<TaskStateBase> input = tasks[i].StatePtr();
        Detail::TaskStateBase::OnCompleted(tasks[i].StatePtr(), [core, i, input] {
            // The completing side holds the input while its callbacks run.
            core->states[i] = input.lock();
            if (core->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) core->Finish();
        });
    }
}

}  // namespace Detail

Task<> WhenAll(const std::vector<Task<>>& tasks) {
    Detail::CheckTasks(tasks, true);
    auto target = Detail::MakeTaskState<Detail::TaskStateBase>();
    std::weak_ptr<Detail::TaskStateBase> weakTarget = target;
    Detail::WhenAllInto(target, tasks, [weakTarget](const std::vector<std::shared_ptr<Detail::TaskStateBase>>&) {
        if (auto target = weakTarget.lock()) target->TrySetResult();
    });
    return Task<>(std::move(target));
}

Task<Task<>> WhenAny(const std::vector<Task<>>& tasks) {
    Detail::CheckTasks(tasks, false);
    auto target = Detail::MakeTaskState<Detail::TaskState<Task<>>>();
    for (const auto& task : tasks) {
        std::weak_ptr<Detail::TaskStateBase> weakInput = task.StatePtr();
        Detail::TaskStateBase::OnCompleted(task.StatePtr(), [target, weakInput] {
            if (auto input = weakInput.lock()) target->TrySetResult(Task<>(std::move(input)));
        });
        if (target->IsCompleted()) break;
    }
    return Task<Task<>>(std::move(target));
}

}  // namespace Runtime
