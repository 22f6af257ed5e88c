#pragma once
// The errors of data access. DataAccessException: a repository operation
// failed (a duplicate id, a failed save, a second transaction, a conflict
// answered by the server). ItemNotFoundException: an argument error for a
// record that had to exist and does not.

#include <exception>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Commons::System::DataAccess {

class DataAccessException : public Runtime::Exception {
public:
    DataAccessException();
    explicit DataAccessException(std::string message, std::exception_ptr inner = nullptr);
    const char* TypeName() const noexcept override { return "DataAccessException"; }
    std::string FullTypeName() const override;
};

class ItemNotFoundException : public Runtime::ArgumentException {
public:
    ItemNotFoundException(std::string message, std::string paramName);
    const char* TypeName() const noexcept override { return "ItemNotFoundException"; }
    std::string FullTypeName() const override;
};

}  // namespace Brask::Commons::System::DataAccess
