/*
 * Pins down how a repository that keeps its records in a JSON file behaves: creating, updating,
 * searching and deleting, the errors that come out of failures, and transactions that hold changes
 * back until they are committed. The tests mostly call the repository and then look at the file
 * itself, so what callers see and what is stored are checked apart. The clock and the hook run
 * before a file is replaced are set through static calls, so the fixture restores both after each
 * test. Repositories are cheap to make here, and a second one over the same folder shows what a
 * fresh load finds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/DataAccessException.h"
#include "commons/data_access/JsonRepositoryBase.h"
#include "commons/data_access/JsonRepositoryConfig.h"
#include "commons/data_access/JsonRepositoryFileHandler.h"
#include "commons/data_access/RepositoryItemBase.h"
#include "commons/data_access/SearchableJsonRepositoryBase.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/tests/JsonRepositoryTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Commons::System::DataAccess::Json {
namespace JsonRepositoryTesting {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::RepositoryTestFolder;

struct Costume : RepositoryItemBase<std::string> {
    std::string Hat;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Without this call the id and the times would be left out of the file, and a reloaded
        // record could not be found by its id.
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Hat", s.Hat);
    }
};

struct HatCriteria {
    std::string Hat;
};

class CostumeRepository final : public SearchableJsonRepositoryBase<Costume, HatCriteria, std::string> {
public:
    // The base takes the handler before the config, the reverse of the order here. The handler may
    // be null: the fixture passes null by default, and the repository then still reads and writes
    // its file.
    CostumeRepository(std::shared_ptr<IJsonSerializer> serializer, std::shared_ptr<JsonRepositoryConfig> config,
                      std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> handler)
        : SearchableJsonRepositoryBase(std::move(serializer), std::move(handler), std::move(config)) {}

protected:
    std::function<bool(const Costume&)> CreateExpression(const HatCriteria& criteria) override {
        // Copies the wanted hat into the predicate, so it does not depend on how long the criteria
        // live. The match is exact, so "Crown" would not find "crown".
        return [hat = criteria.Hat](const Costume& costume) { return costume.Hat == hat; };
    }
};

// A handler that can only read, as a shipped read-only file would be.
class ReadOnlyHandler final : public IReadOnlyJsonRepositoryFileHandler {
public:
    // Wraps a handler that can write but offers its reading side alone, so a refusal seen in a
    // test comes from the interface and not from the disk.
    explicit ReadOnlyHandler(std::shared_ptr<JsonRepositoryFileHandler> files) : m_files(std::move(files)) {}
    Runtime::Task<std::optional<std::string>> ReadAsync(std::string name, Runtime::CancellationToken token) override {
        return m_files->ReadAsync(std::move(name), std::move(token));
    }

private:
    std::shared_ptr<JsonRepositoryFileHandler> m_files;
};

// An empty id asks the repository to make one. CreatedAt is left at zero ticks, which Create
// replaces with the current time.
std::shared_ptr<Costume> Make(std::string id, std::string hat) {
    auto costume = std::make_shared<Costume>();
    costume->SetId(std::move(id));
    costume->Hat = std::move(hat);
    return costume;
}

// Raises what `call` raises as a DataAccessException and gives it back.
template <class F>
DataAccessException WriteFailure(F call) {
    // Other exception types pass through and fail the calling test, so a returned error also
    // proves its type.
    try {
        call();
    } catch (const DataAccessException& error) {
        return error;
    }
    ADD_FAILURE() << "no DataAccessException";
    return DataAccessException();
}

// The outer message names the operation that failed, while the reason, such as a duplicate id, is
// in the inner exception.
std::string InnerMessage(const Runtime::Exception& error) { return Runtime::MessageOf(error.InnerException()); }

class JsonRepositoryTests : public ::testing::Test {
protected:
    // Freezes the clock, so stamped times can be compared exactly. A test that needs time to pass
    // sets it again.
    void SetUp() override { DateTimeProvider::SetUtcNow(2024, 3, 1, 10, 0, 0); }
    void TearDown() override {
        // Runs after a failed assertion too, so neither a frozen clock nor a hook that throws
        // carries over into the next test.
        DateTimeProvider::Reset();
        Runtime::File::SetBeforeReplaceHook({});
    }

    // Each call gives a new object, so a test can change its settings without affecting another
    // repository. By default a missing items.json counts as an empty repository; with false,
    // reading it is an error unless a context can fall back on a base file.
    std::shared_ptr<JsonRepositoryConfig> Config(bool createIfNotOnDisk = true) const {
        auto config = std::make_shared<JsonRepositoryConfig>();
        config->RepositoryName = "items";
        config->RepositoryPath = m_folder.Path();
        config->CreateIfNotOnDisk = createIfNotOnDisk;
        return config;
    }
    // The new repository has loaded nothing yet, so calling this again after the file has changed
    // reads the new content.
    std::shared_ptr<CostumeRepository> Repository(
        std::shared_ptr<JsonRepositoryConfig> config,
        std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> handler = nullptr) {
        return std::make_shared<CostumeRepository>(m_serializer, std::move(config), std::move(handler));
    }
    std::shared_ptr<CostumeRepository> Repository() { return Repository(Config()); }

    // The records of a file, as a fresh repository over it would read them.
    std::vector<std::shared_ptr<Costume>> FileRecords(const std::string& name) const {
        return m_serializer->Deserialize<std::vector<std::shared_ptr<Costume>>>(m_folder.Read(name));
    }
    // Keeps the order of the file, so comparing the result with ElementsAre checks positions as
    // well as presence.
    std::vector<std::string> FileIds(const std::string& name) const {
        std::vector<std::string> ids;
        for (const auto& record : FileRecords(name)) ids.push_back(record->Id());
        return ids;
    }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Costume>>& records) {
        std::vector<std::string> ids;
        for (const auto& record : records) ids.push_back(record->Id());
        return ids;
    }

    // Repositories are local to the test bodies and so are destroyed before this folder is
    // removed.
    RepositoryTestFolder m_folder;
    std::shared_ptr<Testing::WireSettingsSerializer> m_serializer = std::make_shared<Testing::WireSettingsSerializer>();
};

TEST_F(JsonRepositoryTests, EachContextHasItsOwnFileFirstFilledFromTheBaseFile) {
    Repository()->Create(Make("a", "crown"));
    const std::string baseFile = m_folder.Read("items.json");

    std::string context = "eu";
    // With CreateIfNotOnDisk off, the successful read below shows that a context without a file
    // falls back on the base file instead of failing or starting empty.
    auto config = Config(false);
    // The lambda refers to the local variable, so assigning to it moves the same repository to
    // another file: "eu" means items.eu.json and an empty string means items.json.
    config->ContextResolver = std::make_shared<JsonContextResolver>([&context] { return std::optional(context); });
    auto repository = Repository(config);
    JsonRepositoryFileHandler files(config);
    EXPECT_EQ(files.GetRepositoryFilePath("items"), m_folder.Path() + "/items.json");
    EXPECT_EQ(files.GetRepositoryFilePath("items.eu"), m_folder.Path() + "/items.eu.json");

    ASSERT_NE(repository->Get("a"), nullptr);  // read from items.json while items.eu.json is missing
    EXPECT_FALSE(m_folder.Exists("items.eu.json"));
    repository->Create(Make("b", "cap"));
    // The first write in a context stores its whole list, a taken over from the base file and b
    // added, and leaves the base file unchanged byte for byte.
    EXPECT_THAT(FileIds("items.eu.json"), ElementsAre("a", "b"));
    EXPECT_EQ(m_folder.Read("items.json"), baseFile);

    context = "";
    EXPECT_EQ(repository->Get("b"), nullptr);
    repository->Create(Make("c", "hood"));
    EXPECT_THAT(FileIds("items.json"), ElementsAre("a", "c"));

    // Erasing eu deletes its file and forgets that context only.
    repository->Erase("eu");
    EXPECT_FALSE(m_folder.Exists("items.eu.json"));
    EXPECT_NE(repository->Get("c"), nullptr);
    context = "eu";
    // With its file gone, eu is filled from the base file again. That now includes c, added since,
    // while b went with the deleted file.
    EXPECT_THAT(Ids(repository->GetAll()), ElementsAre("a", "c"));
}

TEST_F(JsonRepositoryTests, CreateStampsANewIdAndUtcTimeOnTheStoredCopy) {
    auto repository = Repository();
    auto unnamed = Make("", "crown");
    auto local = Make("local", "cap");
    // A time that is already set is kept instead of being replaced by the clock, and the Local
    // kind lets the test see what happens to the kind.
    local->SetCreatedAt(DateTime(2023, 5, 1, 12, 0, 0, DateTimeKind::Local));

    auto created = repository->Create(unnamed);
    auto createdLocal = repository->Create(local);

    // The new id cannot be known in advance, so its length is checked instead of its value.
    ASSERT_EQ(created->Id().size(), 36u);
    EXPECT_EQ(unnamed->Id(), "") << "the caller's record is not touched";
    EXPECT_EQ(created->CreatedAt(), DateTime(2024, 3, 1, 10, 0, 0));
    EXPECT_EQ(created->CreatedAt().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(unnamed->CreatedAt().Ticks(), 0) << "the time goes to the stored copy only";
    // The kind changes to Utc but the hour does not: 12:00 given as local time is stored as 12:00
    // Utc, with no offset applied.
    EXPECT_EQ(createdLocal->CreatedAt(), DateTime(2023, 5, 1, 12, 0, 0));
    EXPECT_EQ(createdLocal->CreatedAt().Kind(), DateTimeKind::Utc);

    auto read = repository->Get(created->Id());
    ASSERT_NE(read, nullptr);
    // Compares pointers, not contents. Create and Get hand out separate objects, so a caller who
    // edits one does not change the stored record.
    EXPECT_NE(read, created);
    EXPECT_NE(read, repository->Get(created->Id())) << "every read is a new copy";
    // A record that was not updated has no ModifiedAt, and the serializer leaves nulls out, so the
    // name does not appear in the file.
    EXPECT_THAT(m_folder.Read("items.json"), ::testing::Not(HasSubstr("ModifiedAt")));
}

// Adds no members of its own. It differs from Costume in its id, which is a Guid and not a string.
struct Quest : RepositoryItemBase<> {
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<>::JsonFields(v, s);
    }
};

class QuestRepository final : public JsonRepositoryBase<Quest, Runtime::Guid> {
public:
    // Passes a null handler, as the costume fixture does by default, and the test below still
    // stores and finds records through it.
    QuestRepository(std::shared_ptr<IJsonSerializer> serializer, std::shared_ptr<JsonRepositoryConfig> config)
        : JsonRepositoryBase(std::move(serializer), std::move(config), std::shared_ptr<IJsonRepositoryFileHandler>(),
                             nullptr) {}
};

TEST_F(JsonRepositoryTests, GuidRecordsGetANewGuidAndAMissingItemFaultsTheTask) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    QuestRepository quests(m_serializer, Config());
    const auto created = quests.Create(std::make_shared<Quest>());
    EXPECT_NE(created->Id(), Runtime::Guid());
    EXPECT_NE(quests.Get(created->Id()), nullptr);
    quests.Delete(created->Id());
    // Looking up a deleted id answers null and does not throw.
    EXPECT_EQ(quests.Get(created->Id()), nullptr);

    // The missing item is a null record. The call has to return a task that carries the error, so
    // a caller who keeps the task without awaiting it sees no exception.
    Runtime::Task<std::shared_ptr<Quest>> creating = quests.CreateAsync(nullptr);
    EXPECT_TRUE(creating.IsFaulted()) << "raised through the task, not by the call";
}

TEST_F(JsonRepositoryTests, CreateRangeWithAStoredIdWritesNothing) {
    auto repository = Repository();
    repository->Create(Make("x", "crown"));
    const std::string before = m_folder.Read("items.json");

    const auto error = WriteFailure([&] {
        // The clashing x comes last, after two records that could be stored. That neither is found
        // afterwards shows that a range is stored whole or not at all.
        repository->CreateRange({Make("p", "cap"), Make("q", "hood"), Make("x", "helmet")});
    });

    EXPECT_EQ(error.Message(), "Cannot create List<Costume>.");
    EXPECT_EQ(InnerMessage(error), "Item with id 'x' already exists in repository.");
    EXPECT_EQ(m_folder.Read("items.json"), before);
    EXPECT_EQ(repository->Get("p"), nullptr);
    EXPECT_EQ(repository->Get("x")->Hat, "crown");

    // A single create names the id in its message, where the range above names the list type.
    const auto single = WriteFailure([&] { repository->Create(Make("x", "helmet")); });
    EXPECT_EQ(single.Message(), "Cannot create Costume with id 'x'.");
}

TEST_F(JsonRepositoryTests, CreateRangeAnswersTheStoredRecords) {
    // The answer keeps the order of the argument, so created[0] is the record sent without an id.
    // Both carry the same time because the clock is frozen.
    auto created = Repository()->CreateRange({Make("", "cap"), Make("q", "hood")});
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0]->Id().size(), 36u);
    EXPECT_EQ(created[0]->CreatedAt(), DateTime(2024, 3, 1, 10, 0, 0));
    EXPECT_EQ(created[1]->CreatedAt(), DateTime(2024, 3, 1, 10, 0, 0));
}

TEST_F(JsonRepositoryTests, UpdateKeepsCreatedAtStampsModifiedAtAndKeepsThePosition) {
    auto repository = Repository();
    repository->CreateRange({Make("a", "crown"), Make("b", "cap"), Make("c", "hood")});
    // Moves the clock on, so the time of creation and the time of the change can be told apart.
    DateTimeProvider::SetUtcNow(2024, 3, 2, 8, 30, 0);

    auto change = Make("b", "helmet");
    // Matches neither clock setting, so the checks below would show it if Update took the caller's
    // CreatedAt instead of keeping the stored one.
    change->SetCreatedAt(DateTime(2020, 1, 1));
    auto updated = repository->Update(change);

    EXPECT_EQ(updated->CreatedAt(), DateTime(2024, 3, 1, 10, 0, 0));
    EXPECT_EQ(updated->ModifiedAt(), std::optional(DateTime(2024, 3, 2, 8, 30, 0)));
    // The returned record does not prove what was saved, so the file is read too. It also shows
    // that b kept its place between a and c and was not moved to the end.
    const auto stored = FileRecords("items.json");
    ASSERT_THAT(Ids(stored), ElementsAre("a", "b", "c"));
    EXPECT_EQ(stored[1]->Hat, "helmet");
    EXPECT_EQ(stored[1]->CreatedAt(), DateTime(2024, 3, 1, 10, 0, 0));
    EXPECT_EQ(stored[1]->ModifiedAt(), std::optional(DateTime(2024, 3, 2, 8, 30, 0)));

    const auto missing = WriteFailure([&] { repository->Update(Make("z", "cap")); });
    EXPECT_EQ(missing.Message(), "Cannot update Costume with id 'z'.");
    // The inner error is held as an exception pointer, and throwing it again lets its type be
    // checked.
    EXPECT_THROW(std::rethrow_exception(missing.InnerException()), Runtime::InvalidOperationException);
}

TEST_F(JsonRepositoryTests, ReadsByRangeAndAllAndDeletes) {
    auto repository = Repository();
    repository->CreateRange({Make("a", "crown"), Make("b", "cap"), Make("c", "hood")});

    // The answer follows the order of the requested ids, not of the file, and skips unknown ones:
    // c, missing, a gives c, a.
    EXPECT_THAT(Ids(repository->GetRange({"c", "missing", "a"})), ElementsAre("c", "a"));
    const auto all = repository->GetAll();
    // Both calls give the same pointer, unlike Get, which copies. Changing a record obtained this
    // way changes the repository's own.
    EXPECT_EQ(all.front(), repository->GetAll().front()) << "GetAll hands out the stored records";

    repository->DeleteRange(std::vector<std::string>{"b", "missing"});
    // The hat is empty here while the stored c has a hood, so deleting by record goes by the id.
    // An unknown id in the range above is passed over without an error.
    repository->Delete(Make("c", ""));
    EXPECT_THAT(FileIds("items.json"), ElementsAre("a"));
}

TEST_F(JsonRepositoryTests, MissingAndUnreadableFiles) {
    // A missing file without CreateIfNotOnDisk fails every read, naming the path.
    auto strict = Repository(Config(false));
    try {
        strict->Get("a");
        ADD_FAILURE() << "no error";
    } catch (const Runtime::FileNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Can not find json repository " + m_folder.Path() + "/items.json.");
    }

    // A file that does not parse: the parse error, or the default list under
    // FlushContentOnDeserializationErrors. An empty file counts as one.
    for (const std::string content : {"[{\"Id\": ", "", "null", "[null]"}) {
        // Names the content in a failure message. The contents are a cut-off array, an empty file,
        // null in place of the list, and a list holding a null record; each counts as unreadable.
        SCOPED_TRACE(content);
        m_folder.Write("items.json", content);
        // Made anew in every pass, so it loads the content just written and not what an earlier
        // pass saw.
        EXPECT_THROW(Repository()->Get("a"), Runtime::Json::JsonException);
        auto config = Config();
        config->FlushContentOnDeserializationErrors = true;
        EXPECT_TRUE(Repository(config)->GetAll().empty());
    }
}

TEST_F(JsonRepositoryTests, AReadOnlyHandlerRefusesEveryWrite) {
    // The data is put in place by a writable repository, since the one under test cannot create
    // it.
    Repository()->Create(Make("a", "crown"));
    auto config = Config();
    auto repository =
        Repository(config, std::make_shared<ReadOnlyHandler>(std::make_shared<JsonRepositoryFileHandler>(config)));

    EXPECT_EQ(repository->Get("a")->Hat, "crown");
    try {
        repository->Erase(std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::NotSupportedException& error) {
        // Erase raises the refusal directly, whereas Create below wraps the same message in a
        // DataAccessException.
        EXPECT_EQ(error.Message(), "Repository 'items' is read only.");
    }
    const auto error = WriteFailure([&] { repository->Create(Make("b", "cap")); });
    EXPECT_EQ(InnerMessage(error), "Repository 'items' is read only.");
    // The refused record is not kept in memory either, so reads still agree with the file.
    EXPECT_EQ(repository->Get("b"), nullptr);
}

TEST_F(JsonRepositoryTests, AnInterruptedWriteLeavesTheFileAsItWas) {
    auto repository = Repository();
    repository->Create(Make("a", "crown"));
    const std::string before = m_folder.Read("items.json");

    // Throwing here makes the write fail before the new content has taken the place of the old
    // file.
    Runtime::File::SetBeforeReplaceHook([](const std::string&) { throw Runtime::IOException("disk full"); });
    const auto error = WriteFailure([&] { repository->Create(Make("b", "cap")); });
    Runtime::File::SetBeforeReplaceHook({});

    EXPECT_EQ(error.Message(), "Cannot create Costume with id 'b'.");
    EXPECT_EQ(m_folder.Read("items.json"), before);
    EXPECT_THAT(Ids(repository->GetAll()), ElementsAre("a")) << "the list is reloaded from the file";
    std::vector<std::string> leftovers;
    // Lists the whole folder, since a temporary file left by the failed write would not show up by
    // reading items.json.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        leftovers.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(leftovers, ElementsAre("items.json"));
}

TEST_F(JsonRepositoryTests, SearchesAnswerCopiesOfTheMatchingRecords) {
    auto repository = Repository();
    repository->CreateRange({Make("a", "crown"), Make("b", "cap"), Make("c", "crown")});

    const auto crowns = repository->GetByCriteria(HatCriteria{"crown"});
    // Matches come in stored order, with b skipped between a and c.
    EXPECT_THAT(Ids(crowns), ElementsAre("a", "c"));
    // Both pointers stand for record a, but a search hands out a copy and GetAll the stored
    // object.
    EXPECT_NE(crowns.front(), repository->GetAll().front());
    EXPECT_TRUE(repository->GetByCriteria(HatCriteria{"boots"}).empty());
}

using JsonRepositoryTransactionTests = JsonRepositoryTests;

TEST_F(JsonRepositoryTransactionTests, CommitWritesTheStagedChangesOnce) {
    auto repository = Repository();
    repository->Create(Make("a", "crown"));
    const std::string before = m_folder.Read("items.json");

    // From here on, changes made through this repository are visible to its own reads but reach
    // the file at Commit.
    auto transaction = repository->BeginTransaction();
    repository->Create(Make("b", "cap"));
    repository->Update(Make("a", "helmet"));
    EXPECT_EQ(repository->Get("b")->Hat, "cap") << "readers see the staged state";
    EXPECT_EQ(m_folder.Read("items.json"), before);

    transaction->Commit();
    EXPECT_THAT(FileIds("items.json"), ElementsAre("a", "b"));
    EXPECT_EQ(FileRecords("items.json")[0]->Hat, "helmet");
    // The transaction object still exists, but Commit has ended it, so this record is written at
    // once.
    repository->Create(Make("c", "hood"));
    EXPECT_THAT(FileIds("items.json"), ElementsAre("a", "b", "c")) << "writes go to the file again";
    auto next = repository->BeginTransaction();
    EXPECT_NE(next->TransactionId(), transaction->TransactionId());
}

TEST_F(JsonRepositoryTransactionTests, RollbackOrDisposeDropsTheStagedChanges) {
    using End = std::function<void(IRepositoryTransactionAsync&)>;
    // Four ways to end a transaction without committing. They share one test body because they
    // must leave the same state behind.
    const std::vector<std::pair<const char*, End>> ends = {
        {"Rollback", [](IRepositoryTransactionAsync& t) { t.Rollback(); }},
        {"RollbackAsync", [](IRepositoryTransactionAsync& t) { t.RollbackAsync({}).Wait(); }},
        {"Dispose", [](IRepositoryTransactionAsync& t) { t.Dispose(); }},
        {"DisposeAsync", [](IRepositoryTransactionAsync& t) { t.DisposeAsync().Wait(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        // The folder lasts for the whole test, so a file left by the previous pass would make
        // creating a fail as a duplicate. In the first pass there is nothing to remove, which is
        // not an error.
        std::filesystem::remove(m_folder.File("items.json"));
        auto repository = Repository();
        repository->Create(Make("a", "crown"));
        const std::string before = m_folder.Read("items.json");

        auto transaction = repository->BeginTransactionAsync().Result();
        repository->Create(Make("b", "cap"));
        end(*transaction);

        EXPECT_EQ(repository->Get("b"), nullptr);
        EXPECT_EQ(m_folder.Read("items.json"), before);
        // Beginning again shows that the ended transaction was released; one still held would make
        // this throw.
        EXPECT_NO_THROW(repository->BeginTransaction()->Dispose());
    }
}

TEST_F(JsonRepositoryTransactionTests, ASecondBeginIsRefusedByTheCallItself) {
    auto repository = Repository();
    auto transaction = repository->BeginTransaction();
    try {
        repository->BeginTransaction();
        ADD_FAILURE() << "no error";
    } catch (const DataAccessException& error) {
        EXPECT_EQ(error.Message(), "Only one active transaction per thread is allowed.");
    }
    // The asynchronous form also throws from the call and not through its task, unlike CreateAsync
    // given a null record. The cast discards the result.
    EXPECT_THROW(static_cast<void>(repository->BeginTransactionAsync()), DataAccessException);
    repository->Create(Make("a", "crown"));
    EXPECT_FALSE(m_folder.Exists("items.json")) << "the first transaction is still open";
}

TEST_F(JsonRepositoryTransactionTests, AFailingWriteDropsEveryStagedRecord) {
    auto repository = Repository();
    repository->Create(Make("x", "crown"));
    const std::string before = m_folder.Read("items.json");

    auto first = repository->BeginTransaction();
    repository->CreateRange({Make("p", "cap"), Make("q", "hood")});
    // The duplicate x ends the whole transaction and not just this call, so p and q, staged
    // without trouble before it, are lost too.
    WriteFailure([&] { repository->Create(Make("x", "helmet")); });

    EXPECT_EQ(repository->Get("p"), nullptr);
    EXPECT_EQ(repository->Get("q"), nullptr);
    // Committing a dropped transaction is accepted and does nothing, so a caller gets no error
    // here that its changes are gone.
    first->Commit();  // the transaction was dropped: the file keeps its own content
    EXPECT_EQ(m_folder.Read("items.json"), before);
    EXPECT_NO_THROW(repository->BeginTransaction()->Dispose());
}

TEST_F(JsonRepositoryTransactionTests, AnEndedTransactionLeavesANewerOneAlone) {
    auto repository = Repository();
    repository->Create(Make("a", "crown"));
    const std::string before = m_folder.Read("items.json");

    auto first = repository->BeginTransaction();
    first->Rollback();
    auto second = repository->BeginTransaction();
    repository->Create(Make("b", "cap"));

    // A transaction may end only itself. These calls go through the first object while the second
    // is open, and must neither drop b nor write it out.
    first->Rollback();
    first->Dispose();
    first->Commit();
    EXPECT_EQ(repository->Get("b")->Hat, "cap") << "the newer transaction keeps its staged record";
    EXPECT_EQ(m_folder.Read("items.json"), before) << "the older commit wrote nothing";
    EXPECT_THROW(repository->BeginTransaction(), DataAccessException) << "the newer one is still held";

    second->Commit();
    EXPECT_THAT(FileIds("items.json"), ElementsAre("a", "b"));
}

TEST_F(JsonRepositoryTransactionTests, AFailedCommitKeepsTheTransactionOpen) {
    auto config = Config();
    // Uses a subfolder, so the test can remove it halfway and leave the fixture's own folder
    // alone.
    config->RepositoryPath = m_folder.File("gone");
    std::filesystem::create_directory(*config->RepositoryPath);
    auto repository = Repository(config);
    repository->Create(Make("a", "crown"));

    auto transaction = repository->BeginTransaction();
    repository->Create(Make("b", "cap"));
    // Takes away the directory that Commit writes to, so the failure comes from the disk and not
    // from the staged records.
    std::filesystem::remove_all(*config->RepositoryPath);

    // The storage error arrives as it is, not wrapped in a DataAccessException as with a failing
    // Create.
    EXPECT_THROW(transaction->Commit(), Runtime::DirectoryNotFoundException);
    // The failed commit neither loses b nor releases the transaction. The caller has to end it, as
    // Dispose does below, before another can begin.
    EXPECT_THROW(repository->BeginTransaction(), DataAccessException);
    EXPECT_NE(repository->Get("b"), nullptr);
    transaction->Dispose();
    EXPECT_NO_THROW(repository->BeginTransaction()->Dispose());
}

TEST_F(JsonRepositoryTransactionTests, DisposingTheRepositoryRollsBackItsTransaction) {
    auto repository = Repository();
    repository->Create(Make("a", "crown"));
    const std::string before = m_folder.Read("items.json");
    auto transaction = repository->BeginTransaction();
    repository->Create(Make("b", "cap"));

    // Ends the open transaction without writing b. The repository object still exists, but reads
    // now throw.
    repository->Dispose();
    EXPECT_EQ(m_folder.Read("items.json"), before);
    EXPECT_THROW(repository->Get("a"), Runtime::ObjectDisposedException) << "the dropped context cannot load again";
    // Lets go of the test's hold on the repository while the transaction object lives on, so the
    // Rollback below has to cope without it.
    repository.reset();
    EXPECT_NO_THROW(transaction->Rollback()) << "a transaction outliving its repository does nothing";
}

}  // namespace JsonRepositoryTesting
}  // namespace Brask::Commons::System::DataAccess::Json
