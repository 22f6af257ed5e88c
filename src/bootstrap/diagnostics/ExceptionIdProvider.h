#pragma once
// The id under which an error was reported, for the error popup to show. No crash-reporting
// service hands out ids in this client, so every error has the empty id.

#include <exception>
#include <string>

namespace Brask::Tezra::Frameworks::Diagnostics::Exceptions {

class ExceptionIdProvider {
public:
    std::string Get(const std::exception_ptr& exception, const std::string& source) const;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Exceptions
