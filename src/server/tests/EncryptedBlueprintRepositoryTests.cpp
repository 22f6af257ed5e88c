// Encrypted blueprint repositories over a loopback server, with stand-ins for
// the gateway's decryptor and encrypted file handler. The test thread is the
// main thread: a blocking read whose work waited for it would hang here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "commons/data_access/JsonRepositoryFileHandler.h"
#include "commons/data_access/RepositoryItemBase.h"
#include "commons/net/JsonClient.h"
#include "commons/tasks/TaskHelper.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/tasks/ThreadPool.h"
#include "server/model/blueprints/BlueprintLastUpdateTimesProvider.h"
#include "server/model/blueprints/EncryptedBlueprintRepositories.h"
#include "server/tests/LoopbackServer.h"

namespace EncryptedBlueprintTesting {

// Runs encrypted blueprint repositories against a loopback server and a temporary folder, and
// checks what is requested, decrypted, cached and refused. A test registers scrambled answers for
// exact request targets, builds a repository from the fixture's shared parts and then looks at
// three things: the records returned, the targets the server saw and the raw cache file. One
// scrambling function stands for encryption on both paths, in the decryptor for answers and in the
// file handler for the cache. The answers must be registered before the read that needs them,
// since an unknown target gets a plain error body.
struct TowerTable : Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
    int32_t Floors = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The base fields go first; without this call the id and the creation time would be
        // neither read nor written.
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Floors", s.Floors);
    }
};

// A record keyed by a Guid, with no fields of its own. It lets the tests ask for the default value
// of an id that is not text.
struct GuidTable : Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {};

}  // namespace EncryptedBlueprintTesting

// The specialization must be visible before a repository of this record is instantiated, and it
// cannot stand inside the testing namespace, so that namespace is closed and reopened around it.
template <>
struct Brask::Tezra::GameServer::Common::Blueprints::BlueprintTypeName<EncryptedBlueprintTesting::TowerTable> {
    static constexpr const char* Value = "Tests.TowerTable, Tests";
};
template <>
struct Brask::Tezra::GameServer::Common::Blueprints::BlueprintTypeName<EncryptedBlueprintTesting::GuidTable> {
    static constexpr const char* Value = "Tests.GuidTable, Tests";
};

namespace EncryptedBlueprintTesting {

using namespace Brask::Tezra::GameServer::Common::Blueprints;
using Brask::Commons::System::DataAccess::Json::IJsonRepositoryFileHandler;
using Brask::Commons::System::DataAccess::Json::JsonRepositoryFileHandler;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kResource = "game/1/tower-of-fortune-config-encrypted";
// The resource name with its slashes turned into hyphens, plus the extension.
constexpr const char* kFile = "game-1-tower-of-fortune-config-encrypted.json";
// A repository that has seen no data asks for updates since the earliest date. The colons are
// escaped in lower case and there is no zone mark; the server matches this text exactly.
constexpr const char* kFirstUpdate =
    "/game/1/tower-of-fortune-config-encrypted/updates/?updatesAfter=0001-01-01T00%3a00%3a00.0000000";

// XOR with a fixed byte undoes itself, so the same function scrambles and unscrambles: '[' (0x5b)
// becomes 0x01, and 0x01 becomes '[' again.
std::string Scramble(std::string text) {
    for (char& c : text) c = static_cast<char>(c ^ 0x5a);
    return text;
}

// Every byte XOR 0x5a, finished on a pool thread as a key exchange would be.
class XorDecryptor final : public IBlueprintDecryptor {
public:
    Runtime::Task<std::string> DecryptJsonAsync(std::vector<uint8_t> encrypted) override {
        // The bytes are captured by value because the lambda runs on another thread and must own
        // what it reads.
        auto decrypt = [encrypted] { return Scramble(std::string(encrypted.begin(), encrypted.end())); };
        Runtime::Task<std::string> decrypting = Runtime::Run(std::move(decrypt));
        co_return co_await decrypting;
    }
};

// Files hold "ENC:" and the scrambled text; any other content does not
// decrypt.
class XorFileHandler final : public IEncryptedJsonRepositoryFileHandler {
public:
    explicit XorFileHandler(std::string folder)
        : m_files(std::make_shared<JsonRepositoryFileHandler>(std::move(folder))) {}

