#pragma once
// A response record that keeps the HTTP response it was read from: a typed
// call of the JSON client hands it the response after reading the body.

#include <memory>

#include "runtime/net/Fwd.h"

namespace Brask::Commons::System::Net::Http {

class IResponse {
public:
    virtual ~IResponse() = default;
    virtual std::shared_ptr<Runtime::Net::HttpResponseMessage> HttpResponseMessage() const = 0;
    virtual void SetHttpResponseMessage(std::shared_ptr<Runtime::Net::HttpResponseMessage> response) = 0;
};

}  // namespace Brask::Commons::System::Net::Http
