// The device save survives being killed at any moment: the test runs this
// program again as a child that saves documents with a rising marker and
// reports each finished save on a pipe, kills it after a random number of
// reports, then has a fresh child load the save.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "player/document/PlayerData.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Storage {
namespace {

// Set only in the forked child, so in an ordinary run the two child tests find no folder and skip
// themselves.
constexpr const char* DirectoryVariable = "TEZRA_STORAGE_CRASH_DIR";
constexpr const char* PipeVariable = "TEZRA_STORAGE_CRASH_FD";

// The file system and the provider share one implementation over the folder. Preferences live in
// memory and the cloud side has no connectivity, so the folder is all that passes from one process
// to the next.
std::shared_ptr<StorageController> ControllerOver(const std::string& folder) {
    auto impl = std::make_shared<DefaultFileSystemImpl>(folder);
    auto local =
        std::make_shared<LocalClientStorageProvider>(std::make_shared<FileSystem<DefaultFileSystemImpl>>(impl),
                                                     std::make_shared<Testing::MemoryObjectStore>(), nullptr, impl);
    return std::make_shared<StorageController>(
        local, std::make_shared<StorageWithNoConnectivity>(), MakeFixedVersionInformation("1.0.0"),
        MakeLocatedPatchSources(), nullptr,
        std::make_shared<StorageControllerErrorHandler>(nullptr, nullptr, nullptr, nullptr));
}

// Sends the line and its newline in one write, so the parent sees a marker only when it is
// complete.
void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Runs this program with one test selected and the pipe's write end passed on.
pid_t StartChild(const std::string& filter, const std::string& folder, int writeEnd) {
    // Returns the child's id, or a negative number when the fork fails, which callers check. The
    // child then replaces itself with a fresh run of the program and so shares no memory with the
    // parent; the pipe's descriptor stays open across that and keeps its number.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(DirectoryVariable, folder.c_str(), 1);
        ::setenv(PipeVariable, std::to_string(writeEnd).c_str(), 1);
        const std::string filterArgument = "--gtest_filter=" + filter;
        ::execl("/proc/self/exe", "player_tests", filterArgument.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Reads whole lines until `count` arrived (or the pipe ends when count is 0).
std::vector<std::string> ReadLines(int readEnd, size_t count) {
    // Reads byte by byte so as to stop right after the last wanted line. With a count of 0 it runs
    // until every write end is closed, which is why the parent closes its own copy first. A last
    // line without a newline is dropped.
    std::vector<std::string> lines;
    std::string current;
    char c;
    while ((count == 0 || lines.size() < count) && ::read(readEnd, &c, 1) == 1) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    return lines;
}

// The child that saves until it is killed, continuing from what it finds.
TEST(StorageCrashChild, SavesUntilKilled) {
    const char* folder = std::getenv(DirectoryVariable);
    if (!folder) GTEST_SKIP() << "run by StorageCrashSafety only";
    const int fd = std::atoi(std::getenv(PipeVariable));
    auto controller = ControllerOver(folder);
    PlayerDataPtr document = controller->LoadLocalDataFromDiskAsync(nullptr).Result();
    // Enough text that a write takes a while.
    document->SeasonPassData->UnknownData().Get()["Padding"] = std::string(200000, 'p');
    // Continues one above the stored marker: a save holding 41 leads to 42. The loop has no end of
    // its own; the parent's kill stops it.
    for (int32_t marker = document->Wallet->Gems + 1;; ++marker) {
        document->Wallet->Gems = marker;
        std::optional<SaveResult> result;
        controller->SaveToLocalStorage(document, [&](SaveResult r) { result = r; });
        // The marker is reported only after the save has called back with success, so every marker
        // the parent reads belongs to a finished save.
        ASSERT_EQ(result, SaveResult::Success);
        Report(fd, std::to_string(marker));
    }
}

TEST(StorageCrashChild, LoadsOnce) {
    const char* folder = std::getenv(DirectoryVariable);
    if (!folder) GTEST_SKIP() << "run by StorageCrashSafety only";
    const int fd = std::atoi(std::getenv(PipeVariable));
    PlayerDataPtr document = ControllerOver(folder)->LoadLocalDataFromDiskAsync(nullptr).Result();
    // The marker alone would not reveal a lost save, since a newly created document has a gem
    // count too. The padding shows that the saved content came back.
    const bool intact =
        !document->CreatedAfterLoadingError() && document->SeasonPassData->UnknownData().Get().contains("Padding");
    Report(fd, std::to_string(document->Wallet->Gems) + (intact ? " intact" : " damaged"));
}

// Each of eight rounds kills a saving child, loads the folder in a second child and compares
// markers. The folder is kept between rounds, so later rounds start from what a kill left behind.
TEST(StorageCrashSafety, AKilledSaveLeavesTheLastOrTheNextDocument) {
    const char* given = std::getenv("TEZRA_STORAGE_CRASH_SEED");
    // The seed repeats the number of reports awaited in each round, but not the exact moment at
    // which the kill lands.
    const uint32_t seed = given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "crash seed " << seed << " (TEZRA_STORAGE_CRASH_SEED repeats it)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // At least one report, so that there is a first and a last line to compare.
    std::uniform_int_distribution<size_t> reports(1, 25);
    Testing::TemporaryFolder folder;
    // An ignored signal stays ignored through fork and exec, so a child writing to a pipe without
    // a reader gets an error to check instead of being ended.
    std::signal(SIGPIPE, SIG_IGN);

    int32_t previous = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        int saver[2];
        ASSERT_EQ(::pipe(saver), 0);
        const pid_t child = StartChild("StorageCrashChild.SavesUntilKilled", folder.Path(), saver[1]);
        ASSERT_GT(child, 0);
        ::close(saver[1]);
        const size_t wanted = reports(random);
        const auto lines = ReadLines(saver[0], wanted);
        ::kill(child, SIGKILL);
        // Waiting makes sure the killed child is gone before the next one opens the same folder.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(saver[0]);
        ASSERT_EQ(lines.size(), wanted) << "the child stopped early";
        const int32_t last = std::stoi(lines.back());
        EXPECT_EQ(std::stoi(lines.front()), previous + 1) << "the child continued from the last complete save";

        int loader[2];
        ASSERT_EQ(::pipe(loader), 0);
        const pid_t reader = StartChild("StorageCrashChild.LoadsOnce", folder.Path(), loader[1]);
        ::close(loader[1]);
        const auto loaded = ReadLines(loader[0], 0);
        ::waitpid(reader, &status, 0);
        ::close(loader[0]);
        ASSERT_EQ(loaded.size(), 1u);
        const int32_t marker = std::stoi(loaded[0]);
        // With 12 as the last report read, 12 and 13 are both accepted: save 13 may have finished
        // before its report was read. A lower marker would mean that a reported save was lost.
        EXPECT_TRUE(marker == last || marker == last + 1) << "loaded " << marker << " after " << last;
        EXPECT_NE(loaded[0].find(" intact"), std::string::npos) << loaded[0];
        // Takes the loaded marker and not the last reported one. If 13 was loaded after report 12,
        // the next child must begin with 14.
        previous = marker;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
