#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace {

using Brask::Tezra::FileSystems::HashedFileSystem;
using Brask::Tezra::FileSystems::HashedFileSystemCore;
using Bytes = std::vector<uint8_t>;

class MemoryStore final : public IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override {
        if (failWrites) throw Runtime::IOException("The preferences could not be written.");
        strings[key] = data;
    }
    std::string GetString(const std::string& key) override { return GetString(key, {}); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto found = strings.find(key);
        return found == strings.end() ? fallback : found->second;
    }
    int32_t GetInt(const std::string&, int32_t fallback) override { return fallback; }
    void SetInt(const std::string&, int32_t) override {}
    bool HasKey(const std::string& key) override { return strings.contains(key); }
    // As the preferences do inside the engine loop: a persist waits for the end of the frame.
    void Persist() override { waiting = true; }
    void PersistWaiting() override {
        if (!waiting) return;
        waiting = false;
        written = strings;
    }
    void DeleteKey(const std::string& key) override { strings.erase(key); }
    bool LostToDamage() override { return damaged; }

    std::map<std::string, std::string> strings;
    // What the last write put on the device.
    std::map<std::string, std::string> written;
    bool waiting = false;
    bool failWrites = false;
    // What the store reports: its values were found damaged at this start.
    bool damaged = false;
};

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct HashedFiles : ::testing::Test {
    std::shared_ptr<MemoryFileSystemImpl> device = std::make_shared<MemoryFileSystemImpl>();
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    std::shared_ptr<Brask::Tezra::GameStates::EventManager> bus =
        std::make_shared<Brask::Tezra::GameStates::EventManager>();
    std::vector<GenericDiagnosticsEventArgs> sent;
    std::unique_ptr<HashedFileSystem<MemoryFileSystemImpl>> files;

    void SetUp() override {
        bus->RegisterHandler<GenericDiagnosticsEventArgs>(
            [this](const GenericDiagnosticsEventArgs& diagnostic) { sent.push_back(diagnostic); });
        files = std::make_unique<HashedFileSystem<MemoryFileSystemImpl>>(device, store, bus);
    }

    HashedFileSystemState Index() { return HashedFileSystemState::Deserialize(store->strings.at("fidx")); }
    void SaveIndex(const HashedFileSystemState& state) {
        store->strings["fidx"] = HashedFileSystemState::Serialize(state);
    }

    void ExpectReadFails(const std::string& path, const std::string& message, const std::string& code) {
        sent.clear();
        try {
            files->ReadAllBytes(path);
            ADD_FAILURE() << path << " was read";
        } catch (const Runtime::IOException& error) {
            EXPECT_EQ(error.Message(), message);
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].EventType, "hfs_error");
        EXPECT_EQ(sent[0].Arg0, code);
        EXPECT_EQ(sent[0].Arg1, path);
    }
};

TEST_F(HashedFiles, AWrittenFileCarriesTheHeaderAndTheBodysHash) {
    files->WriteAllBytes("save/a", B("abc"));
    const Bytes raw = device->ReadAllBytes("save/a");
    ASSERT_EQ(raw.size(), 39u);
    const Bytes identifier{0x5d, 0x34, 0xea, 0x46, 0x46, 0x0e, 0x72, 0x4d,
                           0x9d, 0xa5, 0x30, 0xb8, 0xf0, 0xbb, 0xad, 0x3b};
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 16), identifier);
    EXPECT_EQ(Bytes(raw.begin() + 16, raw.begin() + 20), (Bytes{1, 0, 0, 0}));
    const auto trace = Index().UniqueTrace.ToByteArray();
    EXPECT_EQ(Bytes(raw.begin() + 20, raw.begin() + 36), Bytes(trace.begin(), trace.end()));
    EXPECT_EQ(Bytes(raw.begin() + 36, raw.end()), B("abc"));
    EXPECT_EQ(Index().HashedFiles.at("save/a").Hash, "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(files->ReadAllBytes("save/a"), B("abc"));
    EXPECT_TRUE(files->CheckFileSystemIntegrity().IsSuccessful);
}

