/*
 * Builds the 404 error on InvalidOperationException, so a handler for that base type catches it
 * too and must come after a handler for this one.
 */
#include "commons/net/NotFoundException.h"

namespace Brask::Commons::System::Net::Http {

namespace {
constexpr const char* kNotFoundExceptionDefaultMessage =
    "Exception of type 'Brask.Commons.System.Net.Http.NotFoundException' was thrown.";
}

// With no message given, the base still receives the default text.
NotFoundException::NotFoundException()
    : Runtime::InvalidOperationException(std::string(), nullptr, kNotFoundExceptionDefaultMessage) {}

NotFoundException::NotFoundException(std::string message, std::exception_ptr inner)
    : Runtime::InvalidOperationException(std::move(message), std::move(inner), kNotFoundExceptionDefaultMessage) {}

std::string NotFoundException::FullTypeName() const { return "Brask.Commons.System.Net.Http.NotFoundException"; }

}  // namespace Brask::Commons::System::Net::Http
