#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/SaveHealth.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/crypto/Hash.h"
#include "runtime/text/Format.h"
#include "runtime/text/Utf.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using Commons::Logging::Testing::FakeDebugLogger;
using Testing::MemoryObjectStore;
using Testing::TemporaryFolder;

// A file system whose reads of one path (and of its last good copy) fail, as a failed integrity
// test does.
class RefusingFileSystem final : public FileSystem<MemoryFileSystemImpl> {
public:
    using FileSystem::FileSystem;
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override {
        if (!refused.empty() && (relativePath == refused || relativePath == refused + ".last-good"))
            throw Runtime::IOException("[HashedFileSystem]: Checksum failed for " + relativePath + ".");
        return FileSystem::ReadAllBytes(relativePath);
    }
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override {
        if (relativePath == refusedWrite) throw Runtime::IOException("No space left on device");
        FileSystem::WriteAllBytes(relativePath, data);
    }
    std::string refused;
    std::string refusedWrite;
};

// A sealed last good copy: the mark, the SHA-256 of the stored bytes, then the bytes.
::testing::AssertionResult IsSealedCopyOf(const std::vector<uint8_t>& copy, const std::vector<uint8_t>& bytes) {
    const std::vector<uint8_t> mark{0x89, 'T', 'Z', 'C', 'P', 0x0D, 0x0A, 0x1A};
    const auto digest = Runtime::Crypto::Sha256(std::span<const uint8_t>(bytes));
    std::vector<uint8_t> expected = mark;
    expected.insert(expected.end(), digest.begin(), digest.end());
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    if (copy == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the copy is not the sealed bytes";
}

class LocalStoreTest : public ::testing::Test {
protected:
    // `rawCopies`: the copies go to the raw files, below `files`, as the client has them.
    std::shared_ptr<LocalClientStorageProvider> MakeStore(bool rawCopies = true) {
        return std::make_shared<LocalClientStorageProvider>(files, preferences, logger, rawCopies ? impl : nullptr);
    }

    std::optional<StorageErrorCode> SaveError(LocalClientStorageProvider& store, const std::string& key,
                                              const std::string& value, bool encrypt = true) {
        std::optional<StorageErrorCode> error;
        bool succeeded = false;
        store.Save(
            key, value, [&](const std::string&) { succeeded = true; },
            [&](const std::string&, StorageErrorCode code, const std::string& local, const std::string& remote) {
                error = code;
                EXPECT_EQ(local, value);
                EXPECT_EQ(remote, value);
            },
            encrypt);
        EXPECT_NE(succeeded, error.has_value());
        return error;
    }

    // The value, or the error code.
    std::variant<std::string, StorageErrorCode> Load(LocalClientStorageProvider& store, const std::string& key,
                                                     bool encrypted = true) {
        std::variant<std::string, StorageErrorCode> result = StorageErrorCode::MalformedRequestError;
        int calls = 0;
        store.Load(
            key,
            [&](const std::string&, const std::string& value) {
                result = value;
                ++calls;
            },
            [&](const std::string&, StorageErrorCode code) {
                result = code;
                ++calls;
            },
            encrypted);
        EXPECT_EQ(calls, 1);
        return result;
    }

    std::shared_ptr<MemoryFileSystemImpl> impl = std::make_shared<MemoryFileSystemImpl>();
    std::shared_ptr<RefusingFileSystem> files = std::make_shared<RefusingFileSystem>(impl);
    std::shared_ptr<MemoryObjectStore> preferences = std::make_shared<MemoryObjectStore>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
};

TEST_F(LocalStoreTest, AKeysNameIsTheSha256OfMaskAndUtf16Units) {
    const std::string key = "CombinedPlayerData\xC3\xA9";  // ends in U+00E9
    std::vector<uint8_t> input = LocalClientStorageProvider::SaveMaskTable();
    for (char16_t unit : Runtime::Utf8ToUtf16(key)) {
        input.push_back(static_cast<uint8_t>(unit));
        input.push_back(static_cast<uint8_t>(unit >> 8));
    }
    const auto digest = Runtime::Crypto::Sha256(std::span<const uint8_t>(input));
    std::string expected;
    for (uint8_t byte : digest) expected += Runtime::Format("{0:X2}", byte);

    EXPECT_EQ(LocalClientStorageProvider::NameOfKey(key), expected);
    EXPECT_EQ(LocalClientStorageProvider::PathOfKey(key), "save/" + expected);
    EXPECT_NE(LocalClientStorageProvider::NameOfKey("combinedplayerdata"),
              LocalClientStorageProvider::NameOfKey("CombinedPlayerData"));
    EXPECT_EQ(LocalClientStorageProvider::NameOfKey(""), "");

    auto store = MakeStore();
    ASSERT_FALSE(SaveError(*store, key, "v"));
    EXPECT_TRUE(impl->Exists("save/" + expected));
}

TEST_F(LocalStoreTest, TheIndexIsFiftySixMaskedBytesAfterAPlainSignature) {
    MakeStore();
    std::vector<uint8_t> index = impl->ReadAllBytes("save/index");
    ASSERT_EQ(index.size(), 56u);
    EXPECT_EQ(std::vector<uint8_t>(index.begin(), index.begin() + 4), (std::vector<uint8_t>{0x7D, 0x4E, 0x01, 0x00}));
    const auto& mask = LocalClientStorageProvider::SaveMaskTable();
    // The two lengths, 16 and 32, masked by the first four bytes of the table.
    EXPECT_EQ(index[4] ^ mask[0], 16);
    EXPECT_EQ(index[5] ^ mask[1], 0);
    EXPECT_EQ(index[6] ^ mask[2], 32);
    EXPECT_EQ(index[7] ^ mask[3], 0);
    // The body is the plain layout XOR the mask: unmasking gives back vector
    // and key, which a second store over the same files uses.
    auto first = MakeStore();
    ASSERT_FALSE(SaveError(*first, "k", "secret text"));
    auto second = MakeStore();
    EXPECT_EQ(Load(*second, "k"), (std::variant<std::string, StorageErrorCode>("secret text")));
    EXPECT_EQ(impl->ReadAllBytes("save/index"), index) << "a valid index is kept";
}

TEST_F(LocalStoreTest, ValuesRoundTripPlainAndEnciphered) {
    auto store = MakeStore();
    const std::string text = "{\"PD_Wallet\":\"g\xC3\xA9ms \xF0\x9F\x90\xA6\"}";
    ASSERT_FALSE(SaveError(*store, "plain", text, false));
    ASSERT_FALSE(SaveError(*store, "secret", text, true));
    const auto plainBody = impl->ReadAllBytes(LocalClientStorageProvider::PathOfKey("plain"));
    EXPECT_EQ(std::string(plainBody.begin(), plainBody.end()), text);
    const auto secretBody = impl->ReadAllBytes(LocalClientStorageProvider::PathOfKey("secret"));
    EXPECT_EQ(secretBody.size() % 16, 0u);
    EXPECT_EQ(secretBody.size(), (Runtime::Utf16Length(text) * 2 / 16 + 1) * 16);
    EXPECT_EQ(Load(*store, "plain", false), (std::variant<std::string, StorageErrorCode>(text)));
    EXPECT_EQ(Load(*store, "secret", true), (std::variant<std::string, StorageErrorCode>(text)));
    EXPECT_EQ(Load(*store, "missing"), (std::variant<std::string, StorageErrorCode>(StorageErrorCode::NoSuchKeyError)));
}

TEST_F(LocalStoreTest, AnEncipheredEmptyValueIsAnEmptyFile) {
    auto store = MakeStore();
    ASSERT_FALSE(SaveError(*store, "k", ""));
    EXPECT_TRUE(impl->ReadAllBytes(LocalClientStorageProvider::PathOfKey("k")).empty());
    EXPECT_EQ(Load(*store, "k"), (std::variant<std::string, StorageErrorCode>(std::string())));
}

TEST_F(LocalStoreTest, TheEmptyKeyCannotBeSavedAndFindsOnlyALegacyValue) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto store = MakeStore();
    EXPECT_EQ(SaveError(*store, "", "v"), StorageErrorCode::Unknown);
    EXPECT_EQ(Load(*store, ""), (std::variant<std::string, StorageErrorCode>(StorageErrorCode::NoSuchKeyError)));
    preferences->SetString("", "legacy");
    EXPECT_EQ(Load(*store, ""), (std::variant<std::string, StorageErrorCode>("legacy")));
}

