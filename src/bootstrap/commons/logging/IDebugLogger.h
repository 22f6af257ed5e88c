#pragma once
// The logger every logging service takes. Only errors and exceptions are
// written; informational and warning messages are accepted and dropped. A
// message carries its own bracketed tag (such as "[UICoreInitializer] ...").
// Logging never fails towards its caller.

#include <exception>
#include <string_view>
#include <vector>

namespace Runtime {
class FormatArg;
}

namespace Brask::Tezra::Commons::Logging {

class IDebugLogger {
public:
    virtual ~IDebugLogger() = default;

    virtual void Log(std::string_view message) = 0;
    virtual void Log(std::string_view message, const std::vector<Runtime::FormatArg>& extras) = 0;
    virtual void LogWarning(std::string_view message, const std::vector<Runtime::FormatArg>& args) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogException(const std::exception_ptr& ex) = 0;
};

}  // namespace Brask::Tezra::Commons::Logging
