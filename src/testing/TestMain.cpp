// The main of every test program: GoogleTest, plus the collector of logged
// errors (ExpectLoggedErrors.h), in a data folder and cache of the program's own
// (IsolatedFolders below). Built twice: with TEZRA_TESTING_ENGINE_LOG
// for programs that link the engine (its log is collected too), without for
// the runtime's own tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Check.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "testing/ExpectLoggedErrors.h"

#if TEZRA_TESTING_ENGINE_LOG
#include "engine/Debug.h"
#endif

// The checks' own tests (and the engine's main-thread tests) compile only
// where checks are on, so a test build without them would pass while testing
// none of them: refuse to build it instead.
#if !TEZRA_CHECKS
#error \
    "Test programs need the checks of runtime/Check.h: build without NDEBUG (Debug or RelWithDebInfo) or with -DTEZRA_CHECKS=1."
#endif

namespace {

// "Type: message"; an aggregate (an unobserved faulted task's) lists its inner
// errors too, so that an expectation can name what really failed.
std::string DescribeError(const std::exception_ptr& error) {
    std::string text = Runtime::TypeNameOf(error) + ": " + Runtime::MessageOf(error);
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::AggregateException& aggregate) {
        std::string inner;
        for (const std::exception_ptr& each : aggregate.InnerExceptions())
            inner += (inner.empty() ? "" : "; ") + DescribeError(each);
        if (!inner.empty()) text += " (" + inner + ")";
    } catch (...) {
    }
    return text;
}

void LogTaskError(const std::exception_ptr& error) {
    std::string text = DescribeError(error);
    std::fprintf(stderr, "Unhandled task exception: %s\n", text.c_str());
    TestSupport::ReportLoggedError("Unhandled task exception", text);
}

// Puts the collector's hooks in place; a test that replaced one and put back
// the default gets them again at the next test.
void InstallHooks() {
    Runtime::SetUnhandledTaskLogger([](std::exception_ptr error) { LogTaskError(error); });
    Runtime::SetUnobservedTaskExceptionHandler(nullptr);  // the default: the unhandled-task logger
#if TEZRA_TESTING_ENGINE_LOG
    Engine::Debug::SetSink([](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
        Engine::Debug::WriteToStandardError(type, message, stackTrace);
        if (type == Engine::LogType::Error || type == Engine::LogType::Assert || type == Engine::LogType::Exception) {
            TestSupport::ReportLoggedError(Engine::LogTypeName(type), std::string(message));
        }
    });
#endif
}

std::string ListOf(const std::vector<std::string>& lines) {
    std::string list;
    for (const std::string& line : lines) list += "\n  " + line;
    return list;
}

// Errors logged while no test ran (before the first, between two, after the
// last: a late task fault, a worker that logs after its test), each with the
// test that ran before it. They fail the program at the end.
std::vector<std::string> g_outsideTests;
std::string g_lastTest = "the start of the program";

void CollectOutsideTests() {
    for (const std::string& line : TestSupport::TakeUnexpectedLoggedErrors())
        g_outsideTests.push_back(line + " [after " + g_lastTest + "]");
}

class UnexpectedErrorListener final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        CollectOutsideTests();
        InstallHooks();
    }
    // Runs after the fixture's destructor, so what its teardown logs counts;
    // the failure is the test's own.
    void OnTestEnd(const testing::TestInfo& test) override {
        g_lastTest = std::string(test.test_suite_name()) + "." + test.name();
        const std::vector<std::string> unexpected = TestSupport::TakeUnexpectedLoggedErrors();
        if (unexpected.empty()) return;
        ADD_FAILURE() << unexpected.size()
                      << " unexpected logged error(s); a test that means to cause one declares it with "
                         "TestSupport::ExpectLoggedErrors (testing/ExpectLoggedErrors.h):"
                      << ListOf(unexpected);
    }
};

// No test reads or writes the user's folders: before the first test the data folder
// (TEZRA_DATA_DIR, and XDG_DATA_HOME for a test that unsets it), the cache (XDG_CACHE_HOME) and
// the key store (XDG_CONFIG_HOME) are set to a new temporary folder, removed after the last. A
// child the program starts of itself (a death or crash test) inherits the folders and leaves them
// to its parent.
class IsolatedFolders {
public:
    IsolatedFolders() {
        if (const char* inherited = std::getenv(kMarker); inherited != nullptr && *inherited != '\0') return;
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("tezra tests: no temporary folder for the data folder and cache");
            std::exit(1);
        }
        m_root = pattern;
        ::setenv(kMarker, m_root.c_str(), 1);
        ::setenv("TEZRA_DATA_DIR", (m_root / "data").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root / "xdg-data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
        // The device's key store too: a test must never replace the user's keys.
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    }
    ~IsolatedFolders() {
        if (m_root.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    IsolatedFolders(const IsolatedFolders&) = delete;
    IsolatedFolders& operator=(const IsolatedFolders&) = delete;

private:
    static constexpr const char* kMarker = "TEZRA_TEST_FOLDERS";
    std::filesystem::path m_root;
};

}  // namespace

int main(int argc, char** argv) {
    const IsolatedFolders folders;
    testing::InitGoogleTest(&argc, argv);
    InstallHooks();
    testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorListener());
    const int result = RUN_ALL_TESTS();
    CollectOutsideTests();
    if (g_outsideTests.empty()) return result;
    std::fprintf(stderr, "%zu unexpected logged error(s) while no test ran:%s\n", g_outsideTests.size(),
                 ListOf(g_outsideTests).c_str());
    return 1;
}
