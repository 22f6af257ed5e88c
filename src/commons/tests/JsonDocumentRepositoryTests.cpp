/*
 * Checks a JSON document repository against a real temporary folder: a record becomes text, passes
 * through a file system that encrypts some paths and not others, and is read back. The fixture
 * builds that chain from the bottom up, and the tests compare the repository's answers with the
 * raw file to see which form reached the disk. One test has the container build the repository and
 * reads its document back through the fixture's own.
 */
#include "commons/crypto/InMemoryAesKeyStore.h"
#include "commons/filesystem/CompositeFileSystem.h"
#include "commons/filesystem/EncryptedFileSystem.h"
#include "commons/filesystem/FileSystemAdapter.h"
#include "commons/filesystem/JsonRepository.h"
#include "commons/filesystem/PersistentDataPathProvider.h"
#include "runtime/File.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Frameworks::FileSystem {
namespace {

namespace jsonDocumentRepositoryTestsFs = std::filesystem;
using Commons::System::Serialization::Json::IJsonSerializer;

struct QuestState {
    std::string Id;
    int32_t Progress = 0;
    std::vector<std::string> Claimed;

    // The same function describes the record for both directions, with Self left open to a const
    // or a mutable record. The order of the calls is the order of the members in the text, which a
    // test below compares character for character.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Progress", s.Progress);
        v("Claimed", s.Claimed);
    }
    bool operator==(const QuestState&) const = default;
};

// The record mapping with its default settings; the repository needs only
// the text forms.
class TextJsonSerializer final : public IJsonSerializer {
public:
    std::string SerializeCore(Runtime::Json::Detail::WriteFn write, const void* value) override {
        return Runtime::Json::Detail::SerializeCore({}, write, value);
    }
    void DeserializeCore(std::string_view json, Runtime::Json::Detail::ReadFn read, void* value) override {
        Runtime::Json::Detail::DeserializeCore(json, {}, read, value);
    }
    // Throws, so a repository that came to depend on parsed values would fail these tests at once.
    void DeserializeValueCore(const Runtime::Json::JsonValue&, Runtime::Json::Detail::ReadFn, void*) override {
        throw Runtime::NotSupportedException();
    }
    void SerializerSettingsCore(const std::type_info&, void*) override { throw Runtime::NotSupportedException(); }
};

class JsonDocumentRepositoryTestsFixedPathProvider final : public PersistentDataPathProvider {
public:
    explicit JsonDocumentRepositoryTestsFixedPathProvider(std::string path) : m_path(std::move(path)) {}
    // Gives the same folder on every call, so relative document paths land where OnDisk looks for
    // them.
    std::string Get() override { return m_path; }

private:
    std::string m_path;
};

class JsonDocumentRepositoryTests : public ::testing::Test {
protected:
    JsonDocumentRepositoryTests() {
        // mkdtemp fills in the trailing X characters in place, so the pattern has to be a mutable
        // string. The fixture is built anew for each test, which therefore starts with an empty
        // folder.
        std::string pattern = (jsonDocumentRepositoryTestsFs::temp_directory_path() / "tezra-json-XXXXXX").string();
        m_data = ::mkdtemp(pattern.data());
        auto adapter =
            std::make_shared<FileSystemAdapter>(std::make_shared<JsonDocumentRepositoryTestsFixedPathProvider>(m_data));
        auto keyStore = std::make_shared<Security::Cryptography::InMemoryAesKeyStore>();
        // Both routes end in the same adapter, so encrypted and plain documents share one root.
        // The tests expect paths under secure/ to take the first, encrypting route and other paths
        // the second.
        m_fileSystem =
            std::make_shared<CompositeFileSystem>(std::make_shared<EncryptedFileSystem>(adapter, keyStore), adapter);
        m_repository =
            std::make_shared<JsonRepository<QuestState>>(std::make_shared<TextJsonSerializer>(), m_fileSystem);
    }
    ~JsonDocumentRepositoryTests() override {
        // With this overload a failed removal is reported through the argument instead of being
        // thrown out of the destructor.
        std::error_code ignored;
        jsonDocumentRepositoryTestsFs::remove_all(m_data, ignored);
    }

    // Reads past the file system under test, so it returns the bytes as stored, still encrypted
    // where they were encrypted.
    std::string OnDisk(const std::string& path) const { return Runtime::File::ReadAllText(m_data + "/" + path); }

    std::string m_data;
    std::shared_ptr<IFileSystem> m_fileSystem;
    std::shared_ptr<Persistence::IRepository<QuestState>> m_repository;
    const QuestState m_state{"weekly-3", 7, {"a", "b"}};
};

TEST_F(JsonDocumentRepositoryTests, MissingDocumentGivesFalseAndTheDefault) {
    // Starts from a filled record, so the check for the default proves that TryGet resets it:
    // Progress goes from 7 to 0.
    QuestState document = m_state;
    EXPECT_FALSE(m_repository->TryGet("secure/season-pass-quest-state.txt", document));
    EXPECT_EQ(document, QuestState{});
    EXPECT_FALSE(m_repository->Exists("secure/season-pass-quest-state.txt"));
    EXPECT_NO_THROW(m_repository->Delete("secure/season-pass-quest-state.txt"));
}

TEST_F(JsonDocumentRepositoryTests, DocumentsRoundTripEncryptedInSecureAndPlainElsewhere) {
    const std::string expectedText = R"({"Id":"weekly-3","Progress":7,"Claimed":["a","b"]})";
    for (const std::string path : {"secure/season-pass-quest-state.txt", "secure/TofSaveState", "quests.json"}) {
        m_repository->Set(path, m_state);
        EXPECT_TRUE(m_repository->Exists(path));
        QuestState read;
        EXPECT_TRUE(m_repository->TryGet(path, read)) << path;
        EXPECT_EQ(read, m_state) << path;
        if (path.starts_with("secure/")) {
            // Searching the raw bytes for the Id tells plain text from encrypted content without
            // having to predict the ciphertext.
            EXPECT_EQ(OnDisk(path).find("weekly-3"), std::string::npos) << path;
        } else {
            EXPECT_EQ(OnDisk(path), expectedText);
        }
        m_repository->Delete(path);
        EXPECT_FALSE(m_repository->Exists(path));
    }
}

TEST_F(JsonDocumentRepositoryTests, UnreadableDocumentFailsInsteadOfReadingAsMissing) {
    // Written through the same file system the repository reads, so these bytes decrypt properly
    // and the failure comes from parsing them as JSON.
    m_fileSystem->WriteAllBytes("secure/TofSaveState", {'n', 'o', 't', ' ', 'j', 's', 'o', 'n'});
    QuestState document = m_state;
    EXPECT_THROW(m_repository->TryGet("secure/TofSaveState", document), Runtime::Json::JsonException);
    // A parse failure leaves the caller's record as it was, whereas a missing document resets it
    // to the default.
    EXPECT_EQ(document, m_state);
}

TEST_F(JsonDocumentRepositoryTests, ContainerBuildsItAsTheRepositoryContract) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(std::shared_ptr<IJsonSerializer>(std::make_shared<TextJsonSerializer>()));
    builder.RegisterInstance(m_fileSystem);
    builder.Register<JsonRepository<QuestState>>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    auto repository = builder.Build()->Resolve<Persistence::IRepository<QuestState>>();
    // One instance writes and another reads. Both work over m_fileSystem and so over the same key
    // store, which is why the encrypted document can be read back.
    repository->Set("secure/TofSaveState", m_state);
    QuestState read;
    EXPECT_TRUE(m_repository->TryGet("secure/TofSaveState", read));
    EXPECT_EQ(read, m_state);
}

}  // namespace
}  // namespace Brask::Frameworks::FileSystem