TEST_F(LocalStoreTest, ALegacyValueIsReadAsStoredAndGoesAtTheNextSave) {
    auto store = MakeStore();
    preferences->SetString("Settings", "legacy text");
    preferences->SetString(LocalClientStorageProvider::NameOfKey("Settings"), "older legacy text");
    EXPECT_EQ(Load(*store, "Settings", true), (std::variant<std::string, StorageErrorCode>("legacy text")));
    std::string value;
    EXPECT_TRUE(store->LoadSync("Settings", value, true));
    EXPECT_EQ(value, "legacy text");
    ASSERT_FALSE(SaveError(*store, "Settings", "new"));
    EXPECT_FALSE(preferences->HasKey("Settings"));
    EXPECT_FALSE(preferences->HasKey(LocalClientStorageProvider::NameOfKey("Settings")));
    store->DeleteSync("Settings");
    EXPECT_FALSE(store->LoadSync("Settings", value, true));
}

TEST_F(LocalStoreTest, ADeletedIndexMakesEncipheredValuesUnreadableNotAbsent) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto first = MakeStore();
    ASSERT_FALSE(SaveError(*first, "k", std::string(300, 'x')));
    impl->DeleteFile("save/index");
    impl->DeleteFile("save/index.last-good");
    auto second = MakeStore();
    EXPECT_EQ(Load(*second, "k"), (std::variant<std::string, StorageErrorCode>(StorageErrorCode::Unknown)));
    std::string value = "untouched";
    EXPECT_FALSE(second->LoadSync("k", value, true));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(logger->HasError("cannot be read"));
}

