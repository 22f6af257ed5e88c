#include "commons/data_access/ModifiableItemExtensions.h"

#include <optional>

namespace Brask::Commons::System::DataAccess {

Runtime::DateTime ModifiableItemExtensions::CreatedOrModifiedAt(const IModifiableItem& item) {
    const std::optional<Runtime::DateTime> modifiedAt = item.ModifiedAt();
    return modifiedAt ? *modifiedAt : item.CreatedAt();
}

}  // namespace Brask::Commons::System::DataAccess
