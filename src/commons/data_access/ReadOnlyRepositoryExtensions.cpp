#include "commons/data_access/ReadOnlyRepositoryExtensions.h"

#include "commons/data_access/DataAccessException.h"

namespace Brask::Commons::System::DataAccess {

void ReadOnlyRepositoryExtensions::ThrowNotFound(const std::string& typeName, const std::string& id) {
    throw ItemNotFoundException(Runtime::Format("Cannot find item of type {0} with id '{1}'.", typeName, id), "id");
}

}  // namespace Brask::Commons::System::DataAccess
