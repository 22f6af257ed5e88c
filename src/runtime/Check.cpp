/*
 * Reports failed checks on standard error and, for the fatal kinds, aborts the process. The three
 * entry points share Write, which builds one line of text and flushes it. They are noexcept, so a
 * failure to build a message is caught here.
 */
#include "runtime/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/tasks/MainThreadDispatcher.h"

namespace Runtime::Detail {
namespace {

// One fwrite, so that failures on several threads do not interleave.
void Write(const char* file, int line, const char* condition, std::string_view message) noexcept {
    // Building the string can throw when memory runs out; the fallback below prints a literal and
    // needs no allocation.
    try {
        std::string text = std::string(file) + ":" + std::to_string(line) + ": check failed: " + condition;
        if (!message.empty()) {
            text += ": ";
            text += message;
        }
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), stderr);
    } catch (...) {
        std::fputs("check failed (and its message could not be built)\n", stderr);
    }
    std::fflush(stderr);
}

}  // namespace

void CheckFailed(const char* file, int line, const char* condition, std::string_view message) noexcept {
    Write(file, line, condition, message);
    std::abort();
}

void CheckFailedOnce(std::atomic<bool>& reported, const char* file, int line, const char* condition,
                     std::string_view message) noexcept {
    // The exchange is atomic, so of several threads failing together exactly one sees false and
    // writes.
    if (reported.exchange(true)) return;
    Write(file, line, condition, message);
}

void CheckMainThread(const char* function) noexcept {
    if (MainThreadDispatcher::IsMainThread()) return;
    try {
        const std::string message =
            std::string(function) +
            " is main thread only and was called on another thread. Post the work to the main thread with "
            "Runtime::MainThreadDispatcher::Post (it runs at the loop's next frame), or await the task from "
            "code on the main thread so that its continuation runs there.";
        Write(__FILE__, __LINE__, "MainThreadDispatcher::IsMainThread()", message);
    } catch (...) {
    }
    // Outside the try block, so the process stops even when the message could not be built.
    std::abort();
}

}  // namespace Runtime::Detail
