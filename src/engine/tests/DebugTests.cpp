#include "engine/Debug.h"

#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <atomic>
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

TEST_F(DebugTests, ExceptionsAreLoggedWithTheirKindAndTrace) {
    Debug::LogException(std::make_exception_ptr(Runtime::KeyNotFoundException("no such bird")));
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
        if (message == "outer") Debug::Log("inner");
    });
    Debug::Log("outer");
    Debug::SetSink(recorder);
    ASSERT_EQ(m_entries.size(), 2u);
    EXPECT_EQ(m_entries[0].message, "forwarded outer");
    EXPECT_EQ(m_entries[1].message, "forwarded inner");
}

TEST(DebugStandardErrorTests, WritesTypeMessageAndTrace) {
    ::testing::internal::CaptureStderr();
    Debug::WriteToStandardError(LogType::Warning, "careful", {});
    Debug::WriteToStandardError(LogType::Exception, "Exception: boom", "at frame one\nat frame two");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[Warning] careful\n[Exception] Exception: boom\nat frame one\nat frame two\n");
}

TEST(DebugConcurrencyTests, EveryMessageOfEveryThreadArrivesOnce) {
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
    for (auto& thread : threads) thread.join();
    Debug::SetSink(previous);
    EXPECT_EQ(received.load(), 8 * 500);
}

}  // namespace
}  // namespace Engine
