/*
 * Checks the file helpers against a real temporary directory: whole-file reads and writes, error
 * kinds, directory calls and path joining. The fixture makes a fresh directory for each test and
 * removes it afterwards, so files never carry over. A write goes to a temporary file that then
 * replaces the target, and a hook between these two steps lets a test fail the write at that
 * point. The path joining tests touch no disk and do without the fixture.
 */
#include "runtime/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Exception.h"

namespace Runtime {
namespace {

class FileTests : public ::testing::Test {
protected:
    // mkdtemp overwrites the X characters in place, so it needs the writable buffer of `pattern`,
    // and the root is copied only after the call. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        // The hook belongs to File, not to the fixture. Left in place, it would run in a later
        // test's write with references to locals that are gone.
        File::SetBeforeReplaceHook({});
        std::filesystem::remove_all(m_root);
    }
    std::string PathOf(const std::string& name) const { return File::Combine(m_root, name); }

    std::string m_root;
};

TEST_F(FileTests, WritesAndReadsWholeFilesLeavingNoTemporary) {
    const std::string path = PathOf("save.json");
    File::WriteAllText(path, "{\"Coins\":1}");
    EXPECT_EQ(File::ReadAllText(path), "{\"Coins\":1}");
    File::WriteAllText(path, "{}");  // replaces, shorter
    EXPECT_EQ(File::ReadAllText(path), "{}");

    // The first three bytes are the UTF-8 byte order mark. The zero and 0xFF show that content is
    // neither cut at a NUL nor checked as text.
    const std::vector<uint8_t> bytes{0xEF, 0xBB, 0xBF, 'h', 'i', 0x00, 0xFF};
    File::WriteAllBytes(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    // The length 4 is given because the literal alone would end at its embedded NUL.
    EXPECT_EQ(File::ReadAllText(path), std::string("hi\0\xFF", 4));  // the mark goes, the rest stays

    File::WriteAllText(path, "");
    EXPECT_EQ(File::ReadAllBytes(path).size(), 0u);
    // After several writes the directory holds the target alone, so no temporary stayed behind.
    EXPECT_EQ(File::GetFiles(m_root), std::vector<std::string>{path});
}

TEST_F(FileTests, WriteInterruptedAfterTheTemporaryLeavesTheOldContent) {
    const std::string path = PathOf("player.dat");
    File::WriteAllText(path, "old");
    std::string seenTemporary, seenContent;
    // Records the temporary's path and content, then throws to imitate a failure just before the
    // replacement.
    File::SetBeforeReplaceHook([&](const std::string& temporary) {
        seenTemporary = temporary;
        seenContent = File::ReadAllText(temporary);
        throw IOException("device lost");
    });

    EXPECT_THROW(File::WriteAllText(path, "new content"), IOException);

    EXPECT_EQ(seenContent, "new content");  // the failure came after the whole write
    EXPECT_EQ(File::ReadAllText(path), "old");
    // The failed write also has to remove its temporary; the listing below confirms it for the
    // whole directory.
    EXPECT_FALSE(File::Exists(seenTemporary));
    EXPECT_EQ(File::GetFiles(m_root), std::vector<std::string>{path});

    File::SetBeforeReplaceHook({});
    File::WriteAllText(path, "new content");
    EXPECT_EQ(File::ReadAllText(path), "new content");
}

TEST_F(FileTests, ReplacedFileKeepsItsPermissions) {
    const std::string path = PathOf("settings.txt");
    File::WriteAllText(path, "a");
    // The target is replaced by another file, so its mode survives only if the write carries it
    // over. 0640 is set by hand to be told apart from a default mode.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    File::WriteAllText(path, "b");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileTests, ErrorsNameTheirKindAndPath) {
    const std::string missing = PathOf("missing.txt");
    try {
        File::ReadAllText(missing);
        FAIL();
    } catch (const FileNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Could not find file '" + missing + "'.");
    }
    // Here the folder is missing, not just the file, which is a different exception and message.
    const std::string inMissingFolder = PathOf("nowhere/file.txt");
    try {
        File::WriteAllText(inMissingFolder, "x");
        FAIL();
    } catch (const DirectoryNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Could not find a part of the path '" + inMissingFolder + "'.");
    }
    EXPECT_THROW(File::ReadAllBytes(inMissingFolder), DirectoryNotFoundException);
    // Delete accepts a missing file in an existing folder, as DirectoryOperations shows, but not a
    // missing folder.
    EXPECT_THROW(File::Delete(inMissingFolder), DirectoryNotFoundException);

    File::CreateDirectory(PathOf("folder"));
    // A directory standing where a file is expected counts as denied access for writing, reading
    // and deleting, and it must survive the attempts.
    EXPECT_THROW(File::WriteAllText(PathOf("folder"), "x"), UnauthorizedAccessException);
    EXPECT_THROW(File::ReadAllText(PathOf("folder")), UnauthorizedAccessException);
    EXPECT_THROW(File::Delete(PathOf("folder")), UnauthorizedAccessException);
    EXPECT_TRUE(File::DirectoryExists(PathOf("folder")));

    File::WriteAllText(PathOf("plain"), "x");
    EXPECT_THROW(File::CreateDirectory(PathOf("plain")), IOException);
    // A plain file in the middle of a path is treated like a missing directory.
    EXPECT_THROW(File::WriteAllText(PathOf("plain/child"), "x"), DirectoryNotFoundException);
    EXPECT_THROW(File::GetFiles(PathOf("absent")), DirectoryNotFoundException);
    EXPECT_THROW(File::WriteAllText("", "x"), ArgumentException);
}

// Reads take regular files only, each up to the bound: a FIFO fails at once (no wait for a
// writer), a link to an endless device fails before reading, a sparse file past the bound fails
// before anything is allocated for it.
TEST_F(FileTests, ReadsRefuseWhatIsNoRegularFileOrIsTooLarge) {
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", PathOf("zero"));
    {
        // The unnamed stream closes at the end of this statement, so the byte is on disk before
        // the file is resized.
        std::ofstream(PathOf("huge")) << "x";
        // One byte over the bound is the smallest size that must fail. Extending the file this way
        // writes no data.
        std::filesystem::resize_file(PathOf("huge"), File::MaxReadBytes + 1);
    }
    for (const char* name : {"fifo", "zero", "huge"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(File::ReadAllBytes(PathOf(name)), IOException);
        EXPECT_THROW(File::ReadAllText(PathOf(name)), IOException);
    }
    // Cut down to 3 bytes, the same file can be read, so its size alone was the reason for the
    // failure.
    std::filesystem::resize_file(PathOf("huge"), 3);
    EXPECT_EQ(File::ReadAllBytes(PathOf("huge")).size(), 3u);
}

TEST_F(FileTests, DirectoryOperations) {
    // None of the three levels exists, so one call has to create the parents too.
    const std::string nested = PathOf("a/b/c");
    EXPECT_FALSE(File::DirectoryExists(nested));
    File::CreateDirectory(nested);
    File::CreateDirectory(nested);  // existing is fine
    EXPECT_TRUE(File::DirectoryExists(nested));
    EXPECT_FALSE(File::Exists(nested));  // a folder is not a file

    // Written in reverse order, so the expected list below shows that GetFiles sorts its result.
    File::WriteAllText(File::Combine(nested, "level_02.json"), "2");
    File::WriteAllText(File::Combine(nested, "level_01.json"), "1");
    File::WriteAllText(File::Combine(nested, "notes.txt"), "n");
    // A directory whose name fits "*.json"; it must not show up in the listings.
    File::CreateDirectory(File::Combine(nested, "sub.json"));
    EXPECT_EQ(File::GetFiles(nested, "*.json"), (std::vector<std::string>{File::Combine(nested, "level_01.json"),
                                                                          File::Combine(nested, "level_02.json")}));
    EXPECT_EQ(File::GetFiles(nested, "level_0?.*").size(), 2u);
    // Two levels and the notes: the directory is not counted.
    EXPECT_EQ(File::GetFiles(nested).size(), 3u);
    EXPECT_TRUE(File::GetFiles(nested, "*.bin").empty());

    const std::string notes = File::Combine(nested, "notes.txt");
    EXPECT_TRUE(File::Exists(notes));
    File::Delete(notes);
    EXPECT_FALSE(File::Exists(notes));
    File::Delete(notes);  // already gone: not an error
}

TEST(FileCombineTests, JoinsWithOneSeparator) {
    struct Case {
        const char* first;
        const char* second;
        const char* expected;
    };
    // A separator is added only if the first part lacks one, an empty part adds none, and an
    // absolute second part replaces the first.
    const Case cases[] = {
        {"data", "save.json", "data/save.json"},
        {"data/", "save.json", "data/save.json"},
        {"", "save.json", "save.json"},
        {"data", "", "data"},
        {"data", "/abs/save.json", "/abs/save.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(File::Combine(c.first, c.second), c.expected) << c.first << " + " << c.second;
    EXPECT_EQ(File::Combine("root", "a", "b.txt"), "root/a/b.txt");
}

}  // namespace
}  // namespace Runtime
