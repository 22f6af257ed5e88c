#pragma once
// The static logging facade of older code. Only LogError and LogException
// reach the engine's log; every other form is accepted and writes nothing
// (the filter and the colours select nothing).
//
// Threads: any thread, as the engine's log.

#include <exception>
#include <string_view>
#include <vector>

#include "bootstrap/commons/logging/KXDebugFilter.h"

namespace Runtime {
class FormatArg;
}

namespace Brask::Tezra::Commons::Logging {

class KXDebug {
public:
    KXDebug() = delete;

    static void Log(std::string_view message, KXDebugFilter filter);
    static void Log(std::string_view message);
    static void Log(std::string_view message, const std::vector<Runtime::FormatArg>& extras);
    static void LogYellow(std::string_view message);
    static void LogGreen(std::string_view message);
    static void LogYellow(std::string_view message, const std::vector<Runtime::FormatArg>& extras);
    static void LogWarning(std::string_view message, const std::vector<Runtime::FormatArg>& args);

    // One error entry: the message followed by "\n".
    static void LogError(std::string_view message);
    // One exception entry of the engine's log.
    static void LogException(const std::exception_ptr& ex);
    static void LogException(const std::exception& ex);
};

}  // namespace Brask::Tezra::Commons::Logging
