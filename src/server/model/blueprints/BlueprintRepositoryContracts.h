#pragma once
// The contracts of the game server's blueprint repositories, each extending
// the one before: blocking reads with the update request, then the task
// forms, then the record comparer, then erasing the cache and loading now.
// IBlueprintAsyncRepository is also the commons blueprint repository, so a
// repository of this family can stand wherever that one is asked for.
//
// Threads: as each implementation states; the blocking reads block the
// calling thread while the pool does the work.

#include <typeindex>
#include <utility>

#include "commons/blueprints/BlueprintCriteria.h"
#include "commons/blueprints/BlueprintUpdates.h"
#include "commons/blueprints/IBlueprintRepository.h"
#include "commons/caching/IPrefetchable.h"
#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/ISearchableRepository.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

template <class TItem, class TId>
class IReadOnlyBlueprintRepository
    : public virtual ::Brask::Commons::System::DataAccess::IReadAllRepository<TItem>,
      public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRepository<TItem, TId>,
      public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRangeRepository<TItem, TId>,
      public virtual ::Brask::Commons::System::DataAccess::ISearchableRepository<
          TItem, ::Brask::Commons::Blueprints::BlueprintCriteria, TId> {
public:
    // The records created or modified after the time (the minimum date-time:
    // all), with the ids of every record that exists.
    virtual Runtime::Task<::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>> GetUpdatesAsync(
        Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) = 0;
};

template <class TItem, class TId>
class IReadOnlyBlueprintRepositoryAsync
    : public virtual IReadOnlyBlueprintRepository<TItem, TId>,
      public virtual ::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<TItem>,
      public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRepositoryAsync<TItem, TId>,
      public virtual ::Brask::Commons::System::DataAccess::IReadOnlyRangeRepositoryAsync<TItem, TId>,
      public virtual ::Brask::Commons::System::DataAccess::ISearchableRepositoryAsync<
          TItem, ::Brask::Commons::Blueprints::BlueprintCriteria, TId> {};

template <class TItem, class TId>
class IBlueprintAsyncRepository : public virtual IReadOnlyBlueprintRepositoryAsync<TItem, TId>,
                                  public virtual ::Brask::Commons::Blueprints::IBlueprintRepositoryAsync<TItem, TId> {
public:
    // Declared in both lines of contracts; one implementation serves both.
    Runtime::Task<::Brask::Commons::Blueprints::Updates::BlueprintUpdates<TItem, TId>> GetUpdatesAsync(
        Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) override = 0;
};

template <class TItem, class TId>
class IClientBlueprintRepository : public virtual IBlueprintAsyncRepository<TItem, TId>,
                                   public virtual ::Brask::Commons::System::DataAccess::Json::IErasableJsonRepository,
                                   public virtual ::Brask::Commons::System::Caching::IPrefetchable {};

// A repository that can tell when its kind last changed.
class IRemoteBlueprintRepository {
public:
    virtual ~IRemoteBlueprintRepository() = default;
    // The record type and the time of its newest change.
    virtual Runtime::Task<std::pair<std::type_index, Runtime::DateTime>> GetLastUpdatedTimeAsync(
        Runtime::CancellationToken cancellationToken) = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
