/*
 * Drives LogFile through real files in a temporary folder and checks three outputs against each
 * other: the file's text, the entries passed to a console sink, and the counts in the summary
 * line. The fixture supplies a folder per test and a reader that opens the file afresh, while
 * Console stands in for the terminal by recording what its sink receives. Most tests open a log,
 * write entries and read the file back while the log is still open, so they depend on each write
 * having reached the file. The remaining checks cover the shifting of earlier runs' files on
 * opening, failures to open or write, and writes from several threads.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/LogFile.h"

namespace Brask::Tezra::Bootstrap {
namespace {

using Engine::LogType;

// A data folder of the test's own, removed at the end.
class LogFileTests : public ::testing::Test {
protected:
    // The process id and the test's name together keep apart test processes running at the same
    // time and tests within one process.
    LogFileTests()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("tezra-log-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A process id can be reused, so a folder left by an interrupted run is cleared before the
        // new one is made.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~LogFileTests() override { std::filesystem::remove_all(m_folder); }

    // A file that cannot be opened reads as an empty string, so a missing log shows up as a
    // mismatch with the expected text.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::filesystem::path m_folder;
};

// What reached the console, one "[Type] message" per entry.
struct Console {
    std::mutex mutex;
    std::vector<std::string> lines;

    // The sink holds a pointer to this Console, so the Console must outlive the log using it; the
    // tests declare it before the log for that reason. The stack trace argument is dropped, which
    // is why an exception's recorded line holds its message alone.
    Engine::Debug::Sink Sink() {
        return [this](LogType type, std::string_view message, std::string_view) {
            std::lock_guard lock(mutex);
            lines.push_back("[" + std::string(Engine::LogTypeName(type)) + "] " + std::string(message));
        };
    }
};

// Every entry is in the file, in the console's line form, as soon as Write returns (another
// reader sees it, as it would after a kill); only errors, asserts and exceptions reach the console.
TEST_F(LogFileTests, EveryEntryIsInTheFileOnceWrittenAndOnlyErrorsOnTheConsole) {
    struct Entry {
        LogType type;
        const char* message;
        const char* stackTrace;
        const char* line;
    };
    // Each entry must take one line in the file: an inner line break becomes " | ", a trailing one
    // vanishes, and the stack trace's lines are joined on the same way. "first\nsecond\n" thus
    // gives "[Error] first | second", while the console receives the message with its breaks
    // intact.
    const Entry entries[] = {
        {LogType::Log, "[CAC] No bundle of costume set party on the device", "",
         "[Log] [CAC] No bundle of costume set party on the device\n"},
        {LogType::Warning, "[StagebindGameInput]:Right Press", "", "[Warning] [StagebindGameInput]:Right Press\n"},
        {LogType::Error, "first\nsecond\n", "", "[Error] first | second\n"},
        {LogType::Assert, "held", "", "[Assert] held\n"},
        {LogType::Exception, "InvalidOperationException: lost", "at one\nat two",
         "[Exception] InvalidOperationException: lost | at one | at two\n"},
        {LogType::Warning, "[StagebindGameInput]:Right Release", "", "[Warning] [StagebindGameInput]:Right Release\n"},
    };
    Console console;
    auto log = LogFile::Open(m_folder, console.Sink());
    ASSERT_EQ(log->Path(), m_folder / "logs" / "tezra.log");
    std::string expected;
    for (const Entry& entry : entries) {
        log->Write(entry.type, entry.message, entry.stackTrace);
        expected += entry.line;
        EXPECT_EQ(Read(log->Path()), expected) << "after " << entry.message;
    }
    EXPECT_EQ(console.lines, (std::vector<std::string>{"[Error] first\nsecond\n", "[Assert] held",
                                                       "[Exception] InvalidOperationException: lost"}));
    EXPECT_FALSE(log->Failed());
    EXPECT_EQ(log->Warnings(), 2);
    // Asserts and exceptions count as errors: one of each plus the plain error makes 3.
    EXPECT_EQ(log->Errors(), 3);
    EXPECT_EQ(log->Summary(), "log " + log->Path().string() + ": 2 warnings, 3 errors");
}

// The counts read in words, with thousands grouped.
TEST_F(LogFileTests, TheSummaryCountsWarningsAndErrors) {
    // An empty sink is allowed, even when an entry of an error type is written.
    auto log = LogFile::Open(m_folder, {});
    const std::string prefix = "log " + log->Path().string() + ": ";
    EXPECT_EQ(log->Summary(), prefix + "0 warnings, 0 errors");
    log->Write(LogType::Warning, "w", {});
    log->Write(LogType::Exception, "e", {});
    log->Write(LogType::Log, "l", {});
    EXPECT_EQ(log->Summary(), prefix + "1 warning, 1 error");
    // With the one warning already written, the thousand here give 1,001, the first count that
    // needs a separator.
    for (int i = 0; i < 1000; ++i) log->Write(LogType::Warning, "w", {});
    EXPECT_EQ(log->Summary(), prefix + "1,001 warnings, 1 error");
    // Without a file to fill: the count is what matters.
    LogFile many("/dev/null", {});
    for (int i = 0; i < 1000000; ++i) many.Write(LogType::Error, "e", {});
    EXPECT_EQ(many.Summary(), "log /dev/null: 0 warnings, 1,000,000 errors");
}

// Six runs over one folder leave the last five files, newest first.
TEST_F(LogFileTests, KeepsTheLastFiveRunsNewestFirst) {
    // The log is released at the end of each pass, so each run's file is closed before the next
    // opening moves it on.
    for (int run = 1; run <= 6; ++run) {
        auto log = LogFile::Open(m_folder, {});
        log->Write(LogType::Log, "run " + std::to_string(run), {});
    }
    const std::filesystem::path logs = m_folder / "logs";
    EXPECT_EQ(Read(logs / "tezra.log"), "[Log] run 6\n");
    for (int index = 1; index <= 4; ++index) {
        // Index 1 holds run 5 and index 4 holds run 2; run 1 has dropped out.
        EXPECT_EQ(Read(logs / ("tezra." + std::to_string(index) + ".log")),
                  "[Log] run " + std::to_string(6 - index) + "\n");
    }
    size_t files = 0;
    // Counting the whole folder also catches a sixth file left under some other name.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(logs)) ++files;
    EXPECT_EQ(files, 5u);
}

// A log that cannot be opened or written is said once on standard error; the errors still reach
// the console, the counts go on, and earlier runs' files stay as they were.
TEST_F(LogFileTests, AnUnwritableLogIsSaidOnceAndTheRunGoesOn) {
    const std::filesystem::path logs = m_folder / "logs";
    struct Case {
        const char* name;
        std::function<std::shared_ptr<LogFile>(Engine::Debug::Sink)> open;
        const char* reason;
    };
    const Case cases[] = {
        {"logs/ is a file",
         [&](Engine::Debug::Sink console) {
             // A plain file in the folder's place makes creating the folder fail; the temporary
             // stream closes it before the log is opened.
             std::ofstream(logs) << "not a folder";
             return LogFile::Open(m_folder, std::move(console));
         },
         "its folder cannot be made"},
        {"a full disk", [](Engine::Debug::Sink console) { return std::make_shared<LogFile>("/dev/full", console); },
         "No space left on device"},
        {"an earlier file that cannot be moved on",
         [&](Engine::Debug::Sink console) {
             // A directory that is not empty cannot be replaced by renaming a file onto it, so the
             // shift from 3 to 4 fails. Making it also creates the logs folder, which the two
             // files below need.
             std::filesystem::create_directories(logs / "tezra.4.log" / "in the way");
             std::ofstream(logs / "tezra.3.log") << "[Log] four runs before\n";
             std::ofstream(logs / "tezra.log") << "[Log] the run before\n";
             return LogFile::Open(m_folder, std::move(console));
         },
         "tezra.3.log cannot be moved to tezra.4.log"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts without the previous one's leftovers, whether logs was a file or a
        // folder.
        std::filesystem::remove_all(logs);
        Console console;
        ::testing::internal::CaptureStderr();
        // Capturing has to begin before the log is opened, since some cases fail on opening and
        // the full disk fails on writing.
        auto log = each.open(console.Sink());
        log->Write(LogType::Warning, "careful", {});
        log->Write(LogType::Error, "lost", {});
        log->Write(LogType::Error, "lost again", {});
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Three entries are written after or into the failure, yet a single line break is
        // expected.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("tezra: cannot write the log " + log->Path().string() + " (", 0), 0u) << err;
        EXPECT_NE(err.find(each.reason), std::string::npos) << err;
        EXPECT_EQ(console.lines, (std::vector<std::string>{"[Error] lost", "[Error] lost again"}));
        EXPECT_TRUE(log->Failed());
        EXPECT_EQ(log->Summary(), "log " + log->Path().string() + " (not written in full): 1 warning, 2 errors");
    }
    // These files are the last case's, still there because the folder is cleared at the start of a
    // pass; that case must stay last in the table.
    EXPECT_EQ(Read(logs / "tezra.log"), "[Log] the run before\n");
    EXPECT_EQ(Read(logs / "tezra.3.log"), "[Log] four runs before\n");
}

// Entries of several threads at once each stay one whole line.
TEST_F(LogFileTests, EntriesOfManyThreadsStayWholeLines) {
    auto log = LogFile::Open(m_folder, {});
    constexpr int kThreads = 4;
    constexpr int kEntries = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop goes on changing it; the log can be taken
        // by reference since the threads are joined before it goes out of scope.
        threads.emplace_back([&log, t] {
            const std::string message = "thread " + std::to_string(t) + " " + std::string(200, 'x');
            for (int i = 0; i < kEntries; ++i) log->Write(LogType::Warning, message, {});
        });
    }
    for (auto& thread : threads) thread.join();
    std::istringstream lines(Read(log->Path()));
    std::vector<int> perThread(kThreads, 0);
    for (std::string line; std::getline(lines, line);) {
        bool known = false;
        for (int t = 0; t < kThreads; ++t) {
            // The whole line is compared, so one that is cut short or mixed with another thread's
            // text matches no thread and fails below.
            if (line == "[Warning] thread " + std::to_string(t) + " " + std::string(200, 'x')) {
                ++perThread[t];
                known = true;
            }
        }
        EXPECT_TRUE(known) << line;
    }
    // Each thread must have its 500 lines, so a lost or doubled entry shows here; the warning
    // count, 4 × 500 = 2000, checks that no increment was lost.
    EXPECT_EQ(perThread, std::vector<int>(kThreads, kEntries));
    EXPECT_EQ(log->Warnings(), kThreads * kEntries);
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
