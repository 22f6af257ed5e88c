/*
 * Checks on a real file system that one holder at a time owns a data folder and that entries which
 * cannot be read as files are moved out of the way. Every test works in its own temporary folder,
 * made before it and removed after it. DataFolderLock reports through three answers: whether it is
 * held, why not, and what it had to set aside first. SetAsideSpecialFiles sweeps the whole tree
 * instead and returns one sentence per moved entry. Both rename to the entry's name plus
 * ".unreadable-" and a number, so the expected names depend on what is already in the folder.
 */
#include "engine/DataFolderCheck.h"
#include "engine/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace dataFolderLockTestsFs = std::filesystem;
using ::testing::HasSubstr;

class DataFolderLockTests : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the trailing X characters in place, so it needs a
        // writable string, and the pattern holds the real path afterwards.
        std::string pattern = (dataFolderLockTestsFs::temp_directory_path() / "tezra-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { dataFolderLockTestsFs::remove_all(m_folder); }

    dataFolderLockTestsFs::path m_folder;
};

// A second holder is refused, naming the folder and the process; once the first lets go (as the
// system does for a killed process), the folder can be taken again.
TEST_F(DataFolderLockTests, OneHolderAtATime) {
    // The optional lets the test release the lock at a chosen point with reset() instead of at the
    // end of the scope.
    std::optional<DataFolderLock> first;
    first.emplace(m_folder.string());
    ASSERT_TRUE(first->Held()) << *first->Problem();
    {
        // The second attempt comes from the same process, so the lock has to exclude holders
        // within one process too. A POSIX record lock taken with fcntl belongs to the process as a
        // whole and would let this attempt through. The process named in the message is therefore
        // the test's own.
        const DataFolderLock second(m_folder.string());
        EXPECT_FALSE(second.Held());
        ASSERT_TRUE(second.Problem().has_value());
        EXPECT_EQ(*second.Problem(), "The data folder " + m_folder.string() +
                                         " cannot be used: another program (process " + std::to_string(::getpid()) +
                                         ") is using it.");
    }
    first.reset();
    const DataFolderLock again(m_folder.string());
    EXPECT_TRUE(again.Held());
    EXPECT_FALSE(again.Problem().has_value());

    // A missing folder is reported as a problem; taking the lock does not create it.
    const DataFolderLock missing((m_folder / "missing").string());
    EXPECT_FALSE(missing.Held());
    ASSERT_TRUE(missing.Problem().has_value());
    EXPECT_THAT(*missing.Problem(), HasSubstr("cannot be opened"));
}

