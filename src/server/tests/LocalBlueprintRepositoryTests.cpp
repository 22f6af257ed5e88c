// Local blueprint repositories answering the blueprint contract from their
// own records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Exception.h"
#include "server/model/blueprints/ReadOnlyBlueprintRepositoryAsyncBase.h"

namespace LocalBlueprintTesting {

using namespace Brask::Tezra::GameServer::Common::Blueprints;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using ::testing::ElementsAre;

struct Catalogue : Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {};

class LocalCatalogue final : public ReadOnlyBlueprintRepositoryAsyncBase<Catalogue, std::string> {
public:
    ItemList Records;
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken) override { co_return Records; }
};

std::shared_ptr<Catalogue> Record(std::string id, DateTime created, std::optional<DateTime> modified = {}) {
    auto record = std::make_shared<Catalogue>();
    record->SetId(std::move(id));
    record->SetCreatedAt(created);
    record->SetModifiedAt(modified);
    return record;
}

template <class T>
T Await(Runtime::Task<T> task) {
    task.Wait();
    return task.Result();
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<Catalogue>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record->Id());
    return ids;
}

TEST(LocalBlueprintRepositoryTest, UpdatesAndLastTime) {
    LocalCatalogue empty;
    const auto none = Await(empty.GetUpdatesAsync(DateTime(), {}));
    EXPECT_TRUE(none.AllItemInfos->empty());
    EXPECT_TRUE(none.UpdatedItems->empty());
    EXPECT_EQ(Await(empty.GetLastUpdatedTimeAsync({})).second, DateTime::MaxValue());

    const DateTime asked(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    LocalCatalogue catalogue;
    catalogue.Records = {Record("old", asked.AddDays(-2), asked.AddDays(-1)),
                         Record("touched", asked.AddDays(-2), asked.AddDays(1)), Record("equal", asked),
                         Record("new", asked.AddDays(2))};
    const auto updates = Await(catalogue.GetUpdatesAsync(asked, {}));
    std::vector<std::string> infos;
    for (const auto& info : *updates.AllItemInfos) infos.push_back(info.Id);
    EXPECT_THAT(infos, ElementsAre("old", "touched", "equal", "new"));
    EXPECT_THAT(Ids(*updates.UpdatedItems), ElementsAre("touched", "new"));
    EXPECT_EQ(Await(catalogue.GetLastUpdatedTimeAsync({})).second, asked.AddDays(2));
}

// The update answers of a copied or assigned repository come from its own
// records, not from the repository it was copied from.
TEST(LocalBlueprintRepositoryTest, ACopyAnswersFromItsOwnRecords) {
    const DateTime at(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    LocalCatalogue original;
    original.Records = {Record("a", at)};
    LocalCatalogue copy = original;
    copy.Records.push_back(Record("b", at.AddDays(1)));
    LocalCatalogue assigned;
    assigned = original;
    assigned.Records.push_back(Record("c", at.AddDays(2)));
    for (auto [repository, expected, latest] :
         {std::tuple{&copy, std::vector<std::string>{"a", "b"}, at.AddDays(1)},
          std::tuple{&assigned, std::vector<std::string>{"a", "c"}, at.AddDays(2)}}) {
        const auto updates = Await(repository->GetUpdatesAsync(DateTime(), {}));
        std::vector<std::string> infos;
        for (const auto& info : *updates.AllItemInfos) infos.push_back(info.Id);
        EXPECT_EQ(infos, expected);
        EXPECT_EQ(Await(repository->GetLastUpdatedTimeAsync({})).second, latest);
    }
}

TEST(LocalBlueprintRepositoryTest, Reads) {
    const DateTime at(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    LocalCatalogue catalogue;
    catalogue.Records = {Record("a", at), Record("b", at), Record("c", at)};
    EXPECT_THAT(Ids(catalogue.GetRange({"c", "a", "x"})), ElementsAre("a", "c"));
    EXPECT_EQ(catalogue.Get("b")->Id(), "b");
    EXPECT_EQ(catalogue.Get("x"), nullptr);
    EXPECT_EQ(catalogue.GetByCriteria({}).size(), 3u);
    EXPECT_EQ(catalogue.GetAll().size(), 3u);
    catalogue.Records.push_back(Record("b", at));
    EXPECT_THROW(catalogue.Get("b"), Runtime::InvalidOperationException);
    EXPECT_THROW(catalogue.EqualityComparer(), Runtime::NotSupportedException);
}

}  // namespace LocalBlueprintTesting
