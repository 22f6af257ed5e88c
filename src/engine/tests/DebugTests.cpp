/*
 * Exercises the path of a log entry from the Debug calls to the installed sink, the folding of
 * repeated exceptions, the standard error format, and logging from many threads and during process
 * exit. The sink and the folding switch are shared by the whole process, so a test that changes
 * one puts it back before it ends. Most tests read what a recording sink collected. The exit test
 * instead starts this test program again as a child and judges it by its exit status.
 */
#include "engine/Debug.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/ThreadPool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    LogType type;
    std::string message;
    std::string stackTrace;
};

// Installs a recording sink for one test and restores the previous one.
class DebugTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink receives string views, so the text is copied into the entry to outlast the
        // call. The lambda captures this, which is why TearDown has to put the previous sink back
        // before the fixture is destroyed.
        m_previous = Debug::SetSink([this](LogType type, std::string_view message, std::string_view stackTrace) {
            m_entries.push_back({type, std::string(message), std::string(stackTrace)});
        });
    }
    void TearDown() override { Debug::SetSink(m_previous); }

    std::vector<Entry> m_entries;
    Debug::Sink m_previous;
};

TEST_F(DebugTests, EachKindReachesTheSinkWithItsType) {
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    ASSERT_EQ(m_entries.size(), 3u);
    EXPECT_EQ(m_entries[0].type, LogType::Log);
    EXPECT_EQ(m_entries[0].message, "one");
    EXPECT_EQ(m_entries[1].type, LogType::Warning);
    EXPECT_EQ(m_entries[2].type, LogType::Error);
    EXPECT_EQ(m_entries[2].message, "three");
    EXPECT_TRUE(m_entries[2].stackTrace.empty());
}

// The same throw site, so the same text and frames each time.
[[gnu::noinline]] std::exception_ptr DebugTestsSameFailure(const char* what) {
    try {
        throw Runtime::IOException(what);
    } catch (...) {
        return std::current_exception();
    }
}

TEST_F(DebugTests, RepeatedExceptionsAreFoldedIntoOneLineAndACountWhileFoldingIsOn) {
    Debug::SetFoldRepeatedExceptions(true);
    const std::exception_ptr full = DebugTestsSameFailure("No space left on device");
    // Of ten calls five entries remain: one for the five equal failures, one for the other text,
    // one for the two plain ones, and both errors, since only exceptions are folded.
    for (int i = 0; i < 5; ++i) Debug::LogException(full);
    Debug::LogException(DebugTestsSameFailure("another failure"));
    Debug::LogException(std::runtime_error("plain"));
    Debug::LogException(std::runtime_error("plain"));
    Debug::LogError("an error is never folded");
    Debug::LogError("an error is never folded");
    ASSERT_EQ(m_entries.size(), 5u);
    EXPECT_EQ(m_entries[0].message, "IOException: No space left on device");
    EXPECT_EQ(m_entries[1].message, "IOException: another failure");
    EXPECT_EQ(m_entries[2].message, "Exception: plain");

    m_entries.clear();
    // The report covers only what occurred more than once, so "another failure" gets no line. The
    // count includes the occurrence that was logged at the time.
    Debug::ReportRepeatedExceptions();
    ASSERT_EQ(m_entries.size(), 2u);
    EXPECT_EQ(m_entries[0].type, LogType::Exception);
    EXPECT_EQ(m_entries[0].message, "IOException: No space left on device (logged once above, 5 times in all)");
    EXPECT_EQ(m_entries[1].message, "Exception: plain (logged once above, 2 times in all)");
    m_entries.clear();
    // Reporting also resets the counts, so a second report has nothing to say.
    Debug::ReportRepeatedExceptions();
    EXPECT_TRUE(m_entries.empty()) << "each repeat is reported once";

    // The switch is static and would otherwise stay on for later tests.
    Debug::SetFoldRepeatedExceptions(false);
    Debug::LogException(full);
    Debug::LogException(full);
    EXPECT_EQ(m_entries.size(), 2u) << "without folding every exception is logged";
}

TEST_F(DebugTests, ExceptionsAreLoggedWithTheirKindAndTrace) {
    Debug::LogException(std::make_exception_ptr(Runtime::KeyNotFoundException("no such bird")));
    // A standard exception appears under the general name "Exception", whereas a Runtime one
    // carries its own type name. An empty exception_ptr is logged as "(null)" instead of being
    // rethrown, which would be undefined.
    Debug::LogException(std::runtime_error("plain"));
    Debug::LogException(std::exception_ptr());
    ASSERT_EQ(m_entries.size(), 3u);
    EXPECT_EQ(m_entries[0].type, LogType::Exception);
    EXPECT_EQ(m_entries[0].message, "KeyNotFoundException: no such bird");
    EXPECT_FALSE(m_entries[0].stackTrace.empty());
    EXPECT_EQ(m_entries[1].message, "Exception: plain");
    EXPECT_EQ(m_entries[2].message, "Exception: (null)");
}

