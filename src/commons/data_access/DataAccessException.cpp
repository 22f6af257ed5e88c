#include "commons/data_access/DataAccessException.h"

#include <utility>

namespace Brask::Commons::System::DataAccess {

DataAccessException::DataAccessException()
    : Runtime::Exception(std::string(), nullptr,
                         "Exception of type 'Brask.Commons.System.DataAccess.DataAccessException' was thrown.") {}

DataAccessException::DataAccessException(std::string message, std::exception_ptr inner)
    : Runtime::Exception(std::move(message), std::move(inner),
                         "Exception of type 'Brask.Commons.System.DataAccess.DataAccessException' was thrown.") {}

std::string DataAccessException::FullTypeName() const { return "Brask.Commons.System.DataAccess.DataAccessException"; }

ItemNotFoundException::ItemNotFoundException(std::string message, std::string paramName)
    : Runtime::ArgumentException(std::move(message), std::move(paramName)) {}

std::string ItemNotFoundException::FullTypeName() const {
    return "Brask.Commons.System.DataAccess.ItemNotFoundException";
}

}  // namespace Brask::Commons::System::DataAccess
