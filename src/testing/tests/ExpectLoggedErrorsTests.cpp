#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

void ForgetFailingTask(const std::string& message) {
    Runtime::Forget(Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(message))));
}

TEST(ExpectLoggedErrorsTests, DeclaredErrorsPass) {
    ::TestSupport::ExpectLoggedErrors expected;
    Engine::Debug::LogError("the file is missing");
    Engine::Debug::LogException(Runtime::FormatException("bad text"));
    ForgetFailingTask("a forgotten task failed");
    std::thread worker([] { Engine::Debug::LogError("from a worker"); });
    worker.join();
    EXPECT_EQ(expected.Count(), 4u);
    EXPECT_TRUE(TestSupport::UnexpectedLoggedErrors().empty());
}

TEST(ExpectLoggedErrorsTests, TextScopedExpectationCoversOnlyItsErrors) {
    std::vector<std::string> unexpected;
    {
        TestSupport::ExpectLoggedErrors expected("missing");
        Engine::Debug::LogError("the file is missing");
        Engine::Debug::LogError("the disk is full");
        Engine::Debug::LogWarning("a warning is no error");
        EXPECT_EQ(expected.Count(), 1u);
        unexpected = TestSupport::TakeUnexpectedLoggedErrors();
    }
    EXPECT_EQ(unexpected, std::vector<std::string>{"Error: the disk is full"});
    // Once the scope has gone, the same error is unexpected again.
    Engine::Debug::LogError("the file is missing");
    EXPECT_EQ(TestSupport::TakeUnexpectedLoggedErrors(), std::vector<std::string>{"Error: the file is missing"});
}

// Fails: run on its own by the test "testing_unexpected_error_fails_its_test",
// which requires the failure and its list.
TEST(ExpectLoggedErrorsTests, DISABLED_UnexpectedErrorsFailTheTest) {
    Engine::Debug::LogError("nobody expected this");
    ForgetFailingTask("a forgotten task failed");
}

}  // namespace
