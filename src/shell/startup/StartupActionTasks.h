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

// Whether an optional condition is set and holds.
inline bool Holds(const std::function<bool()>& condition) { return condition && condition(); }

// The task of `start(args...)`, or a faulted task when the call throws.
template <class Start, class... Args>
Runtime::Task<void> Started(const Start& start, Args&&... args) {
    try {
        return std::invoke(start, std::forward<Args>(args)...);
    } catch (...) {
        return Runtime::FromException<void>(std::current_exception());
    }
}

// What an error says: an aggregate's first inner error rather than the wrapper's text.
inline std::string FaultOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::AggregateException& aggregate) {
        if (!aggregate.InnerExceptions().empty()) return FaultOf(aggregate.InnerExceptions().front());
    } catch (...) {
    }
    return Runtime::MessageOf(error);
}

// What a faulted task failed with.
template <class T>
std::string FaultOf(const Runtime::Task<T>& task) {
    return FaultOf(task.Exception());
}

// Steps until the task has ended; a fault is logged with what was being done, so the action ends
// and the queue goes on.
inline Engine::Routine WaitForTask(Runtime::Task<void> task, std::string what) {
    while (!task.IsCompleted()) co_yield nullptr;
    if (task.IsFaulted()) Engine::Debug::LogError(what + " failed: " + FaultOf(task));
}

}  // namespace Brask::Tezra::StartScreen::StartupTasks
