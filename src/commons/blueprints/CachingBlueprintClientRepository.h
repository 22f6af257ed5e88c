#pragma once
// A blueprint resource kept in a local JSON file and brought up to date
// incrementally from another blueprint repository (the server's, as a rule).
//
// The first read of a context loads the file (a missing file, or one that
// does not parse under FlushContentOnDeserializationErrors, is an empty
// list), asks the source for the updates since the newest local entry and
// merges them; later reads are served from memory until GetUpdatesAsync
// refreshes again or the context is erased. Merging: each updated record
// replaces the local record with its id (the first one) and goes to the end,
// in the order received; then, when the answer lists all item infos, only
// the records it names remain, in its order. The file is rewritten only when
// the answer carried updated records.
//
// Searches are the source's (a server request), not the local records'.
//
// Errors: a failed update request leaves memory and file as they were; a
// failed refresh during a load fails the read, and the context loads again
// on the next one. A failed save after a merge keeps the merge in memory.
//
// Threads: update cycles are serialised by a lock of their own; otherwise as
// the JSON file repository.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/blueprints/BlueprintMerge.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/data_access/JsonRepositoryBase.h"
#include "commons/data_access/ModifiableItemExtensions.h"
#include "engine/Debug.h"
#include "runtime/tasks/AsyncSemaphore.h"

namespace Brask::Commons::Blueprints::Client {

template <class TItem, class TId>
class CachingBlueprintClientRepository : public System::DataAccess::Json::JsonRepositoryBase<TItem, TId>,
                                         public virtual IBlueprintRepository<TItem, TId> {
    using Base = System::DataAccess::Json::JsonRepositoryBase<TItem, TId>;

public:
    using typename Base::Item;
    using typename Base::ItemList;
    using typename Base::ItemListPtr;
    using UpdatesType = Updates::BlueprintUpdates<TItem, TId>;
    using ItemInfos = std::vector<Updates::BlueprintItemInfo<TId>>;

    // A null file handler selects the plain file handler over the config.
    CachingBlueprintClientRepository(std::shared_ptr<IBlueprintRepository<TItem, TId>> baseRepository,
                                     std::shared_ptr<typename Base::IJsonSerializer> serializer,
                                     std::shared_ptr<System::DataAccess::Json::JsonRepositoryConfig> config,
                                     std::shared_ptr<System::DataAccess::Json::IJsonRepositoryFileHandler> fileHandler)
        : Base(std::move(serializer), std::move(config), std::move(fileHandler), nullptr),
          m_lock(std::make_unique<Runtime::AsyncSemaphore>(1)),
          m_baseRepository(std::move(baseRepository)) {
        if (!m_baseRepository) throw Runtime::ArgumentNullException("baseRepository");
    }

    ItemList GetAll() override { return Base::GetAll(); }

    ItemList GetByCriteria(const BlueprintCriteria& criteria) override {
        return m_baseRepository->GetByCriteria(criteria);
    }

    // Refreshes the current context from the source (since the newest local
    // entry when the date is the default) and answers the source's updates
    // unchanged.
    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        Runtime::Task<void> waiting = m_lock->WaitAsync(cancellationToken);
        co_await waiting;
        System::DataAccess::Json::JsonRepositoryDetail::LockRelease release(*m_lock);
        const std::string context = this->CurrentContext();
        Runtime::Task<ItemListPtr> loading = this->GetEntitiesAsync(context, cancellationToken);
        ItemListPtr records = co_await loading;
        Runtime::Task<UpdatesType> asking = GetUpdatesAsync(records, cancellationToken, createdOrModifiedAfter);
        UpdatesType updates = co_await asking;
        Runtime::Task<ItemListPtr> merging = GetUpdatedEntitiesAsync(records, updates, cancellationToken);
        ItemListPtr merged = co_await merging;
        this->SetEntities(context, merged);
        co_return updates;
    }

protected:
    Runtime::Task<ItemListPtr> LoadEntitiesAsync(Runtime::CancellationToken cancellationToken) override {
        Runtime::Task<ItemListPtr> reading = Base::LoadEntitiesAsync(cancellationToken);
        ItemListPtr entities = co_await reading;
        Runtime::Task<UpdatesType> asking = GetUpdatesAsync(entities, cancellationToken, Runtime::DateTime());
        UpdatesType updates = co_await asking;
        Runtime::Task<ItemListPtr> merging = GetUpdatedEntitiesAsync(entities, updates, std::move(cancellationToken));
        co_return co_await merging;
    }

    ItemListPtr GetDefaultList() override { return std::make_shared<ItemList>(); }

private:
    // The newest CreatedOrModifiedAt of the records; the earliest date when
    // there are none.
    static Runtime::DateTime NewestEntryDate(const ItemList& entities) {
        Runtime::DateTime newest;
        bool any = false;
        for (const Item& entity : entities) {
            const Runtime::DateTime at = System::DataAccess::ModifiableItemExtensions::CreatedOrModifiedAt(*entity);
            if (!any || at > newest) newest = at;
            any = true;
        }
        return newest;
    }

    Runtime::Task<UpdatesType> GetUpdatesAsync(ItemListPtr entities, Runtime::CancellationToken cancellationToken,
                                               Runtime::DateTime createdOrModifiedAfter) {
        const Runtime::DateTime after =
            createdOrModifiedAfter.Ticks() == 0 ? NewestEntryDate(*entities) : createdOrModifiedAfter;
        return m_baseRepository->GetUpdatesAsync(after, std::move(cancellationToken));
    }

    // Edits `entities` in place (removals, appends), then gives the list
    // synchronised with the item infos; saves it when records came.
    Runtime::Task<ItemListPtr> GetUpdatedEntitiesAsync(ItemListPtr entities, UpdatesType updates,
                                                       Runtime::CancellationToken cancellationToken) {
        if (!updates.UpdatedItems) throw Runtime::ArgumentNullException("source");
        bool recordsCame = false;
        ItemListPtr synced = Updates::MergeUpdates(entities, updates.UpdatedItems ? &*updates.UpdatedItems : nullptr,
                                                   updates.AllItemInfos, this->RepositoryName(), recordsCame);
        if (!recordsCame) co_return synced;
        Runtime::Task<void> saving = this->SaveEntitiesAsync(*synced, std::move(cancellationToken));
        co_await saving;
        co_return synced;
    }

    std::unique_ptr<Runtime::AsyncSemaphore> m_lock;
    std::shared_ptr<IBlueprintRepository<TItem, TId>> m_baseRepository;
};

}  // namespace Brask::Commons::Blueprints::Client