TEST_F(HashedFiles, ReadsRefuseWhatDoesNotMatchTheIndex) {
    files->WriteAllBytes("save/a", B("abc"));
    Bytes raw = device->ReadAllBytes("save/a");

    Bytes tampered = raw;
    tampered.back() ^= 1;
    device->WriteAllBytes("save/a", tampered);
    ExpectReadFails("save/a", "[HashedFileSystem]: Checksum failed for save/a.", "ChecksumFailed");
    EXPECT_EQ(device->ReadAllBytes("save/a"), tampered);

    Bytes foreign = raw;
    foreign[25] ^= 1;
    device->WriteAllBytes("save/a", foreign);
    ExpectReadFails("save/a", "[HashedFileSystem]: Unique file trace mismatch.", "TraceCheckFailed");

    // The indexed body without its header (a revert cut short) reads; any other headerless file fails.
    device->WriteAllBytes("save/a", B("abc"));
    EXPECT_EQ(files->ReadAllBytes("save/a"), B("abc"));
    device->WriteAllBytes("save/a", B("abd"));
    ExpectReadFails("save/a", "[HashedFileSystem]: File did not contain file header.", "FileHeaderDoesNotExist");

    device->WriteAllBytes("save/b", foreign);
    ExpectReadFails("save/b", "[HashedFileSystem]: Unknown file contained file header with unknown trace.",
                    "UnknownFileHadFileHeader");
}