TEST_F(DebugTests, ASinkMayForwardAndLogAgain) {
    // A replacement forwards to the sink it replaced; logging from inside a
    // sink must not dead-lock.
    Debug::Sink recorder = Debug::SetSink({});
    Debug::SetSink([&recorder](LogType type, std::string_view message, std::string_view trace) {
        recorder(type, std::string("forwarded ") + std::string(message), trace);
        // Only "outer" triggers the nested call, so the recursion ends after one level. Forwarding
        // comes first, which puts "forwarded outer" ahead of "forwarded inner".
        if (message == "outer") Debug::Log("inner");
    });
    Debug::Log("outer");
    // The forwarding lambda refers to the local recorder, so it must be uninstalled before this
    // function returns.
    Debug::SetSink(recorder);
    ASSERT_EQ(m_entries.size(), 2u);
    EXPECT_EQ(m_entries[0].message, "forwarded outer");
    EXPECT_EQ(m_entries[1].message, "forwarded inner");
}

TEST(DebugStandardErrorTests, WritesTypeMessageAndTrace) {
    ::testing::internal::CaptureStderr();
    Debug::WriteToStandardError(LogType::Warning, "careful", {});
    Debug::WriteToStandardError(LogType::Exception, "Exception: boom", "at frame one\nat frame two");
    // Each entry stays on one line, whatever line breaks its message and trace carry.
    Debug::WriteToStandardError(LogType::Error, "first\r\nsecond\n\n", "\nat frame one\n");
    // A run of line breaks becomes a single " | " and those at the ends vanish:
    // "first\r\nsecond\n\n" with its trace gives "first | second | at frame one".
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[Warning] careful\n[Exception] Exception: boom | at frame one | at frame two\n"
              "[Error] first | second | at frame one\n");
}

TEST(DebugConcurrencyTests, EveryMessageOfEveryThreadArrivesOnce) {
    // The sink may run on several threads at once, hence the atomic counter.
    std::atomic<int> received{0};
    Debug::Sink previous = Debug::SetSink([&](LogType, std::string_view message, std::string_view) {
        if (message == "ping") received.fetch_add(1);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) Debug::Log("ping");
        });
    }
    // All threads are joined before the sink is replaced, because the sink refers to the local
    // counter. The total is then final: 8 threads of 500 messages, 4000.
    for (auto& thread : threads) thread.join();
    Debug::SetSink(previous);
    EXPECT_EQ(received.load(), 8 * 500);
}

constexpr const char* ExitChildVariable = "TEZRA_EXIT_CHILD";

// The child: pool work still running when `main` returns, logging and asking
// for the shared completed task while the program's statics are destroyed.
TEST(ProcessExitChild, PoolWorkOutlivesMain) {
    // In an ordinary run the variable is unset and the test is skipped; only the child started by
    // ProcessExit gets past this line.
    if (!std::getenv(ExitChildVariable)) GTEST_SKIP() << "run by ProcessExit only";
    // First used here in `main`, so torn down before anything set up earlier.
    Debug::Log("child started");
    ASSERT_TRUE(Runtime::CompletedTask().IsCompletedSuccessfully());
    std::atomic<bool> started{false};
    // The task touches the captured local just once, and the test does not return before that
    // write, so the reference is not used after the local is gone.
    Runtime::ThreadPool::Post([&started] {
        started = true;
        // Fifty sleeps of 2 ms keep the task busy for at least 100 ms after it started, long
        // enough to run into the shutdown of the program.
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Debug::Log("still working at exit");
            Runtime::Task<> done = Runtime::CompletedTask();
            if (!done.IsCompletedSuccessfully()) std::abort();
        }
    });
    while (!started) std::this_thread::yield();
}

TEST(ProcessExit, PoolWorkThatOutlivesMainEndsCleanly) {
    // The child replaces itself by a fresh run of this same executable, so it starts without the
    // parent's threads and state. The variable is set after the fork and so only in the child. If
    // the exec fails, _exit(127) ends the child without running the parent's exit handlers, and
    // the status check below fails.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv(ExitChildVariable, "1", 1);
        ::execl("/proc/self/exe", "engine_tests", "--gtest_filter=ProcessExitChild.PoolWorkOutlivesMain",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code is meaningful only after a normal exit, so this is checked first. An abort in
    // the child's pool task shows up here as a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a sanitizer or the child itself reported a fault at exit";
}

}  // namespace
}  // namespace Engine
