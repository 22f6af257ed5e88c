#pragma once
// The server answered that what was asked for does not exist (404).

#include <exception>
#include <string>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Net::Http {

class NotFoundException : public Runtime::InvalidOperationException {
public:
    NotFoundException();
    explicit NotFoundException(std::string message, std::exception_ptr inner = nullptr);
    const char* TypeName() const noexcept override { return "NotFoundException"; }
    std::string FullTypeName() const override;
};

}  // namespace Brask::Commons::System::Net::Http
