#pragma once
// Helpers the shell's start-up actions share to wait, from their frame routines, for the tasks of
// the popups and flows they start. Main thread only.

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/routines/Routine.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::StartScreen::StartupTasks {

// The task of `start(args...)`, or a faulted task when the call throws.
template <class Start, class... Args>
Runtime::Task<void> Started(const Start& start, Args&&... args) {
    try {
        return std::invoke(start, std::forward<Args>(args)...);
    } catch (...) {
        return Runtime::FromException<void>(std::current_exception());
    }
}

// What a faulted task failed with: its first error rather than the wrapper's.
inline std::string FaultOf(const Runtime::Task<void>& task) {
    const std::exception_ptr error = task.Exception();
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::AggregateException& aggregate) {
        if (!aggregate.InnerExceptions().empty()) return Runtime::MessageOf(aggregate.InnerExceptions().front());
    } catch (...) {
    }
    return Runtime::MessageOf(error);
}

// Steps until the task has ended; a fault is logged with what was being done, so the action ends
// and the queue goes on.
inline Engine::Routine WaitForTask(Runtime::Task<void> task, std::string what) {
    while (!task.IsCompleted()) co_yield nullptr;
    if (task.IsFaulted()) Engine::Debug::LogError(what + " failed: " + FaultOf(task));
}

}  // namespace Brask::Tezra::StartScreen::StartupTasks