TEST_F(LocalStoreTest, AnInvalidIndexIsKeptAsideBeforeANewOneIsWritten) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    MakeStore();
    std::vector<uint8_t> damaged = impl->ReadAllBytes("save/index");
    damaged[1] ^= 0xFF;
    impl->WriteAllBytes("save/index", damaged);
    impl->WriteAllBytes("save/index.last-good", damaged);
    MakeStore();
    EXPECT_EQ(impl->ReadAllBytes("save/index.unreadable-1"), damaged);
    EXPECT_NE(impl->ReadAllBytes("save/index"), damaged);
    EXPECT_TRUE(logger->HasError("The index is not valid"));
}

TEST_F(LocalStoreTest, AFileTheFileSystemRefusesToReadIsUnreadable) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto store = MakeStore();
    ASSERT_FALSE(SaveError(*store, "k", "value"));
    files->refused = LocalClientStorageProvider::PathOfKey("k");
    // Refused, but holding its sealed copy's bytes (the layer's record cut short): the copy is
    // read, with a plain line.
    EXPECT_EQ(Load(*store, "k"), (std::variant<std::string, StorageErrorCode>("value")));
    const auto lines = logger->Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("not recorded by the file layer") != std::string::npos;
    }));
    EXPECT_FALSE(impl->Exists(files->refused + ".unreadable-1"));
    // With the copy damaged too, nothing reads.
    impl->WriteAllBytes(files->refused + ".last-good", std::vector<uint8_t>(60, 0x89));
    EXPECT_EQ(Load(*store, "k"), (std::variant<std::string, StorageErrorCode>(StorageErrorCode::Unknown)));
    EXPECT_TRUE(logger->HasError("Checksum failed"));
    // Kept aside from the raw files, byte for byte.
    store->KeepStoredValueAside("k");
    EXPECT_EQ(impl->ReadAllBytes(files->refused + ".unreadable-1"), impl->ReadAllBytes(files->refused));
    store->KeepStoredValueAside("k");
    EXPECT_TRUE(impl->Exists(files->refused + ".unreadable-2"));
}

// Each damage a disk does to a value or to the index, and a file left behind by a write cut short
// after its copy: the last good copy, written first, gives everything back. A file that does not
// read is kept aside with an error; a readable one (missing, or a valid index other than its
// copy) is replaced. Whether changed enciphered bytes still decipher depends on the key, so a
// value's damage is checked only for what it gives back.
TEST_F(LocalStoreTest, ADamagedValueOrIndexFallsBackToItsLastGoodCopy) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Damage {
        const char* name;
        std::function<std::optional<std::vector<uint8_t>>(std::vector<uint8_t>)> apply;  // nothing: removed
        bool unreadableIndex;
    };
    const std::vector<Damage> damages{
        {"emptied", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, true},
        {"cut to half",
         [](std::vector<uint8_t> bytes) {
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         true},
        {"random bytes", [](std::vector<uint8_t> bytes) { return std::vector<uint8_t>(bytes.size(), 0x5A); }, true},
        {"one byte of the key changed",
         [](std::vector<uint8_t> bytes) {
             bytes[bytes.size() / 2] ^= 0x01;
             return bytes;
         },
         false},
        {"missing", [](std::vector<uint8_t>) { return std::optional<std::vector<uint8_t>>(); }, false},
    };
    const std::string value = std::string(300, 'x') + " the player's progress";
    for (const std::string& path : {LocalClientStorageProvider::PathOfKey("k"), std::string("save/index")}) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(path + ", " + damage.name);
            impl = std::make_shared<MemoryFileSystemImpl>();
            files = std::make_shared<RefusingFileSystem>(impl);
            logger = std::make_shared<FakeDebugLogger>();
            ASSERT_FALSE(SaveError(*MakeStore(), "k", value));
            const std::vector<uint8_t> good = impl->ReadAllBytes(path);
            EXPECT_TRUE(IsSealedCopyOf(impl->ReadAllBytes(path + ".last-good"), good));
            const std::optional<std::vector<uint8_t>> damaged = damage.apply(good);
            if (damaged) {
                impl->WriteAllBytes(path, *damaged);
            } else {
                impl->DeleteFile(path);
            }

            auto restarted = MakeStore();
            EXPECT_EQ(Load(*restarted, "k"), (std::variant<std::string, StorageErrorCode>(value)));
            EXPECT_EQ(impl->ReadAllBytes(path), good) << "written again from the copy";
            const bool keptAside = impl->Exists(path + ".unreadable-1");
            if (keptAside) {
                EXPECT_EQ(impl->ReadAllBytes(path + ".unreadable-1"), *damaged);
                EXPECT_TRUE(logger->HasError("its last good copy is used"));
            }
            if (path == "save/index") {
                EXPECT_EQ(keptAside, damage.unreadableIndex);
            }
            if (!damaged) {
                EXPECT_FALSE(keptAside);
            }
        }
    }
}

TEST_F(LocalStoreTest, ASaveWritesItsCopyFirstAndAFailedCopyLeavesTheValueAsItWas) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto store = MakeStore(false);
    ASSERT_FALSE(SaveError(*store, "k", "first"));
    const std::string path = LocalClientStorageProvider::PathOfKey("k");
    // The copy cannot be written: the value is not written either, so the copy is never older.
    files->refusedWrite = path + ".last-good";
    EXPECT_EQ(SaveError(*store, "k", "second"), StorageErrorCode::Unknown);
    EXPECT_TRUE(logger->HasError("No space left on device"));
    files->refusedWrite.clear();
    std::string loaded;
    EXPECT_TRUE(store->LoadSync("k", loaded, true));
    EXPECT_EQ(loaded, "first");

    // The copy written, the save cut short before the value: the copy, the newer, is read.
    ASSERT_FALSE(SaveError(*store, "k", "third"));
    const std::vector<uint8_t> third = impl->ReadAllBytes(path);
    ASSERT_FALSE(SaveError(*store, "k", "fourth"));
    impl->WriteAllBytes(path, third);
    EXPECT_TRUE(store->LoadSync("k", loaded, true));
    EXPECT_EQ(loaded, "fourth");

    store->DeleteSync("k");
    EXPECT_FALSE(impl->Exists(path + ".last-good"));
    EXPECT_FALSE(store->LoadSync("k", loaded, true));
}

TEST_F(LocalStoreTest, AnIndexWithoutACopyGetsOne) {
    MakeStore();
    const std::vector<uint8_t> index = impl->ReadAllBytes("save/index");
    impl->DeleteFile("save/index.last-good");
    MakeStore();
    EXPECT_EQ(impl->ReadAllBytes("save/index"), index);
    EXPECT_TRUE(IsSealedCopyOf(impl->ReadAllBytes("save/index.last-good"), index));
}

// A last good copy that fails its check never takes the place of a file that reads, whatever the
// damage: the file is read, the copy kept aside with an error and sealed again from the file.
TEST_F(LocalStoreTest, ADamagedCopyNeverReplacesAFileThatReads) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> damages{
        {"emptied", [](std::vector<uint8_t>& bytes) { bytes.clear(); }},
        {"cut to half", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() / 2); }},
        {"one byte changed", [](std::vector<uint8_t>& bytes) { bytes[bytes.size() / 2] ^= 0x01; }},
        {"random bytes", [](std::vector<uint8_t>& bytes) { std::fill(bytes.begin(), bytes.end(), 0x5A); }},
    };
    const std::string value = std::string(300, 'x') + " the player's progress";
    for (const std::string& path : {LocalClientStorageProvider::PathOfKey("k"), std::string("save/index")}) {
        for (const auto& [name, damage] : damages) {
            SCOPED_TRACE(path + ", " + name);
            impl = std::make_shared<MemoryFileSystemImpl>();
            files = std::make_shared<RefusingFileSystem>(impl);
            logger = std::make_shared<FakeDebugLogger>();
            ASSERT_FALSE(SaveError(*MakeStore(), "k", value));
            const std::vector<uint8_t> good = impl->ReadAllBytes(path);
            std::vector<uint8_t> copy = impl->ReadAllBytes(path + ".last-good");
            damage(copy);
            impl->WriteAllBytes(path + ".last-good", copy);

            auto restarted = MakeStore();
            EXPECT_EQ(Load(*restarted, "k"), (std::variant<std::string, StorageErrorCode>(value)));
            EXPECT_EQ(impl->ReadAllBytes(path), good) << "the file is untouched";
            EXPECT_EQ(impl->ReadAllBytes(path + ".last-good.unreadable-1"), copy);
            EXPECT_TRUE(IsSealedCopyOf(impl->ReadAllBytes(path + ".last-good"), good));
            EXPECT_TRUE(logger->HasError("is damaged; the file itself is used"));
        }
    }
}

// Folders from before the copies were sealed hold the stored bytes as they are, with no check of
// their own. Such a copy is used only where its file cannot be read or is missing; a file that
// reads wins over one that differs (kept aside), and every such copy is sealed once read.
TEST_F(LocalStoreTest, CopiesWrittenBeforeTheyWereSealedStillRead) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    struct Case {
        const char* name;
        // The file and the older copy beside it, from the file as saved; nothing: removed.
        std::function<void(std::vector<uint8_t>& file, std::optional<std::vector<uint8_t>>& copy)> apply;
        bool copyKeptAside;
        bool valueOnly;
    };
    const std::vector<Case> cases{
        {"the same bytes", [](std::vector<uint8_t>&, std::optional<std::vector<uint8_t>>&) {}, false, false},
        {"a byte of the copy changed",
         [](std::vector<uint8_t>&, std::optional<std::vector<uint8_t>>& copy) { (*copy)[40] ^= 0x01; }, true, false},
        {"the first byte of the copy changed",
         [](std::vector<uint8_t>&, std::optional<std::vector<uint8_t>>& copy) { (*copy)[0] ^= 0x01; }, true, false},
        {"the copy emptied", [](std::vector<uint8_t>&, std::optional<std::vector<uint8_t>>& copy) { copy->clear(); },
         true, false},
        {"the copy holds another value",
         [](std::vector<uint8_t>&, std::optional<std::vector<uint8_t>>& copy) { copy.reset(); }, true, true},
    };
    const std::string value = std::string(300, 'x') + " the player's progress";
    for (const std::string& path : {LocalClientStorageProvider::PathOfKey("k"), std::string("save/index")}) {
        for (const Case& row : cases) {
            if (row.valueOnly && path == "save/index") continue;
            SCOPED_TRACE(path + ", " + row.name);
            impl = std::make_shared<MemoryFileSystemImpl>();
            files = std::make_shared<RefusingFileSystem>(impl);
            logger = std::make_shared<FakeDebugLogger>();
            auto first = MakeStore();
            ASSERT_FALSE(SaveError(*first, "k", "another value"));
            const std::vector<uint8_t> other = impl->ReadAllBytes(path);
            ASSERT_FALSE(SaveError(*first, "k", value));
            std::vector<uint8_t> good = impl->ReadAllBytes(path);
            std::optional<std::vector<uint8_t>> copy = good;
            row.apply(good, copy);
            if (!copy) copy = other;
            impl->WriteAllBytes(path + ".last-good", *copy);

            EXPECT_EQ(Load(*MakeStore(), "k"), (std::variant<std::string, StorageErrorCode>(value)));
            EXPECT_EQ(impl->ReadAllBytes(path), good) << "the file that reads is kept";
            EXPECT_TRUE(IsSealedCopyOf(impl->ReadAllBytes(path + ".last-good"), good));
            EXPECT_EQ(impl->Exists(path + ".last-good.unreadable-1"), row.copyKeptAside);
            if (row.copyKeptAside) {
                EXPECT_EQ(impl->ReadAllBytes(path + ".last-good.unreadable-1"), *copy);
                EXPECT_TRUE(logger->HasError("is damaged; the file itself is used"));
            }
            EXPECT_EQ(Load(*MakeStore(), "k"), (std::variant<std::string, StorageErrorCode>(value))) << "and again";

            // The file cannot be read: the older copy, when it matches what was saved, gives it back.
            if (row.copyKeptAside) continue;
            impl->WriteAllBytes(path + ".last-good", good);
            impl->WriteAllBytes(path, std::vector<uint8_t>(good.size(), 0x5A));
            EXPECT_EQ(Load(*MakeStore(), "k"), (std::variant<std::string, StorageErrorCode>(value)));
            EXPECT_EQ(impl->ReadAllBytes(path), good) << "written again from the copy";
            impl->DeleteFile(path);
            EXPECT_EQ(Load(*MakeStore(), "k"), (std::variant<std::string, StorageErrorCode>(value)));
            EXPECT_EQ(impl->ReadAllBytes(path), good) << "a missing file is written again from the copy";
        }
    }
}

