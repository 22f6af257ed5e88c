#pragma once
// Removes credentials and purchase data from text bound for a crash report: the values of access
// tokens, refresh tokens, client secrets, passwords, authorization headers and purchase receipts,
// tokens and signatures, in "key=value", "key: value" and JSON "\"key\": \"value\"" forms, and
// "Bearer ..." tokens. A removed value reads "[REDACTED]". Any thread.

#include <string>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

class CrashReportSanitizer {
public:
    CrashReportSanitizer() = delete;
    static std::string Sanitize(const std::string& text);
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
