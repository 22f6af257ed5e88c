/*
 * Builds the general server error directly on Runtime::Exception, so handlers for
 * InvalidOperationException, which catch NotFoundException, do not catch this one.
 */
#include "commons/net/ServerException.h"

namespace Brask::Commons::System::Net {

namespace {
constexpr const char* kServerExceptionDefaultMessage =
    "Exception of type 'Brask.Commons.System.Net.ServerException' was thrown.";
}

// Leaves the response pointer null.
ServerException::ServerException(std::string message)
    : Runtime::Exception(std::move(message), nullptr, kServerExceptionDefaultMessage) {}

// Shares ownership, keeping the response alive as long as the exception.
ServerException::ServerException(std::string message, std::shared_ptr<Runtime::Net::HttpResponseMessage> response)
    : Runtime::Exception(std::move(message), nullptr, kServerExceptionDefaultMessage),
      m_response(std::move(response)) {}

std::string ServerException::FullTypeName() const { return "Brask.Commons.System.Net.ServerException"; }

}  // namespace Brask::Commons::System::Net