TEST_F(HashedFiles, UnindexedFilesReadAsTheyStandOrAsTheirBody) {
    device->WriteAllBytes("save/plain", B("plain"));
    EXPECT_EQ(files->ReadAllBytes("save/plain"), B("plain"));
    files->WriteAllBytes("save/a", B("abc"));
    const Bytes raw = device->ReadAllBytes("save/a");
    // The identifier, but shorter than a header: a file without one.
    device->WriteAllBytes("save/short", Bytes(raw.begin(), raw.begin() + 30));
    EXPECT_EQ(files->ReadAllBytes("save/short"), Bytes(raw.begin(), raw.begin() + 30));
    // Written here but no longer indexed: its body.
    device->WriteAllBytes("save/lost", raw);
    EXPECT_EQ(files->ReadAllBytes("save/lost"), B("abc"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(HashedFiles, TheIntegrityCheckReportsEveryFaultyFile) {
    files->WriteAllBytes("save/missing", B("1"));
    files->WriteAllBytes("save/tampered", B("2"));
    files->WriteAllBytes("save/fine", B("3"));
    device->DeleteFile("save/missing");
    Bytes raw = device->ReadAllBytes("save/tampered");
    raw.back() ^= 1;
    device->WriteAllBytes("save/tampered", raw);

    const IntegrityCheckResult result = files->CheckFileSystemIntegrity();
    EXPECT_FALSE(result.IsSuccessful);
    ASSERT_EQ(result.Diagnostics.size(), 2u);
    const std::pair<std::string, std::string> expected[] = {{"FileDoesNotExist", "save/missing"},
                                                            {"ChecksumFailed", "save/tampered"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(result.Diagnostics[i].EventType, "hfs_error");
        EXPECT_EQ(result.Diagnostics[i].Arg0, expected[i].first);
        EXPECT_EQ(result.Diagnostics[i].Arg1, expected[i].second);
        EXPECT_EQ(result.Diagnostics[i].Arg2, "IntegrityCheckFailed");
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(HashedFiles, RevertAndDisableLeavesPlainBodies) {
    files->WriteAllBytes("save/a", B("abc"));
    files->WriteAllBytes("save/b", B("de"));
    device->DeleteFile("save/b");
    files->RevertAndDisable();
    EXPECT_FALSE(store->HasKey("fidx"));
    EXPECT_FALSE(HashedFileSystem<MemoryFileSystemImpl>::HasStateSaved(*store));
    EXPECT_EQ(device->ReadAllBytes("save/a"), B("abc"));
    EXPECT_EQ(files->ReadAllBytes("save/a"), B("abc"));
    files->WriteAllBytes("save/c", B("x"));
    EXPECT_EQ(device->ReadAllBytes("save/c"), B("x"));
    EXPECT_TRUE(files->CheckFileSystemIntegrity().IsSuccessful);
}

TEST_F(HashedFiles, ADisabledIndexBehavesLikeNone) {
    files->WriteAllBytes("save/a", B("abc"));
    HashedFileSystemState state = Index();
    state.Disabled = true;
    SaveIndex(state);
    EXPECT_EQ(files->ReadAllBytes("save/a").size(), 39u);
    device->WriteAllBytes("save/a", B("x"));
    EXPECT_TRUE(files->CheckFileSystemIntegrity().IsSuccessful);
}

TEST_F(HashedFiles, DeletingRemovesTheEntry) {
    files->WriteAllBytes("save/a", B("abc"));
    files->DeleteFile("save/a");
    EXPECT_FALSE(device->Exists("save/a"));
    EXPECT_FALSE(Index().HashedFiles.contains("save/a"));
}

// A store that waits for the frame's end writes at once the index that a kill must not lose: a new
// one before the first file carrying its trace (else that file names a trace no index knows), and
// one without a deleted file's entry before the file goes (else a listed file is missing).
TEST_F(HashedFiles, ANewIndexAndOneLeavingADeletedFileAreWrittenAtOnce) {
    ASSERT_TRUE(store->written.contains("fidx")) << "written as it is made";
    EXPECT_EQ(store->written.at("fidx"), store->strings.at("fidx"));
    files->WriteAllBytes("save/a", B("abc"));
    files->WriteAllBytes("save/b", B("def"));
    store->PersistWaiting();
    files->WriteAllBytes("save/b", B("ghi"));
    files->DeleteFile("save/a");
    const HashedFileSystemState written = HashedFileSystemState::Deserialize(store->written.at("fidx"));
    EXPECT_FALSE(written.HashedFiles.contains("save/a"));
    EXPECT_EQ(written.HashedFiles.at("save/b").Hash, HashedFileSystemCore::Sha1Hash(B("ghi")));
    EXPECT_FALSE(store->waiting);
}

TEST_F(HashedFiles, EntriesOutsideTheSaveFolderAreRefused) {
    device->WriteAllBytes("x", B("outside"));
    HashedFileSystemState state = Index();
    for (const char* path : {"../x", "/etc/passwd", "save/../x", "save//x", "save/./x", "x", "save\\..\\x"}) {
        state.HashedFiles.insert_or_assign(path, HashedFileMetaData{"0"});
    }
    SaveIndex(state);
    const IntegrityCheckResult result = files->CheckFileSystemIntegrity();
    EXPECT_FALSE(result.IsSuccessful);
    ASSERT_EQ(result.Diagnostics.size(), 7u);
    EXPECT_EQ(result.Diagnostics[0].Arg0, "IntegrityCheckFailed");
    EXPECT_EQ(result.Diagnostics[0].Arg1, "../x");
    files->RevertAndDisable();
    EXPECT_EQ(device->ReadAllBytes("x"), B("outside"));

    SetUp();
    EXPECT_THROW(files->WriteAllBytes("../x", B("y")), Runtime::ArgumentException);
    EXPECT_THROW(files->ReadAllBytes("save/../x"), Runtime::ArgumentException);
    EXPECT_EQ(device->ReadAllBytes("x"), B("outside"));
    EXPECT_TRUE(HashedFileSystemCore::IsConfinedPath("save/a/b.json"));
}

TEST_F(HashedFiles, AnIndexThatDoesNotReadFailsTheCheck) {
    store->strings["fidx"] = "not base64!";
    const IntegrityCheckResult result = files->CheckFileSystemIntegrity();
    EXPECT_FALSE(result.IsSuccessful);
    ASSERT_EQ(result.Diagnostics.size(), 1u);
    EXPECT_EQ(result.Diagnostics[0].Arg1, "fidx");
}

TEST_F(HashedFiles, EachNewIndexGetsItsOwnTrace) {
    const auto first = Index().UniqueTrace;
    store->strings.clear();
    SetUp();
    EXPECT_NE(Index().UniqueTrace, first);
    EXPECT_EQ(Index().Version, 1);
    EXPECT_FALSE(Index().Disabled);
}

// A write whose index save fails after the body is in place leaves the whole
// body: a new file reads as it, a replaced one fails its checksum alone.
TEST_F(HashedFiles, AWriteThatFailsAfterTheBodyLeavesAWholeBody) {
    files->WriteAllBytes("save/old", B("old"));
    store->failWrites = true;
    EXPECT_THROW(files->WriteAllBytes("save/new", B("new")), Runtime::IOException);
    EXPECT_THROW(files->WriteAllBytes("save/old", B("changed")), Runtime::IOException);
    store->failWrites = false;
    EXPECT_EQ(files->ReadAllBytes("save/new"), B("new"));
    ExpectReadFails("save/old", "[HashedFileSystem]: Checksum failed for save/old.", "ChecksumFailed");
    const IntegrityCheckResult result = files->CheckFileSystemIntegrity();
    // Exactly the one failure that the start-up check lets pass.
    ASSERT_EQ(result.Diagnostics.size(), 1u);
    EXPECT_EQ(result.Diagnostics[0].Arg0, "ChecksumFailed");
    EXPECT_EQ(result.Diagnostics[0].Arg1, "save/old");
}

// On the device, a body write that fails leaves the old file and the old index.
TEST(HashedFilesOnDisk, AFailedBodyWriteKeepsTheOldFileAndIndex) {
    const std::string root = ::testing::TempDir() + "hashed_" + std::to_string(::getpid());
    std::filesystem::create_directories(root + "/save");
    auto device = std::make_shared<DefaultFileSystemImpl>(root);
    auto store = std::make_shared<MemoryStore>();
    HashedFileSystem<DefaultFileSystemImpl> files(device, store,
                                                  std::make_shared<Brask::Tezra::GameStates::EventManager>());
    files.WriteAllBytes("save/a", B("first"));
    const std::string index = store->strings.at("fidx");
    Runtime::File::SetBeforeReplaceHook([](const std::string&) { throw Runtime::IOException("disk full"); });
    EXPECT_THROW(files.WriteAllBytes("save/a", B("second")), Runtime::IOException);
    Runtime::File::SetBeforeReplaceHook({});
    EXPECT_EQ(store->strings.at("fidx"), index);
    EXPECT_EQ(files.ReadAllBytes("save/a"), B("first"));
    std::filesystem::remove_all(root);
}

// A listed file that no read can take (here a FIFO; a file over the size bound alike) is left as
// it is by a revert, which still turns every other file back into its body and drops the index.
TEST(HashedFilesOnDisk, ARevertLeavesAFileThatCannotBeReadAsItIs) {
    const std::string root = ::testing::TempDir() + "hashed_revert_" + std::to_string(::getpid());
    std::filesystem::create_directories(root + "/save");
    auto device = std::make_shared<DefaultFileSystemImpl>(root);
    auto store = std::make_shared<MemoryStore>();
    HashedFileSystem<DefaultFileSystemImpl> files(device, store,
                                                  std::make_shared<Brask::Tezra::GameStates::EventManager>());
    files.WriteAllBytes("save/a", B("first"));
    files.WriteAllBytes("save/b", B("second"));
    files.WriteAllBytes("save/c", B("third"));
    std::filesystem::remove(root + "/save/b");
    ASSERT_EQ(::mkfifo((root + "/save/b").c_str(), 0600), 0);
    EXPECT_NO_THROW(files.RevertAndDisable());
    EXPECT_FALSE(store->HasKey("fidx"));
    EXPECT_EQ(device->ReadAllBytes("save/a"), B("first"));
    EXPECT_EQ(device->ReadAllBytes("save/c"), B("third"));
    EXPECT_TRUE(std::filesystem::is_fifo(root + "/save/b"));
    std::filesystem::remove_all(root);
}

// The store that held the index lost (the preferences and their copy damaged): a new index over
// the save folder keeps the trace its files carry, so they read as this installation's files and
// are listed again with their bodies' hashes; a folder without such files gets a trace of its own.
TEST(HashedFilesOnDisk, ANewIndexKeepsTheTraceOfTheSaveFiles) {
    const std::string root = ::testing::TempDir() + "hashed_trace_" + std::to_string(::getpid());
    std::filesystem::create_directories(root + "/save");
    auto device = std::make_shared<DefaultFileSystemImpl>(root);
    auto bus = std::make_shared<Brask::Tezra::GameStates::EventManager>();
    auto store = std::make_shared<MemoryStore>();
    auto index = [&store] { return HashedFileSystemState::Deserialize(store->strings.at("fidx")); };
    Runtime::Guid trace;
    {
        HashedFileSystem<DefaultFileSystemImpl> files(device, store, bus);
        files.WriteAllBytes("save/index", B("key"));
        files.WriteAllBytes("save/document", B("stars"));
        trace = index().UniqueTrace;
    }
    store->strings.clear();
    store->damaged = true;
    HashedFileSystem<DefaultFileSystemImpl> files(device, store, bus);
    EXPECT_EQ(index().UniqueTrace, trace);
    EXPECT_EQ(index().HashedFiles.size(), 2u);
    EXPECT_TRUE(files.CheckFileSystemIntegrity().IsSuccessful);
    EXPECT_EQ(files.ReadAllBytes("save/index"), B("key"));
    files.WriteAllBytes("save/document", B("more stars"));
    EXPECT_EQ(files.ReadAllBytes("save/document"), B("more stars"));
    // A revert (the layer switched off at a later start) leaves every file a plain body.
    files.RevertAndDisable();
    EXPECT_EQ(device->ReadAllBytes("save/index"), B("key"));
    EXPECT_EQ(device->ReadAllBytes("save/document"), B("more stars"));

    std::filesystem::remove_all(root + "/save");
    std::filesystem::create_directories(root + "/save");
    store->strings.clear();
    HashedFileSystem<DefaultFileSystemImpl> fresh(device, store, bus);
    EXPECT_NE(index().UniqueTrace, trace);
    std::filesystem::remove_all(root);
}

// A store without an index that reports no damage (a new installation, or the preferences
// deleted) gets a trace of its own over a save folder with headers: the files are another
// installation's and are refused. With damage reported and no save index, the trace most files
// carry is kept and only its files are listed.
TEST(HashedFilesOnDisk, OnlyAStoreLostToDamageKeepsTheTraceOfTheSaveFiles) {
    const std::string root = ::testing::TempDir() + "hashed_foreign_" + std::to_string(::getpid());
    struct Row {
        const char* what;
        bool damaged;
        bool withIndex;
        // Kept, by path: read as its body; else refused as a file of an unknown trace.
        std::map<std::string, bool> kept;
    };
    const Row rows[] = {
        {"no damage, with the save index", false, true, {{"save/index", false}, {"save/a", false}, {"save/b", false}}},
        {"no damage, without the save index", false, false, {{"save/a", false}, {"save/b", false}, {"save/c", false}}},
        {"damage, with the save index", true, true, {{"save/index", true}, {"save/a", true}, {"save/b", true}}},
        {"damage, the most common trace", true, false, {{"save/a", true}, {"save/b", true}, {"save/c", false}}},
    };
    auto bus = std::make_shared<Brask::Tezra::GameStates::EventManager>();
    std::vector<GenericDiagnosticsEventArgs> sent;
    bus->RegisterHandler<GenericDiagnosticsEventArgs>(
        [&sent](const GenericDiagnosticsEventArgs& diagnostic) { sent.push_back(diagnostic); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/save");
        auto device = std::make_shared<DefaultFileSystemImpl>(root);
        Runtime::Guid written;
        {
            // Two installations wrote the folder: save/c is the other one's.
            auto mine = std::make_shared<MemoryStore>();
            auto other = std::make_shared<MemoryStore>();
            HashedFileSystem<DefaultFileSystemImpl> files(device, mine, bus);
            HashedFileSystem<DefaultFileSystemImpl> otherFiles(device, other, bus);
            for (const auto& [path, kept] : row.kept) {
                (path == "save/c" ? otherFiles : files).WriteAllBytes(path, B(path));
            }
            written = HashedFileSystemState::Deserialize(mine->strings.at("fidx")).UniqueTrace;
        }
        auto store = std::make_shared<MemoryStore>();
        store->damaged = row.damaged;
        HashedFileSystem<DefaultFileSystemImpl> files(device, store, bus);
        const HashedFileSystemState state = HashedFileSystemState::Deserialize(store->strings.at("fidx"));
        EXPECT_EQ(state.UniqueTrace == written, row.damaged);
        for (const auto& [path, kept] : row.kept) {
            SCOPED_TRACE(path);
            EXPECT_EQ(state.HashedFiles.contains(path), kept);
            sent.clear();
            if (kept) {
                EXPECT_EQ(files.ReadAllBytes(path), B(path));
                EXPECT_TRUE(sent.empty());
                continue;
            }
            EXPECT_THROW(files.ReadAllBytes(path), Runtime::IOException);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].Arg0, "UnknownFileHadFileHeader");
        }
        EXPECT_TRUE(files.CheckFileSystemIntegrity().IsSuccessful);
    }
    std::filesystem::remove_all(root);
}

// While the index waits for the end of the frame, one listed file replaced fails its checksum
// (what the start-up check lets pass alone); before a second listed file is replaced, the index
// that the first needs is written.
TEST_F(HashedFiles, ASecondListedFileReplacedFirstWritesTheWaitingIndex) {
    files->WriteAllBytes("save/a", B("a1"));
    files->WriteAllBytes("save/b", B("b1"));
    files->WriteAllBytes("save/a", B("a2"));
    files->WriteAllBytes("save/a", B("a3"));
    EXPECT_TRUE(HashedFileSystemState::Deserialize(store->written.at("fidx")).HashedFiles.empty())
        << "new files and the same file again wait";
    files->WriteAllBytes("save/b", B("b2"));
    ASSERT_TRUE(store->written.contains("fidx"));
    const HashedFileSystemState written = HashedFileSystemState::Deserialize(store->written.at("fidx"));
    EXPECT_EQ(written.HashedFiles.at("save/a").Hash, HashedFileSystemCore::Sha1Hash(B("a3")));
    EXPECT_EQ(written.HashedFiles.at("save/b").Hash, HashedFileSystemCore::Sha1Hash(B("b1")));
    EXPECT_EQ(files->ReadAllBytes("save/b"), B("b2"));
}

}  // namespace
