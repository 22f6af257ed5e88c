#pragma once
// Tidies the message of a crash report: removes the wrapper's type name that a wrapped log
// message carries, and gives a bare null-reference message the call sites it happened in.
// Any thread.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers {

class CrashReportMessageProvider {
public:
    CrashReportMessageProvider() = delete;

    // The full type name of the wrapper error, as reports spell it.
    static constexpr const char* WrappedExceptionTypeName =
        "Brask.Tezra.Frameworks.Diagnostics.Crashes.Models.WrappedException";

    // Every occurrence of WrappedExceptionTypeName followed by ": " removed.
    static std::string TrimWrappedException(const std::string& message);

    // A message that mentions "NullReferenceException" becomes "NullReferenceException: " and,
    // for each of the first `stackTraceLines` stack-trace lines holding " (", the text before
    // its first " (" followed by " < ". Any other message is returned unchanged.
    static std::string TryPatchNullReference(const std::string& message, const std::string& stackTrace,
                                             int32_t stackTraceLines);
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers
