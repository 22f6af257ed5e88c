/*
 * Drives reads, writes, existence checks and deletes through a composite that sends paths under
 * "secure/" to an encrypting file system and others to a plain adapter, both over one data folder.
 * The fixture also keeps the folder and the key store within reach, so tests can compare results
 * with the bytes on disk or alter files behind the composite's back. Path refusals, interrupted
 * writes, extension removal and the installer's wiring are covered as well. The replace hook and
 * the persistent data path outlive a single test, so whoever sets them must clear them.
 */
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/filesystem/CompositeFileSystem.h"
#include "commons/filesystem/EncryptedFileSystem.h"
#include "commons/filesystem/FilePathExtensionProcessor.h"
#include "commons/filesystem/FileSystemAdapter.h"
#include "commons/filesystem/FileSystemFrameworkInstaller.h"
#include "commons/filesystem/PersistentDataPathProvider.h"
#include "engine/Application.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/crypto/CryptographicException.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Frameworks::FileSystem {
namespace {

namespace fileSystemTestsFs = std::filesystem;
using FileSystemTestsBytes = std::vector<uint8_t>;

FileSystemTestsBytes BytesOf(const std::string& text) { return FileSystemTestsBytes(text.begin(), text.end()); }

// Points the adapter at the test's own folder, so the fixture does not depend on the
// application-wide data path.
class FixedPathProvider final : public PersistentDataPathProvider {
public:
    explicit FixedPathProvider(std::string path) : m_path(std::move(path)) {}
    std::string Get() override { return m_path; }

private:
    std::string m_path;
};

// A composite wired as the installer wires it, over a fresh data folder
// (inside a parent folder, to see that nothing lands beside it) and an
// in-memory key store.
class FileSystemTests : public ::testing::Test {
protected:
    FileSystemTests() {
        std::string pattern = (fileSystemTestsFs::temp_directory_path() / "tezra-fs-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        m_data = m_root + "/data";
        fileSystemTestsFs::create_directory(m_data);
        // One adapter serves both branches: encrypted and plain files land in the same folder
        // tree, and the same path checks apply to both.
        auto adapter = std::make_shared<FileSystemAdapter>(std::make_shared<FixedPathProvider>(m_data));
        m_keyStore = std::make_shared<Security::Cryptography::InMemoryAesKeyStore>();
        m_fileSystem =
            std::make_shared<CompositeFileSystem>(std::make_shared<EncryptedFileSystem>(adapter, m_keyStore), adapter);
    }
    ~FileSystemTests() override {
        // Cleared here too, because a test that ends early could leave a throwing hook that breaks
        // the writes of later tests. It does nothing when no hook was set.
        Runtime::File::SetBeforeReplaceHook({});
        std::error_code ignored;
        fileSystemTestsFs::remove_all(m_root, ignored);
    }

    // Reads past the composite, so the result is what is really stored: ciphertext for a secure
    // path.
    FileSystemTestsBytes OnDisk(const std::string& relativePath) const {
        return Runtime::File::ReadAllBytes(m_data + "/" + relativePath);
    }

    std::string m_root;
    std::string m_data;
    // Kept by the fixture because a different in-memory store would not have the key needed to
    // open the files.
    std::shared_ptr<Security::Cryptography::InMemoryAesKeyStore> m_keyStore;
    std::shared_ptr<IFileSystem> m_fileSystem;
};

TEST_F(FileSystemTests, OnlyTheTopLevelSecureFolderIsEncrypted) {
    const FileSystemTestsBytes content = BytesOf("{\"Quest\":7}");
    struct Case {
        std::string path;
        bool encrypted;
    };
    // The match is case-sensitive, applies only at the start of the path and needs a forward
    // slash. So "secure\\a.txt" is one plain file whose name contains a backslash.
    const Case cases[] = {
        // The bare name first: once the folder "secure" exists, no file can take its name.
        {"secure", false},          {"secure/a.txt", true},       {"secure/a/b/c.txt", true},
        {"Secure/a.txt", false},    {"data/secure/a.txt", false}, {"secure\\a.txt", false},
        {"season-pass.txt", false},
    };
    for (const Case& c : cases) {
        m_fileSystem->WriteAllBytes(c.path, content);
        EXPECT_TRUE(m_fileSystem->Exists(c.path)) << c.path;
        EXPECT_EQ(m_fileSystem->ReadAllBytes(c.path), content) << c.path;
        if (c.encrypted) {
            EXPECT_NE(OnDisk(c.path), content) << c.path;
            // Differing bytes alone would not prove encryption; opening them with the key store
            // under the same alias does, and shows that the file holds the sealed bytes with
            // nothing added.
            EXPECT_EQ(m_keyStore->Decrypt(EncryptedFileSystem::KEY_ALIAS, OnDisk(c.path)), content) << c.path;
        } else {
            EXPECT_EQ(OnDisk(c.path), content) << c.path;
        }
        // Frees the name, since the next case needs "secure" to be a folder.
        if (c.path == "secure") m_fileSystem->Delete(c.path);
    }
    EXPECT_TRUE(fileSystemTestsFs::is_directory(m_data + "/secure/a/b"));
    EXPECT_EQ(std::distance(fileSystemTestsFs::directory_iterator(m_root), fileSystemTestsFs::directory_iterator()),
              1);  // only data/
}

TEST_F(FileSystemTests, SecureFileWrittenInPlainExistsButDoesNotRead) {
    Runtime::File::CreateDirectory(m_data + "/secure");
    // Written past the composite, so the file is there but was never sealed. Exists does not look
    // at the content; reading does, and refuses it.
    Runtime::File::WriteAllText(m_data + "/secure/TofSaveState", "{\"Floor\":3}");
    EXPECT_TRUE(m_fileSystem->Exists("secure/TofSaveState"));
    EXPECT_THROW(m_fileSystem->ReadAllBytes("secure/TofSaveState"), Runtime::Crypto::CryptographicException);

    // Altered ciphertext fails the same way rather than reading as other bytes.
    m_fileSystem->WriteAllBytes("secure/TofSaveState", BytesOf("{\"Floor\":4}"));
    FileSystemTestsBytes sealed = OnDisk("secure/TofSaveState");
    sealed[sealed.size() / 2] ^= 0x20;
    Runtime::File::WriteAllBytes(m_data + "/secure/TofSaveState", sealed);
    EXPECT_THROW(m_fileSystem->ReadAllBytes("secure/TofSaveState"), Runtime::Crypto::CryptographicException);
}

TEST_F(FileSystemTests, DeleteOfAMissingFileIsSilentAndReadFails) {
    // The last path has no parent folder either, which must be as harmless as a missing file.
    for (const char* path : {"secure/none.txt", "none.txt", "no/such/folder.txt"}) {
        EXPECT_NO_THROW(m_fileSystem->Delete(path)) << path;
        EXPECT_FALSE(m_fileSystem->Exists(path)) << path;
    }
    EXPECT_THROW(m_fileSystem->ReadAllBytes("none.txt"), Runtime::FileNotFoundException);
    m_fileSystem->WriteAllBytes("secure/x", BytesOf("x"));
    m_fileSystem->Delete("secure/x");
    EXPECT_FALSE(m_fileSystem->Exists("secure/x"));
}

TEST_F(FileSystemTests, RefusesPathsThatLeaveTheDataFolder) {
    Runtime::File::WriteAllText(m_root + "/outside.txt", "old");
    const std::string absolute = m_root + "/outside.txt";
    // "./secure/a.txt" stays inside the data folder but would miss the "secure/" prefix and reach
    // the encrypted folder in plain, so whole "." segments are refused, not just "..". The length
    // 3 keeps the zero byte in the last path; without it the string would end after "a" and be an
    // ordinary name.
    for (const std::string& path :
         {std::string(""), absolute, std::string("../outside.txt"), std::string("a/../../outside.txt"),
          std::string("secure/../../outside.txt"), std::string("a/.."), std::string("./secure/a.txt"),
          std::string("././secure/a.txt"), std::string("a/./b"), std::string("a\0b", 3)}) {
        EXPECT_THROW(m_fileSystem->WriteAllBytes(path, BytesOf("new")), Runtime::ArgumentException) << path;
        EXPECT_THROW(m_fileSystem->ReadAllBytes(path), Runtime::ArgumentException) << path;
        EXPECT_THROW(m_fileSystem->Exists(path), Runtime::ArgumentException) << path;
        EXPECT_THROW(m_fileSystem->Delete(path), Runtime::ArgumentException) << path;
    }
    EXPECT_EQ(Runtime::File::ReadAllText(absolute), "old");
    // The refused writes did not even create the folders named in their paths.
    EXPECT_FALSE(fileSystemTestsFs::exists(m_data + "/secure"));
    // Dots that are not a whole segment are ordinary names.
    m_fileSystem->WriteAllBytes("a/..b/c..", BytesOf("ok"));
    EXPECT_EQ(OnDisk("a/..b/c.."), BytesOf("ok"));
}

TEST_F(FileSystemTests, WriteInterruptedBeforeReplaceKeepsTheOldContent) {
    // The list holds C strings, so each round builds its own std::string. One path takes the
    // encrypted branch, the other the plain one.
    for (const std::string path : {"secure/season-pass-quest-state.txt", "plain.txt"}) {
        m_fileSystem->WriteAllBytes(path, BytesOf("old"));
        // Throws once the write reaches the point of replacing the old file, standing in for a
        // crash there.
        Runtime::File::SetBeforeReplaceHook([](const std::string&) { throw Runtime::IOException("power lost"); });
        EXPECT_THROW(m_fileSystem->WriteAllBytes(path, BytesOf("new")), Runtime::IOException);
        // Must be cleared before the next round, whose first write is meant to succeed.
        Runtime::File::SetBeforeReplaceHook({});
        EXPECT_EQ(m_fileSystem->ReadAllBytes(path), BytesOf("old")) << path;
    }
    // A single entry means the failed write left no partial file next to the old one.
    EXPECT_EQ(std::distance(fileSystemTestsFs::directory_iterator(m_data + "/secure"),
                            fileSystemTestsFs::directory_iterator()),
              1);
    EXPECT_EQ(std::distance(fileSystemTestsFs::directory_iterator(m_data), fileSystemTestsFs::directory_iterator()),
              2);  // secure/, plain.txt
}

TEST(FileSystemPathTests, RemoveExtensionFromPath) {
    // The cut is at the last dot of the whole path, even inside a folder name, so
    // "Levels/set.blue/Tower" becomes "Levels/set". A dot in first place is kept, and backslashes
    // come out as slashes.
    const std::pair<const char*, const char*> cases[] = {
        {"UI\\Popups\\Shop.png", "UI/Popups/Shop"},
        {"NoExtension", "NoExtension"},
        {".hidden", ".hidden"},
        {"Levels/set.blue/Tower", "Levels/set"},
        {"a.b.c", "a.b"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(FilePathExtensionProcessor::RemoveExtensionFromPath(path), expected) << path;
    }
}

TEST(FileSystemInstallerTests, ResolvesACompositeOverThePersistentDataFolder) {
    std::string pattern = (fileSystemTestsFs::temp_directory_path() / "tezra-fs-XXXXXX").string();
    const std::string data = ::mkdtemp(pattern.data());
    // Set before anything is resolved, as the installed services take their folder from this
    // global path.
    Engine::Application::SetPersistentDataPath(data);
    // Resets the path and deletes the folder even if the test leaves early. It holds a reference,
    // so data must be declared before it; being declared before the container, it runs after the
    // container and file systems are gone.
    struct Restore {
        const std::string& folder;
        ~Restore() {
            Engine::Application::SetPersistentDataPath("");
            std::error_code ignored;
            fileSystemTestsFs::remove_all(folder, ignored);
        }
    } restore{data};

    Runtime::DI::ContainerBuilder builder;
    // One registered instance is shared by each resolved file system. The last check depends on
    // this, since a separate in-memory store would have no key for the file.
    auto keyStore = std::make_shared<Security::Cryptography::InMemoryAesKeyStore>();
    builder.RegisterInstance(keyStore).As<Security::Cryptography::IAesKeyStore>();
    Wirework::FileSystemFrameworkInstaller().Install(builder);
    auto container = builder.Build();
    auto fileSystem = container->Resolve<IFileSystem>();
    EXPECT_TRUE(std::dynamic_pointer_cast<CompositeFileSystem>(fileSystem));
    EXPECT_NE(container->Resolve<IFileSystem>(), fileSystem);

    fileSystem->WriteAllBytes("secure/a.txt", BytesOf("secret"));
    EXPECT_NE(Runtime::File::ReadAllBytes(data + "/secure/a.txt"), BytesOf("secret"));
    // Another instance over the same folder and key store reads it.
    EXPECT_EQ(container->Resolve<IFileSystem>()->ReadAllBytes("secure/a.txt"), BytesOf("secret"));
}

}  // namespace
}  // namespace Brask::Frameworks::FileSystem
