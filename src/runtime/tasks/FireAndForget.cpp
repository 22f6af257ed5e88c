/*
 * Routes exceptions that no caller is left to catch to replaceable hooks. Forget passes a finished
 * task's errors to the logger; ReportUnobserved tries its own handler first and falls back to the
 * same logger, which in turn falls back to stderr. Both hooks share one mutex, held to swap or
 * copy them but not while one runs.
 */
#include "runtime/tasks/FireAndForget.h"

#include <utility>

#include <cstdio>
#include <mutex>
#include <string>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

struct Hooks {
    std::mutex mutex;
    std::function<void(std::exception_ptr)> logger;
    std::function<void(std::exception_ptr)> unobserved;
};

Hooks& FireAndForgetInstance() {
    static Hooks* hooks = new Hooks();
    return *hooks;
}

void WriteToStderr(const std::exception_ptr& error) {
    std::string text = "Unhandled task exception: " + TypeNameOf(error) + ": " + MessageOf(error);
    // Rethrowing is how the type behind the pointer is found. An aggregate adds an indented entry
    // per inner error; for other types the first line is the whole report.
    try {
        std::rethrow_exception(error);
    } catch (const AggregateException& aggregate) {
        for (const auto& inner : aggregate.InnerExceptions())
            text += "\n  ---> " + TypeNameOf(inner) + ": " + MessageOf(inner);
    } catch (...) {
    }
    text += '\n';
    std::fputs(text.c_str(), stderr);
}

}  // namespace

void SetUnhandledTaskLogger(std::function<void(std::exception_ptr)> logger) {
    auto& hooks = FireAndForgetInstance();
    std::lock_guard lock(hooks.mutex);
    hooks.logger = std::move(logger);
}

std::function<void(std::exception_ptr)> SetUnobservedTaskExceptionHandler(
    std::function<void(std::exception_ptr)> handler) {
    auto& hooks = FireAndForgetInstance();
    std::lock_guard lock(hooks.mutex);
    return std::exchange(hooks.unobserved, std::move(handler));
}

void LogUnhandledTaskException(std::exception_ptr error) noexcept {
    if (!error) return;
    try {
        std::function<void(std::exception_ptr)> logger;
        {
            auto& hooks = FireAndForgetInstance();
            std::lock_guard lock(hooks.mutex);
            // Calling a copy after the unlock lets a logger replace itself without deadlocking on
            // the mutex. It also means a replaced logger may still be running on another thread.
            logger = hooks.logger;
        }
        if (logger) logger(std::move(error));
        else WriteToStderr(error);
    } catch (...) {
    }
}

void Forget(const Task<>& task) {
    if (!task.IsValid()) throw ArgumentNullException("task");
    task.StatePtr()->OnCompleted([](Detail::TaskStateBase& state) {
        // Errors are logged singly, so a task with two errors gives two logger calls.
        for (const auto& error : state.Errors()) LogUnhandledTaskException(error);
    });
}

namespace Detail {

void ReportUnobserved(std::exception_ptr aggregate) noexcept {
    try {
        std::function<void(std::exception_ptr)> handler;
        {
            auto& hooks = FireAndForgetInstance();
            std::lock_guard lock(hooks.mutex);
            handler = hooks.unobserved;
        }
        if (handler) handler(std::move(aggregate));
        else LogUnhandledTaskException(std::move(aggregate));
    } catch (...) {
    }
}

}  // namespace Detail

}  // namespace Runtime
