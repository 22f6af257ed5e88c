/*
 * Checks the stores, the disk and memory file systems, and the binary formats used for hashed
 * files. Stores are mostly driven through two helpers that turn callbacks into plain values, which
 * works because these stores answer before the call returns. The disk file system runs in a
 * temporary folder removed at the end of the test. The formats are checked by exact bytes, by
 * reading back what was written, and by damaging single fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/StorageProvider.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/text/Base64.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using Testing::TemporaryFolder;

struct SaveOutcome {
    bool succeeded = false;
    std::optional<StorageErrorCode> error;
    std::string localValue;
    std::string remoteValue;
};

// The callbacks write into a local by reference, so this suits stores that answer inside Save; a
// later answer would write to an object that is gone. If neither callback runs, succeeded stays
// false and error stays empty.
SaveOutcome SaveTo(StorageProvider& store, const std::string& key, const std::string& value) {
    SaveOutcome outcome;
    store.Save(
        key, value, [&](const std::string&) { outcome.succeeded = true; },
        [&](const std::string&, StorageErrorCode code, const std::string& local, const std::string& remote) {
            outcome.error = code;
            outcome.localValue = local;
            outcome.remoteValue = remote;
        },
        true);
    return outcome;
}

// Folds any load error into an empty optional, so callers learn that nothing was loaded but not
// why. An empty stored text still counts as a value.
std::optional<std::string> LoadFrom(StorageProvider& store, const std::string& key) {
    std::optional<std::string> value;
    store.Load(
        key, [&](const std::string&, const std::string& text) { value = text; },
        [](const std::string&, StorageErrorCode) {}, true);
    return value;
}

TEST(StorageWithNoConnectivity, EveryOperationIsOfflineWithTheFixedTexts) {
    StorageWithNoConnectivity store;
    const SaveOutcome saved = SaveTo(store, "CombinedPlayerData", "my value");
    EXPECT_FALSE(saved.succeeded);
    EXPECT_EQ(saved.error, StorageErrorCode::NetworkingError);
    EXPECT_EQ(saved.localValue, "localValue");
    EXPECT_EQ(saved.remoteValue, "remoteValue");

    std::optional<StorageErrorCode> loadError, usersError;
    // The success callbacks are null here and below, so the test relies on the store going
    // straight to the error callback.
    store.Load(
        "k", nullptr, [&](const std::string&, StorageErrorCode code) { loadError = code; }, false);
    store.LoadFromUsers({"a"}, "k", nullptr, [&](const std::string&, StorageErrorCode code) { usersError = code; });
    EXPECT_EQ(loadError, StorageErrorCode::NetworkingError);
    EXPECT_EQ(usersError, StorageErrorCode::NetworkingError);
}

// The refused save reports "two" as the local value and a fixed text as the remote one, not the
// stored "one". The load then returns "one", which shows that nothing was overwritten, and it also
// lets the same save through.
TEST(MemoryStorageProvider, ConflictsOnASecondSaveUntilALoadComesBetween) {
    MemoryStorageProvider store;
    store.ReportConflictOnChangedData = true;
    EXPECT_TRUE(SaveTo(store, "k", "one").succeeded);
    const SaveOutcome second = SaveTo(store, "k", "two");
    EXPECT_EQ(second.error, StorageErrorCode::ConflictError);
    EXPECT_EQ(second.localValue, "two");
    EXPECT_EQ(second.remoteValue, "DummyRemoteValue");
    EXPECT_EQ(LoadFrom(store, "k"), "one");
    EXPECT_TRUE(SaveTo(store, "k", "two").succeeded);
    EXPECT_EQ(LoadFrom(store, "k"), "two");
}

// The handler gets the error by reference; setting it fails the save with that code before
// anything is stored, so a later load finds nothing.
TEST(MemoryStorageProvider, ABeforeSaveHandlerFailsTheSaveWithItsCode) {
    MemoryStorageProvider store;
    store.JustBeforeSave = [](std::optional<StorageErrorCode>& error) {
        error = StorageErrorCode::ServiceNotAvailableError;
    };
    EXPECT_EQ(SaveTo(store, "k", "v").error, StorageErrorCode::ServiceNotAvailableError);
    EXPECT_FALSE(store.HasBeenWrittenTo);
    EXPECT_FALSE(LoadFrom(store, "k"));
}

// After each switch the value saved just before can no longer be loaded, while a save made after
// the switch reads back normally.
TEST(MemoryStorageProvider, AccountSwitchesHideOrKeepEarlierValues) {
    MemoryStorageProvider store;
    SaveTo(store, "k", "device");
    store.PretendThatWeReportNewDeviceID();
    EXPECT_FALSE(LoadFrom(store, "k"));
    SaveTo(store, "k", "unconnected");
    store.PretendThatWeReportNewDeviceID();
    EXPECT_FALSE(LoadFrom(store, "k")) << "entries under the prefix are removed";
    SaveTo(store, "k", "unconnected again");
    store.SwitchInternalMockUserAfterFacebookConnect();
    EXPECT_FALSE(LoadFrom(store, "k"));
    SaveTo(store, "k", "facebook");
    EXPECT_EQ(LoadFrom(store, "k"), "facebook");
    EXPECT_THROW(store.LoadFromUsers({}, "k", nullptr, nullptr), Runtime::NotImplementedException);
}

TEST(DefaultFileSystemImpl, AnswersForFilesAndFoldersUnderItsRoot) {
    TemporaryFolder folder;
    DefaultFileSystemImpl files(folder.Path());
    files.CreateDir("save/nested");
    files.WriteAllBytes("save/a.bin", {1, 2, 3});
    files.WriteAllBytes("save/b.bin", {});

    EXPECT_TRUE(files.Exists("save"));
    EXPECT_TRUE(files.IsDir("save"));
    EXPECT_TRUE(files.Exists("save/a.bin"));
    EXPECT_FALSE(files.IsDir("save/a.bin"));
    EXPECT_EQ(files.ReadAllBytes("save/a.bin"), (std::vector<uint8_t>{1, 2, 3}));
    // Names come back without the folder prefix, and the nested folder created above is not
    // listed.
    EXPECT_EQ(files.GetAllFilesInDir("save"), (std::vector<std::string>{"a.bin", "b.bin"}));
    EXPECT_NO_THROW(files.DeleteFile("save/missing.bin"));
    files.DeleteFile("save/a.bin");
    EXPECT_FALSE(files.Exists("save/a.bin"));
    EXPECT_THROW(files.ReadAllBytes("save/a.bin"), Runtime::FileNotFoundException);

    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() + "/save").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must give access to the
    // owner alone. Default creation under a common umask of 022 would leave 0755 here and 0644 for
    // the file.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder.Path() + "/save/b.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DefaultFileSystemImpl, RefusesPathsThatLeaveTheRoot) {
    TemporaryFolder folder;
    // The root sits one level inside the temporary folder, so a write escaping through "../x"
    // would land beside it, where the check after the loop looks.
    DefaultFileSystemImpl files(folder.Path() + "/root");
    files.CreateDir("");
    // A ".." part is refused wherever it leads: "a/.." would end at the root itself and still
    // throws. Backslashes count as separators too.
    for (const std::string path : {"/etc/passwd", "\\x", "..", "../x", "save/../../x", "save\\..\\x", "a/.."}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(files.WriteAllBytes(path, {1}), Runtime::ArgumentException);
        EXPECT_THROW(files.ReadAllBytes(path), Runtime::ArgumentException);
        EXPECT_THROW(files.Exists(path), Runtime::ArgumentException);
        EXPECT_THROW(files.DeleteFile(path), Runtime::ArgumentException);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/x"));
    // Names that only look like a parent stay allowed.
    EXPECT_NO_THROW(files.WriteAllBytes("..x", {1}));
    EXPECT_NO_THROW(files.WriteAllBytes("x..", {1}));
}

// Stricter than the disk version in one respect: deleting a missing file throws here, while
// DefaultFileSystemImpl accepts it. Folders cannot be listed, so code that needs GetAllFilesInDir
// cannot run over this one.
TEST(MemoryFileSystemImpl, KeepsFilesAndFoldersAndRefusesWhatItCannotDo) {
    MemoryFileSystemImpl files;
    files.CreateDir("save");
    EXPECT_THROW(files.CreateDir("save"), Runtime::IOException);
    files.WriteAllBytes("save/a", {7});
    EXPECT_TRUE(files.Exists("save"));
    EXPECT_TRUE(files.IsDir("save"));
    EXPECT_FALSE(files.IsDir("save/a"));
    EXPECT_EQ(files.ReadAllBytes("save/a"), std::vector<uint8_t>{7});
    EXPECT_THROW(files.ReadAllBytes("save/b"), Runtime::FileNotFoundException);
    EXPECT_THROW(files.GetAllFilesInDir("save"), Runtime::NotImplementedException);
    files.DeleteFile("save/a");
    EXPECT_THROW(files.DeleteFile("save/a"), Runtime::FileNotFoundException);
}

TEST(FileHeader, WritesTheIdentifierVersionAndTrace) {
    FileHeader header;
    header.UniqueTrace = Runtime::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    const auto bytes = FileHeader::Serialize(header);
    // A 16-byte identifier, the version 1 as a little-endian 32-bit number, then the trace. The
    // first three Guid groups are stored low byte first, so 00112233 becomes 33 22 11 00, while
    // the last eight bytes keep their order.
    const std::vector<uint8_t> expected{0x5d, 0x34, 0xea, 0x46, 0x46, 0x0e, 0x72, 0x4d, 0x9d, 0xa5, 0x30, 0xb8,
                                        0xf0, 0xbb, 0xad, 0x3b, 0x01, 0x00, 0x00, 0x00, 0x33, 0x22, 0x11, 0x00,
                                        0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(FileHeader::HasFileHeader(bytes));
    // Recognition needs just the identifier, so 16 bytes are enough and 15 are not; Deserialize
    // needs all 36.
    EXPECT_TRUE(FileHeader::HasFileHeader(std::span(bytes).first(16)));
    EXPECT_FALSE(FileHeader::HasFileHeader(std::span(bytes).first(15)));
    EXPECT_EQ(FileHeader::Deserialize(bytes).UniqueTrace, header.UniqueTrace);
    EXPECT_THROW(FileHeader::Deserialize(std::span(bytes).first(35)), Runtime::ArgumentException);
}

TEST(HashedFileSystemState, ReadsBackWhatItWrites) {
    HashedFileSystemState state;
    state.UniqueTrace = Runtime::Guid::NewGuid();
    state.Disabled = true;
    state.HashedFiles["save/index"].Hash = "a9993e364706816aba3e25717850c26c9cd0d89d";
    // 200 is 72 + 1 * 128, so the length is written as C8 01, the high bit of the first byte
    // marking that another follows.
    state.HashedFiles[std::string(200, 'p')].Hash = "";  // a length of two 7-bit groups
    const auto back = HashedFileSystemState::Deserialize(HashedFileSystemState::Serialize(state));
    EXPECT_EQ(back.Version, 1);
    EXPECT_EQ(back.UniqueTrace, state.UniqueTrace);
    EXPECT_TRUE(back.Disabled);
    ASSERT_EQ(back.HashedFiles.size(), 2u);
    EXPECT_EQ(back.HashedFiles.at("save/index").Hash, "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(back.HashedFiles.contains(std::string(200, 'p')));
}

TEST(HashedFileSystemState, RefusesTextsThatDoNotReadAsAnIndex) {
    HashedFileSystemState state;
    // One-letter texts fix the offsets the edits below rely on: version at 0 to 3, trace at 4 to
    // 19, flag at 20, count at 21 to 24, path length at 25, path at 26, then the hash length and
    // hash, 29 bytes in all.
    state.HashedFiles["a"].Hash = "b";
    const std::string good = HashedFileSystemState::Serialize(state);
    std::vector<uint8_t> bytes = Runtime::FromBase64(good);
    // Changes a fresh copy, so the defects do not add up from one text to the next.
    auto with = [&](auto change) {
        auto copy = bytes;
        change(copy);
        return Runtime::ToBase64(copy);
    };
    // The second text is valid Base64 but stops after 10 bytes, inside the trace.
    const std::vector<std::string> bad{
        "not base64!",
        Runtime::ToBase64(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10)),
        with([](auto& b) {
            b[21] = 0xFF;
            b[22] = 0xFF;
            b[23] = 0xFF;
            b[24] = 0xFF;
        }),                                   // negative count
        with([](auto& b) { b[25] = 0x7F; }),  // path past the end
        with([](auto& b) {
            // With the inserted bytes, six in a row have the high bit set, more than the five
            // 7-bit groups a 32-bit length can need.
            b[25] = 0xFF;
            b.insert(b.begin() + 26, 5, 0xFF);
        }),                                     // endless length
        with([](auto& b) { b.push_back(0); }),  // trailing byte
        with([](auto& b) { b[20] = 2; }),       // flag neither 0 nor 1
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(HashedFileSystemState::Deserialize(bad[i]), Runtime::FormatException);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
