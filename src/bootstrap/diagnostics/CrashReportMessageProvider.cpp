/*
 * Two independent text functions without shared state: one cuts a fixed marker out of a message,
 * the other rebuilds a null-reference message from the top of its stack trace.
 */
#include "bootstrap/diagnostics/CrashReportMessageProvider.h"

#include <sstream>

#include "runtime/text/Format.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers {

std::string CrashReportMessageProvider::TrimWrappedException(const std::string& message) {
    const std::string marker = std::string(WrappedExceptionTypeName) + ": ";
    std::string result;
    size_t from = 0;
    // Copies the text between markers and skips each marker. "A " + marker + "B" appends "A "
    // here, and "B" after the loop.
    for (size_t at = message.find(marker); at != std::string::npos; at = message.find(marker, from)) {
        result.append(message, from, at - from);
        from = at + marker.size();
    }
    result.append(message, from, std::string::npos);
    return result;
}

std::string CrashReportMessageProvider::TryPatchNullReference(const std::string& message, const std::string& stackTrace,
                                                              int32_t stackTraceLines) {
    static constexpr const char* kNullReference = "NullReferenceException";
    if (message.find(kNullReference) == std::string::npos) return message;
    std::string callSites;
    std::istringstream lines(stackTrace);
    std::string line;
    int32_t taken = 0;
    // Only lines with a call site count towards the limit. With limit 2, the lines "A.B (x)", "--"
    // and "C.D ()" give "A.B < C.D < ". A limit of zero or less takes none.
    while (taken < stackTraceLines && std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t at = line.find(" (");
        if (at == std::string::npos) continue;
        callSites += line.substr(0, at) + " < ";
        ++taken;
    }
    return Runtime::Format("{0}: {1}", kNullReference, callSites);
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers
