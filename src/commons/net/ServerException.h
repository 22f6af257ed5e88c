#pragma once
// An unsuccessful answer of a server that has no error kind of its own; it
// carries the raw response (status, reason, headers, body) for whoever wants
// more than the message.

#include <memory>
#include <string>

#include "runtime/Exception.h"
#include "runtime/net/Fwd.h"

namespace Brask::Commons::System::Net {

class ServerException : public Runtime::Exception {
public:
    explicit ServerException(std::string message);
    ServerException(std::string message, std::shared_ptr<Runtime::Net::HttpResponseMessage> response);
    const char* TypeName() const noexcept override { return "ServerException"; }
    std::string FullTypeName() const override;

    // May be null.
    const std::shared_ptr<Runtime::Net::HttpResponseMessage>& HttpResponseMessage() const noexcept {
        return m_response;
    }

private:
    std::shared_ptr<Runtime::Net::HttpResponseMessage> m_response;
};

}  // namespace Brask::Commons::System::Net
