/*
 * Checks the data access contracts with small repositories written for the tests: lookups that
 * must find something, record defaults and JSON, the exception type, and the interfaces for
 * GUID-keyed items. A plain lookup answers null for an unknown id, and the GetNonNull helpers turn
 * that null into an ItemNotFoundException. MapRepository supplies the answers and can be switched
 * between immediate, delayed and failing ones. QuestStore implements the wide set of interfaces
 * and mainly has to compile and convert to its bases.
 */
#include "commons/data_access/DataAccessException.h"
#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/IRepository.h"
#include "commons/data_access/ISearchableRepository.h"
#include "commons/data_access/ITransactionalRepository.h"
#include "commons/data_access/ModifiableItemExtensions.h"
#include "commons/data_access/ReadOnlyRepositoryExtensions.h"
#include "commons/data_access/RepositoryItemBase.h"

#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/DateTime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Commons::System::DataAccess {
namespace {

using Runtime::DateTime;
using Runtime::Guid;

struct Costume : RepositoryItemBase<std::string> {
    std::string Hat;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The base members are visited first, which puts Id and CreatedAt ahead of Hat in the JSON
        // text.
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Hat", s.Hat);
    }
};

// Leaves the id type at its default, which is Guid, so its id starts as the zero GUID.
struct Quest : RepositoryItemBase<> {};

// A repository over a map, answering GetAsync through a completion source
// when one is set.
template <class T, class TId>
class MapRepository : public IReadOnlyRepositoryAsync<T, TId> {
public:
    std::shared_ptr<T> Get(const TId& id) override {
        // Uses find because operator[] would insert an empty record for an unknown id.
        auto found = records.find(id);
        return found == records.end() ? nullptr : found->second;
    }
    Runtime::Task<std::shared_ptr<T>> GetAsync(TId id) override {
        // A set failure wins over a pending answer, and both win over the map. A test must clear
        // pending before the map is consulted again.
        if (failure) return Runtime::FromException<std::shared_ptr<T>>(failure);
        if (pending) return pending->Task();
        return Runtime::FromResult(Get(id));
    }

    std::map<TId, std::shared_ptr<T>> records;
    std::shared_ptr<Runtime::TaskCompletionSource<std::shared_ptr<T>>> pending;
    std::exception_ptr failure;
};

// Returns a copy of the caught exception so that the test can inspect it. ADD_FAILURE records the
// missing exception but does not leave the function, which still has to return a value; the blank
// exception serves for that. Other exception types pass through to the caller.
template <class F>
ItemNotFoundException NotFound(F call) {
    try {
        call();
    } catch (const ItemNotFoundException& error) {
        return error;
    }
    ADD_FAILURE() << "no ItemNotFoundException";
    return ItemNotFoundException("", "");
}

TEST(RepositoryExtensionsTests, GetNonNullNamesTheRequestedTypeAndTheId) {
    MapRepository<Costume, std::string> costumes;
    auto crown = std::make_shared<Costume>();
    crown->SetId("crown-1");
    costumes.records["crown-1"] = crown;
    EXPECT_EQ(ReadOnlyRepositoryExtensions::GetNonNull(costumes, "crown-1"), crown);

    // The message names the record type asked for, not the repository class, and quotes the id.
    const auto missing = NotFound([&] { ReadOnlyRepositoryExtensions::GetNonNull(costumes, "hat-7"); });
    EXPECT_EQ(missing.Message(), "Cannot find item of type Costume with id 'hat-7'.");
    EXPECT_EQ(missing.ParamName(), "id");
    // Callers that catch ArgumentException also receive this error.
    EXPECT_NE(dynamic_cast<const Runtime::ArgumentException*>(&missing), nullptr);

    MapRepository<Quest, Guid> quests;
    // The zero GUID is looked up like another id and is written out in full in the message.
    const auto zero = NotFound([&] { ReadOnlyRepositoryExtensions::GetNonNull(quests, Guid()); });
    EXPECT_EQ(zero.Message(), "Cannot find item of type Quest with id '00000000-0000-0000-0000-000000000000'.");
}