// A lock entry that is no regular file is kept aside (the entry itself) with one sentence, and a
// new lock file is taken; a second holder is still refused, and a lock file that is a file stays.
TEST_F(DataFolderLockTests, ALockThatIsNoFileIsSetAsideAndTakenAnew) {
    const dataFolderLockTestsFs::path lock = m_folder / DataFolderLock::kFileName;
    const std::string aside = lock.string() + ".unreadable-1";
    // The kind is the wording expected in the message, and keptAs is the type of the moved entry
    // itself, not of what a link points to.
    struct Row {
        const char* kind;
        void (*make)(const dataFolderLockTestsFs::path&);
        dataFolderLockTestsFs::file_type keptAs;
    };
    const Row rows[] = {
        {"a FIFO", [](const dataFolderLockTestsFs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         dataFolderLockTestsFs::file_type::fifo},
        {"a link",
         [](const dataFolderLockTestsFs::path& at) { dataFolderLockTestsFs::create_symlink("/dev/zero", at); },
         dataFolderLockTestsFs::file_type::symlink},
        {"a link",
         [](const dataFolderLockTestsFs::path& at) {
             dataFolderLockTestsFs::create_symlink(at.string() + "-gone", at);
         },
         dataFolderLockTestsFs::file_type::symlink},
        {"a folder", [](const dataFolderLockTestsFs::path& at) { dataFolderLockTestsFs::create_directory(at); },
         dataFolderLockTestsFs::file_type::directory},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Both names are cleared before a row. A leftover aside entry would push the next one to
        // number 2, and a leftover regular lock file would be in the way of make. For a link,
        // remove_all deletes the link and not its target.
        dataFolderLockTestsFs::remove_all(lock);
        dataFolderLockTestsFs::remove_all(aside);
        row.make(lock);
        const DataFolderLock first(m_folder.string());
        ASSERT_TRUE(first.Held()) << *first.Problem();
        ASSERT_TRUE(first.SetAside().has_value());
        EXPECT_EQ(*first.SetAside(), lock.string() + " is " + row.kind +
                                         ", not a lock file that can be used; kept it aside as " + aside + ".");
        EXPECT_EQ(dataFolderLockTestsFs::symlink_status(aside).type(), row.keptAs);
        EXPECT_TRUE(dataFolderLockTestsFs::is_regular_file(dataFolderLockTestsFs::symlink_status(lock)));
        // The first holder has already put a regular file in place, so the second finds nothing to
        // move and fails only because the lock is taken.
        const DataFolderLock second(m_folder.string());
        EXPECT_FALSE(second.Held());
        EXPECT_FALSE(second.SetAside().has_value());
        ASSERT_TRUE(second.Problem().has_value());
        EXPECT_THAT(*second.Problem(), HasSubstr("another program (process"));
    }
    dataFolderLockTestsFs::remove_all(aside);
    // The regular lock file of the last row is still there and is simply taken again.
    // symlink_status looks at the entry itself, so even a dangling link under the aside name would
    // be noticed.
    const DataFolderLock again(m_folder.string());
    EXPECT_TRUE(again.Held());
    EXPECT_FALSE(again.SetAside().has_value());
    EXPECT_FALSE(dataFolderLockTestsFs::exists(dataFolderLockTestsFs::symlink_status(aside)));
}

// Entries no reader can use are moved aside, links themselves; files, folders, links to them and
// dangling links stay.
TEST_F(DataFolderLockTests, SpecialFilesAreSetAside) {
    dataFolderLockTestsFs::create_directories(m_folder / "save" / "deeper");
    std::ofstream(m_folder / "PlayerPrefs.json") << "{}";
    ASSERT_EQ(::mkfifo((m_folder / "save" / "deeper" / "fifo").c_str(), 0600), 0);
    dataFolderLockTestsFs::create_symlink("/dev/zero", m_folder / "save" / "index");
    dataFolderLockTestsFs::create_symlink(m_folder / "PlayerPrefs.json", m_folder / "to-a-file");
    dataFolderLockTestsFs::create_symlink(m_folder / "save", m_folder / "to-a-folder");
    dataFolderLockTestsFs::create_symlink(m_folder / "nothing", m_folder / "dangling");
    // The index's copy already took the first name aside.
    std::ofstream((m_folder / "save" / "index").string() + ".unreadable-1") << "older";

    // The order in which a directory is walked is unspecified, so the lines are compared without
    // regard to order. The FIFO gets number 1, while the index gets 2 because its first name is
    // occupied.
    const std::vector<std::string> lines = SetAsideSpecialFiles(m_folder.string());
    ASSERT_EQ(lines.size(), 2u);
    const std::string fifo = (m_folder / "save" / "deeper" / "fifo").string();
    const std::string index = (m_folder / "save" / "index").string();
    EXPECT_THAT(lines,
                ::testing::UnorderedElementsAre(
                    fifo + " is a FIFO, not a file that can be read; kept it aside as " + fifo + ".unreadable-1.",
                    index + " is a link to a character device, not a file that can be read; kept it aside as " + index +
                        ".unreadable-2."));
    EXPECT_TRUE(dataFolderLockTestsFs::is_fifo(dataFolderLockTestsFs::symlink_status(fifo + ".unreadable-1")));
    EXPECT_TRUE(dataFolderLockTestsFs::is_symlink(dataFolderLockTestsFs::symlink_status(index + ".unreadable-2")));
    EXPECT_FALSE(dataFolderLockTestsFs::exists(dataFolderLockTestsFs::symlink_status(fifo)));
    EXPECT_FALSE(dataFolderLockTestsFs::exists(dataFolderLockTestsFs::symlink_status(index)));
    // symlink_status does not follow links; a plain exists() on the path would call the dangling
    // link absent although it was kept.
    for (const char* kept : {"PlayerPrefs.json", "to-a-file", "to-a-folder", "dangling"}) {
        EXPECT_TRUE(dataFolderLockTestsFs::exists(dataFolderLockTestsFs::symlink_status(m_folder / kept))) << kept;
    }
    // The moved FIFO and device link are still special files in the same tree, yet a second sweep
    // leaves them alone. Otherwise they would gain another suffix at each run.
    EXPECT_TRUE(SetAsideSpecialFiles(m_folder.string()).empty());
}

}  // namespace
}  // namespace Engine
