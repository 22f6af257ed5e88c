#pragma once
// The latest change time of a record. Thread-safe, no state.

#include "commons/data_access/IRepositoryItem.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::DataAccess {

class ModifiableItemExtensions {
public:
    // ModifiedAt when it is set (even when earlier than CreatedAt), else
    // CreatedAt.
    static Runtime::DateTime CreatedOrModifiedAt(const IModifiableItem& item);
};

}  // namespace Brask::Commons::System::DataAccess
