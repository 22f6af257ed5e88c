#pragma once
// The serving side of a blueprint resource: its records in a JSON file
// (the searchable JSON repository), searched by date, and the update answer
// of the incremental refresh. For the earliest date the answer is every
// record without item infos (so a client that merges it keeps records the
// server no longer has); for any later date it is the records changed after
// it and the ids of all records in stored order.
//
// Threads and errors: as the JSON file repository.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/blueprints/BlueprintCriteria.h"
#include "commons/blueprints/BlueprintCriteriaExtensions.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/data_access/SearchableJsonRepositoryBase.h"
#include "runtime/Guid.h"

namespace Brask::Commons::Blueprints::Server {

// JsonBlueprintRepositoryBase<TItem> is the GUID-keyed form.
template <class TItem, class TId = Runtime::Guid>
class JsonBlueprintRepositoryBase
    : public System::DataAccess::Json::SearchableJsonRepositoryBase<TItem, BlueprintCriteria, TId>,
      public virtual IBlueprintRepositoryAsync<TItem, TId> {
    using Base = System::DataAccess::Json::SearchableJsonRepositoryBase<TItem, BlueprintCriteria, TId>;

public:
    using typename Base::Item;
    using typename Base::ItemList;
    using UpdatesType = Updates::BlueprintUpdates<TItem, TId>;

    ItemList GetAll() override { return Base::GetAll(); }

    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        Runtime::Task<ItemList> loading = this->GetAllAsync(cancellationToken);
        ItemList all = co_await loading;
        UpdatesType updates;
        if (createdOrModifiedAfter == Runtime::DateTime::MinValue()) {
            updates.UpdatedItems = std::move(all);
            co_return updates;
        }
        std::vector<Updates::BlueprintItemInfo<TId>> infos;
        infos.reserve(all.size());
        for (const Item& record : all) infos.push_back(Updates::BlueprintItemInfo<TId>{record->Id()});
        updates.AllItemInfos = std::move(infos);
        Runtime::Task<ItemList> searching =
            this->GetByCriteriaAsync(BlueprintCriteria(createdOrModifiedAfter), std::move(cancellationToken));
        updates.UpdatedItems = co_await searching;
        co_return updates;
    }

protected:
    JsonBlueprintRepositoryBase(std::shared_ptr<typename Base::IJsonSerializer> serializer,
                                std::shared_ptr<System::DataAccess::Json::JsonRepositoryConfig> config,
                                std::shared_ptr<System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler)
        : Base(std::move(serializer), std::move(config), std::move(fileHandler)) {}

    std::function<bool(const TItem&)> CreateExpression(const BlueprintCriteria& criteria) override {
        return BlueprintCriteriaExtensions::CreateExpression<TItem>(criteria);
    }
};

// The text-keyed form.
template <class TItem>
class JsonStringIdBlueprintRepositoryBase : public JsonBlueprintRepositoryBase<TItem, std::string> {
protected:
    using JsonBlueprintRepositoryBase<TItem, std::string>::JsonBlueprintRepositoryBase;
};

}  // namespace Brask::Commons::Blueprints::Server
