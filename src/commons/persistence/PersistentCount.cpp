/*
 * Reads counter records that may be null, and holds the record's JSON implementation.
 */
#include "commons/persistence/PersistentCount.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::System::DataAccess::Persistence::Counters {

TEZRA_JSON_RECORD_IMPL(PersistentCount)

bool PersistentCountExtensions::IsUpdated(const std::shared_ptr<PersistentCount>& count) {
    return count != nullptr && count->Updated;
}

int64_t PersistentCountExtensions::GetCount(const std::shared_ptr<PersistentCount>& count) {
    return count != nullptr ? count->Count : 0;
}

// A null record, a missing OldCount and a stored 0 all give 0; a caller that must tell them apart
// reads OldCount itself.
int64_t PersistentCountExtensions::GetOldCount(const std::shared_ptr<PersistentCount>& count) {
    return count != nullptr ? count->OldCount.value_or(0) : 0;
}

}  // namespace Brask::Commons::System::DataAccess::Persistence::Counters
