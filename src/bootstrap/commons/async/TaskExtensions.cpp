#include "bootstrap/commons/async/TaskExtensions.h"

#include "engine/routines/Routine.h"

namespace {

Engine::Routine WaitForTask(Runtime::Task<> task) {
    while (!task.IsCompleted()) co_yield nullptr;
    // Rethrows the error as it was thrown; a cancelled task just ends the routine.
    if (task.IsFaulted()) task.StatePtr()->ThrowForAwait();
}

}  // namespace

std::shared_ptr<Engine::IEnumerator> TaskExtensions::AsIEnumerator(Runtime::Task<> task) {
    return std::make_shared<Engine::Routine>(WaitForTask(std::move(task)));
}
