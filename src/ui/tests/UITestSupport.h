#pragma once
// Shared by the UI framework's tests: reading how a task ended.

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI::Tests {

// The error a faulted task holds (its first inner error); null otherwise.
template <class T>
std::exception_ptr FaultOf(const Runtime::Task<T>& task) {
    if (!task.IsFaulted()) return nullptr;
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        return aggregate.InnerExceptions().at(0);
    }
}

// Whether the task faulted with an E whose message is `message` (any message when empty).
template <class E, class T>
::testing::AssertionResult FaultedWith(const Runtime::Task<T>& task, const std::string& message = {}) {
    std::exception_ptr error = FaultOf(task);
    if (!error) return ::testing::AssertionFailure() << "the task did not fault";
    try {
        std::rethrow_exception(error);
    } catch (const E& expected) {
        if (message.empty() || Runtime::MessageOf(expected) == message) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "message: " << Runtime::MessageOf(expected);
    } catch (...) {
        return ::testing::AssertionFailure() << "faulted with " << Runtime::TypeNameOf(std::current_exception()) << ": "
                                             << Runtime::MessageOf(std::current_exception());
    }
}

}  // namespace Brask::Tezra::UI::Tests
