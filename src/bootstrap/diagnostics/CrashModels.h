#pragma once
// The error and metadata records that travel from the crash handler to the exception trackers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Models {

// An error made from a log message (or from an unhandled exception): its message is the log text
// and its stack trace the log's stack-trace text.
class WrappedException {
public:
    WrappedException(std::string message, std::string stackTrace)
        : m_message(std::move(message)), m_stackTrace(std::move(stackTrace)) {}

    const std::string& Message() const noexcept { return m_message; }
    const std::string& StackTrace() const noexcept { return m_stackTrace; }

private:
    std::string m_message;
    std::string m_stackTrace;
};

struct ExceptionMetadata {
    std::optional<std::string> AnalyticsData;
    std::string GameStateData;
    // JPEG bytes.
    std::optional<std::vector<uint8_t>> ScreenShotData;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Models
