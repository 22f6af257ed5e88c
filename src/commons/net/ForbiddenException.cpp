/*
 * Both constructors give the base class the same default text beside the message, which is empty
 * when none was given.
 */
#include "commons/net/ForbiddenException.h"

namespace Brask::Commons::System::Security {

namespace {
// Spells out the name that FullTypeName returns; keep the two in step.
constexpr const char* kDefaultMessage =
    "Exception of type 'Brask.Commons.System.Security.ForbiddenException' was thrown.";
}

ForbiddenException::ForbiddenException() : Runtime::Exception(std::string(), nullptr, kDefaultMessage) {}

ForbiddenException::ForbiddenException(std::string message, std::exception_ptr inner)
    : Runtime::Exception(std::move(message), std::move(inner), kDefaultMessage) {}

std::string ForbiddenException::FullTypeName() const { return "Brask.Commons.System.Security.ForbiddenException"; }

}  // namespace Brask::Commons::System::Security
