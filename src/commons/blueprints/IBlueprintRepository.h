#pragma once
// A repository of blueprints: configuration records that the game server
// owns and the client reads. Besides the read contracts it answers the
// server's incremental update: the records changed after a date and the ids
// of all records.

#include "commons/blueprints/BlueprintCriteria.h"
#include "commons/blueprints/BlueprintUpdates.h"
#include "commons/collections/IEqualityComparerService.h"
#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/ISearchableRepository.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::Blueprints {

template <class TItem, class TId>
class IBlueprintRepository : public virtual System::DataAccess::IReadAllRepository<TItem>,
                             public virtual System::DataAccess::IReadOnlyRepository<TItem, TId>,
                             public virtual System::DataAccess::IReadOnlyRangeRepository<TItem, TId>,
                             public virtual System::DataAccess::ISearchableRepository<TItem, BlueprintCriteria, TId>,
                             public virtual System::Collections::Generic::IEqualityComparerService {
public:
    virtual Runtime::Task<Updates::BlueprintUpdates<TItem, TId>> GetUpdatesAsync(
        Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) = 0;
};

template <class TItem, class TId>
class IBlueprintRepositoryAsync
    : public virtual IBlueprintRepository<TItem, TId>,
      public virtual System::DataAccess::IReadAllRepositoryAsync<TItem>,
      public virtual System::DataAccess::IReadOnlyRepositoryAsync<TItem, TId>,
      public virtual System::DataAccess::IReadOnlyRangeRepositoryAsync<TItem, TId>,
      public virtual System::DataAccess::ISearchableRepositoryAsync<TItem, BlueprintCriteria, TId> {};

}  // namespace Brask::Commons::Blueprints
