#pragma once
// An access refusal: the server answered 403, or a check of the client's own
// refused the action.

#include <exception>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Security {

class ForbiddenException : public Runtime::Exception {
public:
    ForbiddenException();
    explicit ForbiddenException(std::string message, std::exception_ptr inner = nullptr);
    const char* TypeName() const noexcept override { return "ForbiddenException"; }
    std::string FullTypeName() const override;
};

}  // namespace Brask::Commons::System::Security
