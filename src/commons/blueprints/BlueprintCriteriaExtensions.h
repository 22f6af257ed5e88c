#pragma once
// The record filter of a blueprint search: a record passes when its
// CreatedAt, or its ModifiedAt when set, is later (by ticks) than the
// criteria's date converted to universal time once, when the filter is
// made. Stateless; any thread.

#include <functional>

#include "commons/blueprints/BlueprintCriteria.h"
#include "commons/data_access/IRepositoryItem.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::Blueprints {

class BlueprintCriteriaExtensions {
public:
    template <class TItem>
    static std::function<bool(const TItem&)> CreateExpression(const IBlueprintCriteria& criteria) {
        const Runtime::DateTime after = criteria.CreatedOrModifiedAfter().ToUniversalTime();
        return [after](const TItem& e) { return Passes(e, after); };
    }

    static bool Passes(const System::DataAccess::IModifiableItem& e, Runtime::DateTime after);
};

}  // namespace Brask::Commons::Blueprints
