/*
 * Tests the console, assembly and directory adapters through their static entry points. The
 * console tests swap string streams in for the current thread, and the assembly test swaps in a
 * recording adapter; both put the default back afterwards. The directory tests use real files in a
 * temporary tree, since the base path and the searches in parents depend on the working directory
 * and on actual folders.
 */
#include "commons/system/AssemblyAdapter.h"
#include "commons/system/ConsoleAdapter.h"
#include "commons/system/DirectoryAdapter.h"
#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Brask::Commons::System {
namespace {

namespace fs = std::filesystem;

// Routes this thread's console to string streams for one test.
class ConsoleAdapterTests : public ::testing::Test {
protected:
    void SetUp() override {
        m_out = std::make_shared<std::ostringstream>();
        // Mixes a CRLF ending, an LF ending and a last line with no ending, so that one input
        // covers all three for the reading test.
        m_in = std::make_shared<std::istringstream>("first\r\nsecond\nlast");
        ConsoleAdapter::SetConsole(std::make_shared<ConsoleAdapter>(m_in, m_out));
    }
    void TearDown() override { ConsoleAdapter::ResetToStandardOutput(); }

    std::shared_ptr<std::istringstream> m_in;
    std::shared_ptr<std::ostringstream> m_out;
};

TEST_F(ConsoleAdapterTests, WritesGoToTheCurrentThreadsOutput) {
    const std::vector<char> letters = {'a', 'b', 'c', 'd'};
    ConsoleAdapter::Write('x');
    // Start 1 and count 2 select "bc" out of "abcd".
    ConsoleAdapter::Write(std::span<const char>(letters), 1, 2);
    ConsoleAdapter::WriteLine();
    ConsoleAdapter::WriteLine("{0} + {1}", 1, 2.5);
    // With no arguments the text is not treated as a format, so the braces come out unchanged.
    ConsoleAdapter::WriteLine("{0} stays as written");
    ConsoleAdapter::WriteLine(std::span<const char>(letters));
    ConsoleAdapter::WriteLine(true);
    ConsoleAdapter::Write(std::string("end"));
    EXPECT_EQ(m_out->str(), "xbc\n1 + 2.5\n{0} stays as written\nabcd\nTrue\nend");
    // Start 3 plus count 2 runs past the four letters; each number is valid alone, hence the
    // general ArgumentException. The negative start below is out of range by itself and raises the
    // narrower type.
    EXPECT_THROW(ConsoleAdapter::Write(std::span<const char>(letters), 3, 2), Runtime::ArgumentException);
    EXPECT_THROW(ConsoleAdapter::WriteLine(std::span<const char>(letters), -1, 1),
                 Runtime::ArgumentOutOfRangeException);

    // Another thread still writes to its own (standard) console.
    std::shared_ptr<std::ostream> otherOut;
    // The join makes the captured pointer readable here, and the shared pointer keeps that
    // thread's stream alive after the thread has ended.
    std::thread([&otherOut] { otherOut = ConsoleAdapter::Console()->Out(); }).join();
    EXPECT_NE(otherOut, std::shared_ptr<std::ostream>(m_out));
}

TEST_F(ConsoleAdapterTests, ReadsLinesAndBytes) {
    // Takes a single character, so the next ReadLine starts in the middle of the first line and
    // gives "irst", without the carriage return.
    EXPECT_EQ(ConsoleAdapter::Read(), 'f');
    EXPECT_EQ(ConsoleAdapter::ReadLine(), "irst");
    EXPECT_EQ(ConsoleAdapter::ReadLine(), "second");
    EXPECT_EQ(ConsoleAdapter::ReadLine(), "last");
    // The end of input is an absent line for ReadLine, distinct from an empty one, and -1 for
    // Read.
    EXPECT_EQ(ConsoleAdapter::ReadLine(), std::nullopt);
    EXPECT_EQ(ConsoleAdapter::Read(), -1);
}

// Stands in for the default adapter and notes the requested names, which shows that LoadAssembly
// forwards to whichever adapter is set.
class RecordingAssemblyAdapter : public Reflection::AssemblyAdapter {
public:
    void Load(const std::string& assemblyName) override { names.push_back(assemblyName); }
    std::vector<std::string> names;
};

TEST(AssemblyAdapterTests, NoCodeIsLoadedByName) {
    EXPECT_THROW(Reflection::AssemblyAdapter::LoadAssembly("Brask.Tezra.Plugins"), Runtime::NotSupportedException);
    auto recording = std::make_shared<RecordingAssemblyAdapter>();
    Reflection::AssemblyAdapter::SetAssembly(recording);
    Reflection::AssemblyAdapter::LoadAssembly("Tools");
    EXPECT_EQ(recording->names, std::vector<std::string>{"Tools"});
    // Brings back the adapter that refuses every load, as the next check confirms, so the
    // recording one does not leak into later tests.
    Reflection::AssemblyAdapter::Reset();
    EXPECT_THROW(Reflection::AssemblyAdapter::LoadAssembly("Tools"), Runtime::NotSupportedException);
}

// A scratch tree: root/Game.sln, root/b.txt, root/a.txt, root/src/deep/.
// The working directory is put back afterwards.
class DirectoryAdapterTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezra-dir-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in place, which is why the
        // pattern is a writable string.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = fs::path(pattern).lexically_normal();
        fs::create_directories(m_root / "src" / "deep");
        for (const char* name : {"Game.sln", "b.txt", "a.txt"}) std::ofstream(m_root / name) << name;
        m_saved = fs::current_path();
    }
    void TearDown() override {
        // Moves out of the scratch tree before deleting it, because a test may have made a folder
        // inside it the working directory.
        fs::current_path(m_saved);
        fs::remove_all(m_root);
    }

    fs::path m_root;
    fs::path m_saved;
};

