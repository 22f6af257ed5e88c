#pragma once
// Tasks nobody awaits, and the errors nobody would otherwise see.
//
// Forget(task) lets a task run on unobserved: if it faults, its error goes to
// the unhandled-task logger (stderr unless replaced); a cancellation is a
// normal end and is not logged. The same logger receives exceptions that
// escape work posted to the pool or the main-thread dispatcher and
// continuation callbacks.
//
// The unobserved-exception handler is called when the last handle of a
// faulted task goes while nobody has observed its error (by awaiting it,
// Result, Wait, Exception(), WhenAll or Forget); it receives the task's
// AggregateException, on the thread that dropped the task. By default it
// passes the error to the unhandled-task logger.
//
// Hooks may be replaced on any thread; a null hook puts back the default. A
// hook must not throw (what it throws is dropped).

#include <exception>
#include <functional>

#include "runtime/tasks/Task.h"

namespace Runtime {

void Forget(const Task<>& task);

void SetUnhandledTaskLogger(std::function<void(std::exception_ptr)> logger);
// Answers the handler it replaces (empty for the default), so that a new handler can pass errors on.
std::function<void(std::exception_ptr)> SetUnobservedTaskExceptionHandler(
    std::function<void(std::exception_ptr)> handler);

// Hands `error` to the unhandled-task logger.
void LogUnhandledTaskException(std::exception_ptr error) noexcept;

namespace Detail {
void ReportUnobserved(std::exception_ptr aggregate) noexcept;
}

}  // namespace Runtime
