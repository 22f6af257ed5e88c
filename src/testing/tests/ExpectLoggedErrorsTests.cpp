#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

void ForgetFailingTask(const std::string& message) {
    Runtime::Forget(Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(message))));
}

// A faulted task whose error nobody reads, dropped at once.
void DropFaultedTask(const std::string& message) {
    (void)Runtime::FromException<void>(std::make_exception_ptr(Runtime::FormatException(message)));
}

class ThrowsFromUpdate : public Engine::Behaviour {
protected:
    void Update() override { throw std::runtime_error("a component's update failed"); }
};

// One frame of a loop whose one component throws from Update (the loop catches and logs it).
void StepAThrowingComponent() {
    Engine::EngineLoop loop;
    Engine::GameObject::Create("thrower")->AddComponent<ThrowsFromUpdate>();
    loop.Step(0.02);
}

TEST(ExpectLoggedErrorsTests, DeclaredErrorsPass) {
    ::TestSupport::ExpectLoggedErrors expected;
    Engine::Debug::LogError("the file is missing");
    Engine::Debug::LogException(Runtime::FormatException("bad text"));
    ForgetFailingTask("a forgotten task failed");
    std::thread worker([] { Engine::Debug::LogError("from a worker"); });
    worker.join();
    StepAThrowingComponent();
    DropFaultedTask("an unobserved task failed");
    EXPECT_EQ(expected.Count(), 6u);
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

// An unobserved fault reaches the collector as an aggregate: an expectation
// names the error inside it.
TEST(ExpectLoggedErrorsTests, UnobservedFaultIsCoveredByItsInnerError) {
    TestSupport::ExpectLoggedErrors expected("an unobserved task failed");
    DropFaultedTask("an unobserved task failed");
    EXPECT_EQ(expected.Count(), 1u);
}

// Fails: run on its own by the test "testing_unexpected_error_fails_its_test",
// which requires the failure and its list.
TEST(ExpectLoggedErrorsTests, DISABLED_UnexpectedErrorsFailTheTest) {
    Engine::Debug::LogError("nobody expected this");
    ForgetFailingTask("a forgotten task failed");
    StepAThrowingComponent();
    DropFaultedTask("an unobserved task failed");
}

// Logs an error once every test has ended, when a test asked for it.
std::atomic<bool> g_logAfterTheTests{false};
class LogsAfterTheTests final : public testing::Environment {
    void TearDown() override {
        if (g_logAfterTheTests) Engine::Debug::LogError("logged after the test ended");
    }
};
[[maybe_unused]] testing::Environment* const g_logsAfterTheTests =
    testing::AddGlobalTestEnvironment(new LogsAfterTheTests());

// Passes itself, but fails the program: run on its own by the test
// "testing_error_after_the_tests_fails_the_program".
TEST(ExpectLoggedErrorsAfterTests, DISABLED_ErrorLoggedOnceTheTestEndedFailsTheProgram) { g_logAfterTheTests = true; }

}  // namespace
