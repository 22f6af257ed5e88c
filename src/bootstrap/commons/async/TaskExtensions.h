#pragma once
// A standard task as a frame routine: the routine checks the task once a
// frame and ends when it has completed. A faulted task raises its error inside
// the routine (so a routine that yields it can catch it); a cancelled one
// ends the routine normally. The enumerator cannot be reset.

#include <memory>

#include "engine/routines/IEnumerator.h"
#include "runtime/tasks/Task.h"

class TaskExtensions {
public:
    static std::shared_ptr<Engine::IEnumerator> AsIEnumerator(Runtime::Task<> task);
};