TEST(RepositoryExtensionsTests, GetNonNullAsyncVerifiesWhatTheRepositoryAnswers) {
    MapRepository<Costume, std::string> costumes;
    // Leaves the lookup unanswered at first, so the helper must return an unfinished task.
    costumes.pending = std::make_shared<Runtime::TaskCompletionSource<std::shared_ptr<Costume>>>();
    Runtime::Task<std::shared_ptr<Costume>> found = ReadOnlyRepositoryExtensions::GetNonNullAsync(costumes, "hat-7");
    EXPECT_FALSE(found.IsCompleted());
    // This record has no id although "hat-7" was asked for. The helper accepts it, so it tests for
    // null and does not compare ids.
    auto hat = std::make_shared<Costume>();
    costumes.pending->SetResult(hat);
    EXPECT_EQ(found.Result(), hat);

    // Without the pending source the lookup goes to the empty map and completes at once with null.
    costumes.pending.reset();
    Runtime::Task<std::shared_ptr<Costume>> missing = ReadOnlyRepositoryExtensions::GetNonNullAsync(costumes, "hat-7");
    // The error is stored in the task and not thrown by the call itself; await_resume then
    // rethrows it with its own type.
    ASSERT_TRUE(missing.IsFaulted());
    const auto error = NotFound([&] { missing.GetAwaiter().await_resume(); });
    EXPECT_EQ(error.Message(), "Cannot find item of type Costume with id 'hat-7'.");

    // The repository's own errors pass through unchanged.
    costumes.failure = std::make_exception_ptr(DataAccessException("load failed"));
    Runtime::Task<std::shared_ptr<Costume>> failed = ReadOnlyRepositoryExtensions::GetNonNullAsync(costumes, "x");
    EXPECT_THROW(failed.GetAwaiter().await_resume(), DataAccessException);
}

TEST(RepositoryItemTests, ANewRecordHasDefaultsAndTheLatestChangeTime) {
    Costume costume;
    EXPECT_EQ(costume.Id(), "");
    // A new record carries the first representable date, not the current time, until CreatedAt is
    // set.
    EXPECT_EQ(costume.CreatedAt(), DateTime(1, 1, 1));
    EXPECT_EQ(costume.ModifiedAt(), std::nullopt);
    EXPECT_EQ(Quest().Id(), Guid());

    const DateTime created(2024, 5, 1);
    costume.SetCreatedAt(created);
    EXPECT_EQ(ModifiableItemExtensions::CreatedOrModifiedAt(costume), created);
    const DateTime earlier(2024, 4, 1);
    // The modification date wins whenever it is set; the two dates are not compared. With creation
    // on 1 May and modification on 1 April the answer is 1 April.
    costume.SetModifiedAt(earlier);
    EXPECT_EQ(ModifiableItemExtensions::CreatedOrModifiedAt(costume), earlier) << "even when before CreatedAt";
}

