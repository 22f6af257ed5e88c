#pragma once
// Builds the common requests. Each call gives a new request with no headers.

#include <string>

#include "commons/net/WebRequest.h"
#include "runtime/tasks/Cancellation.h"

namespace Brask::Commons::System::Net::Http {

class RequestBuilder {
public:
    static WebRequest Get(std::string uri, Runtime::CancellationToken cancellationToken);
    // With the token that never cancels.
    static WebRequest Get(std::string uri);
    static WebRequest Post(std::string uri, RequestContent content, Runtime::CancellationToken cancellationToken);
    static WebRequest Put(std::string uri, RequestContent content, Runtime::CancellationToken cancellationToken);
    static WebRequest Delete(std::string uri, Runtime::CancellationToken cancellationToken);
};

}  // namespace Brask::Commons::System::Net::Http
