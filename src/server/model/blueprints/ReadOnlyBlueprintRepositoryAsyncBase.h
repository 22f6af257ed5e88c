#pragma once
// Blueprint repositories that hold their records locally: a derived class
// supplies GetAllAsync and gets the whole read contract, update answers and
// the kind's last-update time from it (BlueprintUpdatesFactory). Each
// operation reads all records once. "Later than" is strict throughout.
//
// Threads: as the derived GetAllAsync; the blocking forms run the
// asynchronous call on the task pool and block for it.

#include <algorithm>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/data_access/ModifiableItemExtensions.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

template <class TItem, class TId>
class BlueprintUpdatesFactory {
public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;

    // The repository must outlive the factory.
    explicit BlueprintUpdatesFactory(::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<TItem>& repository)
        : m_repository(repository) {}

    // Every record's id, and the records created or modified later than the
    // time, both in record order.
    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) {
        Runtime::Task<ItemList> reading = m_repository.GetAllAsync(std::move(cancellationToken));
        const ItemList records = co_await reading;
        UpdatesType updates;
        updates.AllItemInfos.emplace();
        updates.UpdatedItems.emplace();
        for (const Item& record : records) {
            updates.AllItemInfos->push_back({record->Id()});
            const std::optional<Runtime::DateTime> modifiedAt = record->ModifiedAt();
            if (record->CreatedAt() > createdOrModifiedAfter || (modifiedAt && *modifiedAt > createdOrModifiedAfter))
                updates.UpdatedItems->push_back(record);
        }
        co_return updates;
    }

    // The greatest creation or modification time; the maximum date-time when
    // there are no records.
    Runtime::Task<std::pair<std::type_index, Runtime::DateTime>> GetLastUpdatedTimeAsync(
        Runtime::CancellationToken cancellationToken) {
        Runtime::Task<ItemList> reading = m_repository.GetAllAsync(std::move(cancellationToken));
        const ItemList records = co_await reading;
        if (records.empty()) co_return std::pair{std::type_index(typeid(TItem)), Runtime::DateTime::MaxValue()};
        Runtime::DateTime latest;
        for (const Item& record : records) {
            latest = std::max(latest, record->CreatedAt());
            if (const auto modifiedAt = record->ModifiedAt()) latest = std::max(latest, *modifiedAt);
        }
        co_return std::pair{std::type_index(typeid(TItem)), latest};
    }

private:
    ::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<TItem>& m_repository;
};

// Gives a repository that can read all its records the update answer and
// the kind's last-update time; a derived class supplies GetAllAsync.
template <class TItem, class TId>
class BlueprintRepositoryBase : public virtual ::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<TItem>,
                                public virtual IRemoteBlueprintRepository {
public:
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;

    virtual Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                                       Runtime::CancellationToken cancellationToken) {
        return m_updatesFactory.GetUpdatesAsync(createdOrModifiedAfter, std::move(cancellationToken));
    }
    Runtime::Task<std::pair<std::type_index, Runtime::DateTime>> GetLastUpdatedTimeAsync(
        Runtime::CancellationToken cancellationToken) override {
        return m_updatesFactory.GetLastUpdatedTimeAsync(std::move(cancellationToken));
    }

protected:
    BlueprintRepositoryBase() : m_updatesFactory(*this) {}
    // The factory is bound to the object that holds it, never to the one
    // copied from: a copy answers from its own records.
    BlueprintRepositoryBase(const BlueprintRepositoryBase& other)
        : ::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<TItem>(other),
          IRemoteBlueprintRepository(other),
          m_updatesFactory(*this) {}
    BlueprintRepositoryBase& operator=(const BlueprintRepositoryBase&) { return *this; }

private:
    BlueprintUpdatesFactory<TItem, TId> m_updatesFactory;
};

template <class TItem, class TId>
class ReadOnlyBlueprintRepositoryAsyncBase : public BlueprintRepositoryBase<TItem, TId>,
                                             public virtual IBlueprintAsyncRepository<TItem, TId> {
public:
    using Item = std::shared_ptr<TItem>;
    using ItemList = std::vector<Item>;
    using UpdatesType = ::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>;

    Runtime::Task<UpdatesType> GetUpdatesAsync(Runtime::DateTime createdOrModifiedAfter,
                                               Runtime::CancellationToken cancellationToken) override {
        return BlueprintRepositoryBase<TItem, TId>::GetUpdatesAsync(createdOrModifiedAfter,
                                                                    std::move(cancellationToken));
    }

    // Null when no record has the id; two records with it raise
    // InvalidOperationException.
    Runtime::Task<Item> GetAsync(TId id) override {
        Runtime::Task<ItemList> reading = this->GetAllAsync(Runtime::CancellationToken::None());
        const ItemList records = co_await reading;
        Item found;
        for (const Item& record : records) {
            if (!(record->Id() == id)) continue;
            if (found) throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
            found = record;
        }
        co_return found;
    }

    // In record order, each record once.
    Runtime::Task<ItemList> GetRangeAsync(std::vector<TId> ids) override {
        Runtime::Task<ItemList> reading = this->GetAllAsync(Runtime::CancellationToken::None());
        const ItemList records = co_await reading;
        ItemList result;
        for (const Item& record : records) {
            if (std::find(ids.begin(), ids.end(), record->Id()) != ids.end()) result.push_back(record);
        }
        co_return result;
    }

    Runtime::Task<ItemList> GetByCriteriaAsync(::Brask::Commons::Blueprints::BlueprintCriteria criteria) override {
        Runtime::Task<ItemList> reading = this->GetAllAsync(Runtime::CancellationToken::None());
        const ItemList records = co_await reading;
        ItemList result;
        for (const Item& record : records) {
            if (::Brask::Commons::System::DataAccess::ModifiableItemExtensions::CreatedOrModifiedAt(*record) >
                criteria.CreatedOrModifiedAfter())
                result.push_back(record);
        }
        co_return result;
    }

    Item Get(const TId& id) override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync([this, id] { return GetAsync(id); });
    }
    ItemList GetRange(const std::vector<TId>& ids) override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync([this, ids] { return GetRangeAsync(ids); });
    }
    ItemList GetAll() override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
            [this] { return this->GetAllAsync(Runtime::CancellationToken::None()); });
    }
    ItemList GetByCriteria(const ::Brask::Commons::Blueprints::BlueprintCriteria& criteria) override {
        return ::Brask::Commons::System::Threading::Tasks::TaskHelper::Sync(
            [this, criteria] { return GetByCriteriaAsync(criteria); });
    }

    // Local records have no comparer of their own.
    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        throw Runtime::NotSupportedException();
    }

protected:
    ReadOnlyBlueprintRepositoryAsyncBase() = default;
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
