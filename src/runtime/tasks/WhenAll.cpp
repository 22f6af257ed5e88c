/*
 * Combines tasks by attaching a completion callback to each input's state, so no thread blocks.
 * WhenAll counts the inputs down in a shared core, and the last callback picks the outcome. In
 * WhenAny the callbacks all try to set one result and the first wins. The list is checked before
 * the first callback is attached, so a bad list throws with nothing registered.
 */
#include "runtime/tasks/WhenAll.h"

#include <atomic>

#include "runtime/Exception.h"

namespace Runtime {

namespace Detail {

namespace {

struct WhenAllCore {
    TaskStatePtr<TaskStateBase> target;
    WhenAllSuccess onSuccess;
    std::vector<TaskStatePtr<TaskStateBase>> states;  // filled as the inputs complete
    std::atomic<size_t> remaining{0};

    // Runs when no slot of states will be written again. Faults outrank cancellation: inputs that
    // end cancelled, faulted and successful give a faulted target.
    void Finish() {
        std::vector<std::exception_ptr> errors;
        const TaskStateBase* firstCanceled = nullptr;
        for (const auto& state : states) {
            if (state->Status() == TaskStatus::Faulted) {
                auto inner = state->Errors();
                errors.insert(errors.end(), inner.begin(), inner.end());
            } else if (state->Status() == TaskStatus::Canceled && !firstCanceled) {
                firstCanceled = state.Get();
            }
        }
        if (!errors.empty()) target->TrySetExceptions(std::move(errors));
        else if (firstCanceled) target->TrySetCanceled(firstCanceled->CanceledToken());
        else onSuccess(*target, states);
    }
};

}  // namespace

void CheckTasks(const std::vector<Task<>>& tasks, bool allowEmpty) {
    if (tasks.empty() && !allowEmpty) throw ArgumentException("The tasks argument contains no tasks.", "tasks");
    for (const auto& task : tasks)
        if (!task.IsValid()) throw ArgumentException("The tasks argument included a null value.", "tasks");
}

void WhenAllInto(TaskStatePtr<TaskStateBase> target, const std::vector<Task<>>& tasks, WhenAllSuccess onSuccess) {
    auto core = std::make_shared<WhenAllCore>();
    core->target = std::move(target);
    core->onSuccess = std::move(onSuccess);
    core->states.resize(tasks.size());
    // The full count is stored before the first callback is attached, because an input that has
    // already completed may call back at once and must not bring the count to zero early.
    core->remaining.store(tasks.size());
    if (tasks.empty()) {
        core->Finish();
        return;
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].StatePtr()->OnCompleted([core, i](TaskStateBase& input) {
            core->states[i] = TaskStatePtr<TaskStateBase>::Share(input);
            // Each callback writes only its own slot, and the acquire-release order makes those
            // writes visible to the last one. With three inputs fetch_sub returns 3, 2, then 1.
            if (core->remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) core->Finish();
        });
    }
}

}  // namespace Detail

Task<> WhenAll(const std::vector<Task<>>& tasks) {
    Detail::CheckTasks(tasks, true);
    auto target = Detail::MakeTaskState<Detail::TaskStateBase>();
    Detail::WhenAllInto(target, tasks,
                        [](Detail::TaskStateBase& target,
                           const std::vector<Detail::TaskStatePtr<Detail::TaskStateBase>>&) { target.TrySetResult(); });
    return Task<>(std::move(target));
}

Task<Task<>> WhenAny(const std::vector<Task<>>& tasks) {
    Detail::CheckTasks(tasks, false);
    auto target = Detail::MakeTaskState<Detail::TaskState<Task<>>>();
    for (const auto& task : tasks) {
        task.StatePtr()->OnCompleted([target](Detail::TaskStateBase& input) {
            target->TrySetResult(Task<>(Detail::TaskStatePtr<Detail::TaskStateBase>::Share(input)));
        });
        // An input that was already complete can decide the result inside the loop; later inputs
        // then need no callback.
        if (target->IsCompleted()) break;
    }
    return Task<Task<>>(std::move(target));
}

}  // namespace Runtime