    // There are three outcomes: no file gives an empty optional, a file without the prefix raises,
    // and otherwise the text after the prefix is unscrambled. A missing cache and an undecryptable
    // one thus stay different for the caller.
    Runtime::Task<std::optional<std::string>> ReadAsync(std::string name,
                                                        Runtime::CancellationToken cancellationToken) override {
        Runtime::Task<std::optional<std::string>> reading = m_files->ReadAsync(name, std::move(cancellationToken));
        std::optional<std::string> stored = co_await reading;
        if (!stored) co_return std::nullopt;
        if (stored->rfind("ENC:", 0) != 0) throw Runtime::InvalidOperationException("Padding is invalid.");
        // 4 is the length of "ENC:".
        co_return Scramble(stored->substr(4));
    }
    // Not a coroutine: the text is scrambled before the call returns, and the inner handler's task
    // is passed on as it is.
    Runtime::Task<void> WriteAsync(std::string name, std::string json,
                                   Runtime::CancellationToken cancellationToken) override {
        return m_files->WriteAsync(std::move(name), "ENC:" + Scramble(std::move(json)), std::move(cancellationToken));
    }
    void Delete(const std::string& name) override { m_files->Delete(name); }

private:
    // The plain handler does the file work and sees just the prefixed, scrambled text.
    std::shared_ptr<JsonRepositoryFileHandler> m_files;
};

// Adds nothing but the inherited constructors, so the tests exercise the base class's own
// behaviour.
template <class TItem, class TId>
class TowerRepository final : public EncryptedBlueprintClientAsyncRepository<TItem, TId> {
public:
    using EncryptedBlueprintClientAsyncRepository<TItem, TId>::EncryptedBlueprintClientAsyncRepository;
};

// Starts switched off, and no test here turns it on.
class Switch final : public IBlueprintConfiguration {
public:
    bool EnableBlueprintUpdateDownloadOptimisation() const override { return m_on; }
    void SetEnableBlueprintUpdateDownloadOptimisation(bool value) override { m_on = value; }

private:
    bool m_on = false;
};

// Keeps the records' order, so comparisons of the ids also check the order.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<TowerTable>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record->Id());
    return ids;
}

class EncryptedBlueprintTest : public ::testing::Test {
protected:
    // The client is built in the body, once the server member exists and its address has been set
    // on the HTTP client.
    EncryptedBlueprintTest() {
        m_httpClient->SetBaseAddress(Runtime::Net::Uri(m_server.BaseAddress()));
        m_client = std::make_shared<Brask::Commons::System::Net::Http::JsonClient>(m_httpClient, m_serializer, "/ping");
    }
    void AnswerEncrypted(const std::string& target, const std::string& json) {
        m_server.Answer(target, Scramble(json));
    }
    std::vector<std::string> Targets() { return m_server.Targets(); }

    template <class TItem = TowerTable, class TId = std::string>
    std::shared_ptr<TowerRepository<TItem, TId>> Repository() {
        // Each call gives a new repository over the same files, update times and switch of the
        // fixture, so a second one in the same test meets the cache file the first one left.
        return std::make_shared<TowerRepository<TItem, TId>>(kResource, m_client, m_serializer, m_decryptor, m_files,
                                                             m_folder.Path(), m_times, m_switch);
    }

    // Reads the cache back through the decrypting handler. Call it when the file exists: the
    // optional is dereferenced without a check.
    std::vector<std::string> CachedIds() {
        Runtime::Task<std::optional<std::string>> reading =
            m_files->ReadAsync(BlueprintUpdatesUri::CacheName(kResource), Runtime::CancellationToken::None());
        // Blocks the test thread until the read is done, so the result is ready on the next line.
        reading.Wait();
        return Ids(m_serializer->Deserialize<std::vector<std::shared_ptr<TowerTable>>>(*reading.Result()));
    }

