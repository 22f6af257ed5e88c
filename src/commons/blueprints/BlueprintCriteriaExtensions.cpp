/*
 * Tests one record against a date by comparing raw tick counts, strictly: a record stamped exactly
 * at the date does not pass.
 */
#include "commons/blueprints/BlueprintCriteriaExtensions.h"

#include <optional>

namespace Brask::Commons::Blueprints {

bool BlueprintCriteriaExtensions::Passes(const System::DataAccess::IModifiableItem& e, Runtime::DateTime after) {
    if (e.CreatedAt().Ticks() > after.Ticks()) return true;
    const std::optional<Runtime::DateTime> modifiedAt = e.ModifiedAt();
    return modifiedAt && modifiedAt->Ticks() > after.Ticks();
}

}  // namespace Brask::Commons::Blueprints