// A new installation whose index cannot be written goes on with its key in memory, says so to
// the save health, and saves nothing enciphered under it until the index is written.
TEST_F(LocalStoreTest, ANewIndexThatCannotBeWrittenFailsTheSavesUntilItIs) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Engine::SaveHealth::Reset();
    files->refusedWrite = "save/index";
    auto store = MakeStore();
    EXPECT_TRUE(logger->HasError("Saving the index failed"));
    EXPECT_EQ(SaveError(*store, "k", "value"), StorageErrorCode::Unknown);
    EXPECT_FALSE(impl->Exists(LocalClientStorageProvider::PathOfKey("k")));
    const auto unsaved = Engine::SaveHealth::Unsaved();
    ASSERT_EQ(unsaved.size(), 2u);
    EXPECT_EQ(unsaved[0].first, "save/index");

    files->refusedWrite.clear();
    ASSERT_FALSE(SaveError(*store, "k", "value"));
    EXPECT_TRUE(Engine::SaveHealth::Unsaved().empty());
    EXPECT_EQ(Load(*MakeStore(), "k"), (std::variant<std::string, StorageErrorCode>("value")));
    Engine::SaveHealth::Reset();
}

TEST_F(LocalStoreTest, AValueThatDoesNotDecipherIsUnreadable) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto store = MakeStore();
    const std::string path = LocalClientStorageProvider::PathOfKey("k");
    for (const std::vector<uint8_t>& body : {std::vector<uint8_t>{1, 2, 3}, std::vector<uint8_t>(32, 0xAB)}) {
        impl->WriteAllBytes(path, body);
        EXPECT_EQ(Load(*store, "k"), (std::variant<std::string, StorageErrorCode>(StorageErrorCode::Unknown)));
    }
}

TEST(LocalClientStorageProvider, KeepsASaveFileAsideAndMakesTheFolderInItsPlace) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto impl = std::make_shared<MemoryFileSystemImpl>();
    impl->WriteAllBytes("save", {1, 2});
    auto files = std::make_shared<FileSystem<MemoryFileSystemImpl>>(impl);
    auto logger = std::make_shared<FakeDebugLogger>();
    LocalClientStorageProvider store(files, nullptr, logger);
    EXPECT_TRUE(impl->IsDir("save"));
    EXPECT_EQ(impl->ReadAllBytes("save.unreadable-1"), (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(logger->HasError("The save folder is a file"));
    ASSERT_TRUE(store.SaveSync("k", "value", true));
    std::string value;
    EXPECT_TRUE(store.LoadSync("k", value, true));
    EXPECT_EQ(value, "value");
}

TEST(LocalClientStorageProvider, AFailedDeviceWriteIsUnknownAndKeepsTheOldFile) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    TemporaryFolder folder;
    auto impl = std::make_shared<DefaultFileSystemImpl>(folder.Path());
    auto logger = std::make_shared<FakeDebugLogger>();
    LocalClientStorageProvider store(std::make_shared<FileSystem<DefaultFileSystemImpl>>(impl), nullptr, logger, impl);
    ASSERT_TRUE(store.SaveSync("k", "old", true));
    Runtime::File::SetBeforeReplaceHook([](const std::string&) { throw Runtime::IOException("disk full"); });
    std::optional<StorageErrorCode> error;
    store.Save(
        "k", "new", nullptr,
        [&](const std::string&, StorageErrorCode code, const std::string&, const std::string&) { error = code; }, true);
    Runtime::File::SetBeforeReplaceHook(nullptr);
    EXPECT_EQ(error, StorageErrorCode::Unknown);
    EXPECT_TRUE(logger->HasError("disk full"));
    std::string value;
    ASSERT_TRUE(store.LoadSync("k", value, true));
    EXPECT_EQ(value, "old");
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
