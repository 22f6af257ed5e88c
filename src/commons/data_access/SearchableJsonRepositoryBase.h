#pragma once
// A JSON file repository that also answers searches: a subclass turns a
// criteria object into a predicate over one record (CreateExpression), and
// the search answers copies of the current context's matching records, in
// list order, taken when the search runs.
//
// Threads and errors: as JsonRepositoryBase.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "commons/data_access/ISearchableRepository.h"
#include "commons/data_access/JsonRepositoryBase.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess::Json {

template <class TItem, class TCriteria, class TId = Runtime::Guid>
class SearchableJsonRepositoryBase : public JsonRepositoryBase<TItem, TId>,
                                     public virtual ISearchableRepositoryAsync<TItem, TCriteria, TId> {
    using Base = JsonRepositoryBase<TItem, TId>;

public:
    using typename Base::Item;
    using typename Base::ItemList;

    ItemList GetByCriteria(const TCriteria& criteria) override {
        return Threading::Tasks::TaskHelper::Sync([this, criteria] { return GetByCriteriaAsync(criteria); });
    }

    Runtime::Task<ItemList> GetByCriteriaAsync(TCriteria criteria) override {
        return GetByCriteriaAsync(std::move(criteria), Runtime::CancellationToken::None());
    }

    // Loads the current context (the token reaches the load).
    virtual Runtime::Task<ItemList> GetByCriteriaAsync(TCriteria criteria,
                                                       Runtime::CancellationToken cancellationToken) {
        const std::function<bool(const TItem&)> matches = CreateExpression(criteria);
        typename Base::ItemListPtr list = co_await this->GetEntitiesAsync(std::move(cancellationToken));
        ItemList found;
        for (const Item& record : *list) {
            if (matches(*record)) found.push_back(this->Map(record));
        }
        co_return found;
    }

protected:
    SearchableJsonRepositoryBase(std::shared_ptr<typename Base::IJsonSerializer> serializer,
                                 std::shared_ptr<IReadOnlyJsonRepositoryFileHandler> readOnlyFileHandler,
                                 std::shared_ptr<JsonRepositoryConfig> config)
        : Base(std::move(serializer), std::move(readOnlyFileHandler), std::move(config), nullptr) {}

    SearchableJsonRepositoryBase(std::shared_ptr<typename Base::IJsonSerializer> serializer,
                                 std::shared_ptr<JsonRepositoryConfig> config,
                                 std::shared_ptr<IJsonRepositoryFileHandler> fileHandler)
        : Base(std::move(serializer), std::move(config), std::move(fileHandler), nullptr) {}

    // Whether a record matches `criteria`.
    virtual std::function<bool(const TItem&)> CreateExpression(const TCriteria& criteria) = 0;
};

}  // namespace Brask::Commons::System::DataAccess::Json
