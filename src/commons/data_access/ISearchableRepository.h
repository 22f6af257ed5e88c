#pragma once
// Repositories that find records by a criteria object of the caller's type.
// As with the other contracts the identifier type defaults to a GUID
// (ISearchableRepository<TItem, TCriteria> is the GUID form) and a record
// type must derive from IRepositoryItem<TId>, checked where an
// implementation is made.

#include <memory>
#include <type_traits>
#include <vector>

#include "commons/data_access/IRepositoryItem.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess {

template <class TItem, class TCriteria, class TId = Runtime::Guid>
class ISearchableRepository {
public:
    virtual ~ISearchableRepository() = default;
    virtual std::vector<std::shared_ptr<TItem>> GetByCriteria(const TCriteria& criteria) = 0;

protected:
    ISearchableRepository() {
        static_assert(std::is_base_of_v<IRepositoryItem<TId>, TItem>,
                      "a searchable repository's record derives from IRepositoryItem<TId>");
    }
};

template <class TItem, class TCriteria, class TId = Runtime::Guid>
class ISearchableRepositoryAsync : public virtual ISearchableRepository<TItem, TCriteria, TId> {
public:
    virtual Runtime::Task<std::vector<std::shared_ptr<TItem>>> GetByCriteriaAsync(TCriteria criteria) = 0;
};

}  // namespace Brask::Commons::System::DataAccess