    // Members are initialized in the order they are declared, and the file handler below takes
    // this folder's path, so the folder has to stay above it. It is also destroyed after the
    // handler.
    Brask::Commons::Testing::RepositoryTestFolder m_folder;
    std::shared_ptr<Brask::Commons::Testing::WireSettingsSerializer> m_serializer =
        std::make_shared<Brask::Commons::Testing::WireSettingsSerializer>();
    std::shared_ptr<XorDecryptor> m_decryptor = std::make_shared<XorDecryptor>();
    std::shared_ptr<XorFileHandler> m_files = std::make_shared<XorFileHandler>(m_folder.Path());
    std::shared_ptr<BlueprintLastUpdateTimesProvider> m_times = std::make_shared<BlueprintLastUpdateTimesProvider>();
    std::shared_ptr<Switch> m_switch = std::make_shared<Switch>();
    // The second argument is the body for targets without a registered answer. It is not
    // scrambled, so running it through the decryptor yields no valid JSON.
    Brask::Tezra::GameServer::Testing::LoopbackServer m_server{"application/octet-stream",
                                                               R"({"ErrorCode":404,"Message":"not found"})"};
    std::shared_ptr<Runtime::Net::HttpClient> m_httpClient = std::make_shared<Runtime::Net::HttpClient>();
    std::shared_ptr<Brask::Commons::System::Net::Http::JsonClient> m_client;
};

TEST_F(EncryptedBlueprintTest, FirstLoadIsDecryptedAndCachedEncrypted) {
    // An update answer wraps its records in an object under "UpdatedItems"; the cache file holds a
    // bare list instead, as CachedIds reads it.
    AnswerEncrypted(kFirstUpdate, R"({"UpdatedItems":[{"Id":"default","CreatedAt":"2024-01-01T00:00:00Z","Floors":12},)"
                                  R"({"Id":"mania","CreatedAt":"2024-01-02T00:00:00Z","Floors":20}]})");
    auto repository = Repository();
    const auto all = repository->GetAll();
    EXPECT_THAT(Ids(all), ElementsAre("default", "mania"));
    EXPECT_EQ(all[1]->Floors, 20);
    // Reading the complete set took exactly one request.
    EXPECT_THAT(Targets(), ElementsAre(kFirstUpdate));

    // The file lies under the resource's name and holds no record in the clear.
    ASSERT_TRUE(m_folder.Exists(kFile));
    // The raw content is read past the decrypting handler, so this sees what really lies on disk.
    EXPECT_THAT(m_folder.Read(kFile), StartsWith("ENC:"));
    EXPECT_THAT(m_folder.Read(kFile), Not(HasSubstr("mania")));
    EXPECT_THAT(CachedIds(), ElementsAre("default", "mania"));

    // Served from memory afterwards; an erase deletes the file and the next
    // read asks the server from the beginning again.
    EXPECT_EQ(repository->Get("mania")->Floors, 20);
    // The count is still one, so the single lookup caused no request.
    EXPECT_EQ(Targets().size(), 1u);
    repository->Erase(std::nullopt);
    EXPECT_FALSE(m_folder.Exists(kFile));
    repository->GetAll();
    // The second request repeats the first address with the earliest date, so the erase also reset
    // the time of the last update.
    EXPECT_THAT(Targets(), ElementsAre(kFirstUpdate, kFirstUpdate));
}

TEST_F(EncryptedBlueprintTest, CacheFileOutcomesWhenTheServerFails) {
    // Every request below meets a 404 error body, which does not decrypt.
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // raw file content; none: no file
        bool loadFails;
        std::vector<std::string> ids;
    };
    const std::string records = R"([{"Id":"default","CreatedAt":"2024-01-01T00:00:00Z","Floors":12}])";
    // The rows separate two kinds of bad cache. Text that decrypts but is not valid JSON counts as
    // no cache and gives an empty result. Text that does not decrypt raises in the file handler,
    // and that error reaches the caller of GetAll.
    const std::vector<Case> cases = {
        {"decryptable cache", "ENC:" + Scramble(records), false, {"default"}},
        {"decrypts to unreadable JSON", "ENC:" + Scramble("[{"), false, {}},
        {"does not decrypt", records, true, {}},
        {"no cache", std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The overload with an error code does not throw, as there may be no file to remove yet.
        std::error_code ignored;
        // Clears what the previous case left, since the cases share one folder.
        std::filesystem::remove(m_folder.File(kFile), ignored);
        if (c.stored) m_folder.Write(kFile, *c.stored);
        auto repository = Repository();
        if (c.loadFails) {
            EXPECT_THROW(repository->GetAll(), Runtime::InvalidOperationException);
            // After a raised load there are no ids to compare.
            continue;
        }
        EXPECT_EQ(Ids(repository->GetAll()), c.ids);
        // The failed refresh leaves the file as it was.
        if (c.stored) {
            EXPECT_EQ(m_folder.Read(kFile), *c.stored);
        }
    }
}