TEST(RepositoryItemTests, JsonCarriesTheBaseMembersBesideTheRecordsOwn) {
    Costume costume;
    costume.SetId("hat-7");
    costume.SetCreatedAt(DateTime(2024, 5, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    costume.Hat = "crown";
    // ModifiedAt has no value and is left out, not written as null. The Z at the end of the date
    // comes from its Utc kind.
    EXPECT_EQ(Runtime::Json::Serialize(costume), R"({"Id":"hat-7","CreatedAt":"2024-05-01T12:00:00Z","Hat":"crown"})");

    const auto read = Runtime::Json::Deserialize<Costume>(
        R"({"Id":"hat-8","CreatedAt":"2024-05-01T12:00:00Z","ModifiedAt":"2024-06-01T00:00:00Z","Hat":"cap"})");
    EXPECT_EQ(read.Id(), "hat-8");
    // The Z in the text is read back as the Utc kind, and the optional member is filled because
    // its key is present.
    EXPECT_EQ(read.ModifiedAt(), DateTime(2024, 6, 1, 0, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(read.Hat, "cap");
}

TEST(RepositoryErrorTests, DataAccessExceptionKeepsItsMessageAndCause) {
    // Without a message the text is built from the type name, written with dots instead of the C++
    // colons.
    EXPECT_EQ(DataAccessException().Message(),
              "Exception of type 'Brask.Commons.System.DataAccess.DataAccessException' was thrown.");
    const auto cause = std::make_exception_ptr(Runtime::IOException("disk full"));
    const DataAccessException error("save failed", cause);
    EXPECT_EQ(error.Message(), "save failed");
    // Compares the pointers, so the cause must be the same exception object and not a copy.
    EXPECT_EQ(error.InnerException(), cause);
    EXPECT_EQ(error.FullTypeName(), "Brask.Commons.System.DataAccess.DataAccessException");
}

// A GUID-keyed repository of every kind meets both the full and the
// shorthand names, and each shared base once.
class QuestStore : public IRepositoryAsync<Quest>,
                   public IRangeRepositoryAsync<Quest>,
                   public ISearchableRepositoryAsync<Quest, std::string> {
public:
    // Finds nothing for any id; the last test relies on this to make GetNonNull throw.
    std::shared_ptr<Quest> Get(const Guid&) override { return nullptr; }
    Runtime::Task<std::shared_ptr<Quest>> GetAsync(Guid) override {
        return Runtime::FromResult(std::shared_ptr<Quest>());
    }
    // The writing methods hand back the item they were given and store nothing, so a created quest
    // cannot be read afterwards.
    std::shared_ptr<Quest> Create(std::shared_ptr<Quest> item) override { return item; }
    std::shared_ptr<Quest> Update(std::shared_ptr<Quest> item) override { return item; }
    void Delete(const Guid&) override {}
    void Delete(std::shared_ptr<Quest>) override {}
    Runtime::Task<std::shared_ptr<Quest>> CreateAsync(std::shared_ptr<Quest> item) override {
        return Runtime::FromResult(item);
    }
    Runtime::Task<std::shared_ptr<Quest>> UpdateAsync(std::shared_ptr<Quest> item) override {
        return Runtime::FromResult(item);
    }
    Runtime::Task<void> DeleteAsync(Guid) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> DeleteAsync(std::shared_ptr<Quest>) override { return Runtime::CompletedTask(); }
    std::vector<std::shared_ptr<Quest>> GetRange(const std::vector<Guid>&) override { return {}; }
    Runtime::Task<std::vector<std::shared_ptr<Quest>>> GetRangeAsync(std::vector<Guid>) override {
        return Runtime::FromResult(std::vector<std::shared_ptr<Quest>>());
    }
    std::vector<std::shared_ptr<Quest>> CreateRange(std::vector<std::shared_ptr<Quest>> items) override {
        return items;
    }
    std::vector<std::shared_ptr<Quest>> UpdateRange(std::vector<std::shared_ptr<Quest>> items) override {
        return items;
    }
    void DeleteRange(const std::vector<Guid>&) override {}
    void DeleteRange(const std::vector<std::shared_ptr<Quest>>&) override {}
    Runtime::Task<std::vector<std::shared_ptr<Quest>>> CreateRangeAsync(
        std::vector<std::shared_ptr<Quest>> items) override {
        return Runtime::FromResult(items);
    }
    Runtime::Task<std::vector<std::shared_ptr<Quest>>> UpdateRangeAsync(
        std::vector<std::shared_ptr<Quest>> items) override {
        return Runtime::FromResult(items);
    }
    Runtime::Task<void> DeleteRangeAsync(std::vector<Guid>) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> DeleteRangeAsync(std::vector<std::shared_ptr<Quest>>) override {
        return Runtime::CompletedTask();
    }
    std::vector<std::shared_ptr<Quest>> GetByCriteria(const std::string&) override { return {}; }
    Runtime::Task<std::vector<std::shared_ptr<Quest>>> GetByCriteriaAsync(std::string) override {
        return Runtime::FromResult(std::vector<std::shared_ptr<Quest>>());
    }
};

TEST(RepositoryContractTests, GuidShorthandsAreTheFullContracts) {
    // Checked at compile time: the short name must be the very same type as the full one, not
    // merely convertible to it.
    static_assert(std::is_same_v<IRepositoryAsync<Quest>, IRepositoryAsync<Quest, Guid>>);
    static_assert(std::is_same_v<IReadOnlyRangeRepositoryAsync1<Quest>, IReadOnlyRangeRepositoryAsync<Quest, Guid>>);
    static_assert(std::is_same_v<IRepositoryItem<>, IRepositoryItem<Guid>>);
    auto store = std::make_shared<QuestStore>();
    // Converting to a base compiles only if that base is unambiguous. QuestStore reaches the read
    // interfaces through several parents, so this line and the next would fail to build if one of
    // them were present twice.
    std::shared_ptr<IReadOnlyRepository<Quest>> reader = store;
    std::shared_ptr<IReadOnlyRangeRepository<Quest, Guid>> ranges = store;
    EXPECT_EQ(reader->Get(Guid()), nullptr);
    EXPECT_TRUE(ranges->GetRange({}).empty());
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((ReadOnlyRepositoryExtensions::GetNonNull<Quest, Guid>(*store, Guid())), ItemNotFoundException);
}

}  // namespace
}  // namespace Brask::Commons::System::DataAccess