TEST_F(DirectoryAdapterTests, BasePathIsTheFolderOfTheNearestSolution) {
    // Two levels below the solution file, so the search has to climb from deep through src to the
    // root.
    fs::current_path(m_root / "src" / "deep");
    EXPECT_EQ(IO::DirectoryAdapter::Directory()->GetBasePath(), m_root.string());

    // Without a solution in any parent, the working directory.
    fs::remove(m_root / "Game.sln");
    EXPECT_EQ(IO::DirectoryAdapter::Directory()->GetBasePath(), (m_root / "src" / "deep").string());
}

TEST_F(DirectoryAdapterTests, FilesAndSearchesInParents) {
    const std::string root = m_root.string();
    // The expected order is by name and not by creation (b.txt was written before a.txt); the
    // capital G sorts before the lower-case letters.
    EXPECT_EQ(IO::DirectoryAdapter::Directory()->GetFiles(root),
              (std::vector<std::string>{root + "/Game.sln", root + "/a.txt", root + "/b.txt"}));
    EXPECT_THROW(IO::DirectoryAdapter::Directory()->GetFiles(root + "/missing"), Runtime::DirectoryNotFoundException);

    EXPECT_EQ(IO::DirectoryInfoExtensions::GetFirstFileOrDefault(root, "*.txt"), root + "/a.txt");
    EXPECT_EQ(IO::DirectoryInfoExtensions::GetFirstFileOrDefault(root, "*.json"), std::nullopt);
    // The question mark stands for one character, so a.txt and b.txt both match and the first by
    // name wins. The start folder is given with a trailing slash, which must not disturb the
    // climb.
    EXPECT_EQ(IO::DirectoryInfoExtensions::FindFirstFileInParents(root + "/src/deep/", "?.txt"), root + "/a.txt");
    const std::string start = root + "/src";
    try {
        // The search goes on above the scratch tree, so the pattern has to be one that no parent
        // folder of the temporary directory matches.
        IO::DirectoryInfoExtensions::FindFirstFileInParents(start, "*.nothing-has-this");
        ADD_FAILURE();
    } catch (const Runtime::FileNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Can not find *.nothing-has-this in any parent to '" + start + "'");
    }
}

}  // namespace
}  // namespace Brask::Commons::System