TEST_F(EncryptedBlueprintTest, DefaultIdentifiersAnswerNothingWithoutARequest) {
    auto texts = Repository();
    // An empty text is the default value of a text id and is answered with null, not with an
    // error.
    EXPECT_EQ(texts->Get(""), nullptr);
    texts->GetAsync("").Wait();
    // The asynchronous form gives the same null.
    EXPECT_EQ(texts->GetAsync("").Result(), nullptr);
    auto guids = Repository<GuidTable, Runtime::Guid>();
    // For a Guid id the all-zero value is the default one.
    EXPECT_EQ(guids->Get(Runtime::Guid()), nullptr);
    // No target was recorded, so the four reads above were answered without the server.
    EXPECT_TRUE(Targets().empty());
}

TEST_F(EncryptedBlueprintTest, RemoteReadsDecryptAndEncodeIdentifiers) {
    auto http = std::make_shared<EncryptedHttpBlueprintClientRepositoryAsync<TowerTable, std::string>>(
        kResource, m_client, m_decryptor);
    // The remote repository has no comparer and raises when asked, while the caching one below
    // supplies one.
    EXPECT_THROW(http->EqualityComparer(), Runtime::NotSupportedException);
    EXPECT_NE(Repository()->EqualityComparer(), nullptr);

    // Identifiers from server data cannot change the address around them.
    AnswerEncrypted("/game/1/tower-of-fortune-config-encrypted/x%2F..%2Fy%3Fz",
                    R"({"Id":"x/../y?z","CreatedAt":"2024-01-01T00:00:00Z","Floors":3})");
    EXPECT_EQ(http->Get("x/../y?z")->Floors, 3);
    // The ampersand within an id is escaped, but the comma between ids stays as the separator. The
    // answer holds one of the two ids, and the missing one is left out without an error.
    AnswerEncrypted("/game/1/tower-of-fortune-config-encrypted?ids=a%26b,c",
                    R"([{"Id":"a&b","CreatedAt":"2024-01-01T00:00:00Z"}])");
    EXPECT_THAT(Ids(http->GetRange({"a&b", "c"})), ElementsAre("a&b"));

    // A search goes to the server past the cache and leaves no file.
    const std::string search =
        "/game/1/tower-of-fortune-config-encrypted/updates/?createdAfter=2024-03-01T00%3a00%3a00.0000000Z";
    // A search is answered with a bare list, without the "UpdatedItems" wrapper of the plain
    // update request.
    AnswerEncrypted(search, R"([{"Id":"spring","CreatedAt":"2024-03-02T00:00:00Z"}])");
    auto repository = Repository();
    // The UTC kind is what puts the Z at the end of the expected address.
    const Brask::Commons::Blueprints::BlueprintCriteria criteria(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc));
    // A task form is waited for from the pool, as the blocking forms do.
    const auto found = Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
        [repository, criteria] { return repository->GetByCriteriaAsync(criteria); });
    EXPECT_THAT(Ids(found), ElementsAre("spring"));
    EXPECT_EQ(Targets().back(), search);
    EXPECT_FALSE(m_folder.Exists(kFile));
}

TEST_F(EncryptedBlueprintTest, ACacheInTheClearIsRefused) {
    // A null file handler is refused at construction. The extra parentheses keep the macro from
    // splitting its argument at the commas of the template list.
    EXPECT_THROW((TowerRepository<TowerTable, std::string>(kResource, m_client, m_serializer, m_decryptor, nullptr,
                                                           m_folder.Path(), m_times, m_switch)),
                 Runtime::ArgumentNullException);
    auto http = std::make_shared<EncryptedHttpBlueprintClientRepositoryAsync<TowerTable, std::string>>(
        kResource, m_client, m_decryptor);
    // The constructor that takes a ready remote repository makes the same demand. The null is
    // given as a typed empty pointer to the general handler interface.
    EXPECT_THROW(
        (TowerRepository<TowerTable, std::string>(
            http, m_serializer, std::shared_ptr<IJsonRepositoryFileHandler>(),
            std::make_shared<Brask::Commons::System::DataAccess::Json::JsonRepositoryConfig>(), m_times, m_switch)),
        Runtime::ArgumentNullException);
}

}  // namespace EncryptedBlueprintTesting
