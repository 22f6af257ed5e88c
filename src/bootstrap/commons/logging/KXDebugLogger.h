#pragma once
// The one IDebugLogger of the system, over KXDebug: errors and exceptions
// reach the engine's log, everything else is dropped.

#include <tuple>

#include "bootstrap/commons/logging/IDebugLogger.h"

namespace Brask::Tezra::Commons::Logging {

class KXDebugLogger final : public IDebugLogger {
public:
    using Interfaces = std::tuple<IDebugLogger>;

    void Log(std::string_view message) override;
    void Log(std::string_view message, const std::vector<Runtime::FormatArg>& extras) override;
    void LogWarning(std::string_view message, const std::vector<Runtime::FormatArg>& args) override;
    void LogError(std::string_view message) override;
    void LogException(const std::exception_ptr& ex) override;
};

}  // namespace Brask::Tezra::Commons::Logging
