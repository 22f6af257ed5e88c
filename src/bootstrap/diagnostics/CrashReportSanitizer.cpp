#include "bootstrap/diagnostics/CrashReportSanitizer.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <vector>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

namespace {
// Key names are matched ignoring case and separators ("access_token", "accessToken", "Access-Token").
// Groups: 1 the key, 2 what separates it from its value, 3 the value's opening quote (unset when
// the value is not quoted); the closing quote stays.
constexpr const char* kKeyValuePattern =
    R"re(((?:access|refresh|id|auth|session)[_\-]?token|client[_\-]?secret|password|authorization|api[_\-]?key|)re"
    R"re(purchase[_\-]?(?:token|data|receipt)|receipt(?:[_\-]?data)?|signature|transaction[_\-]?receipt)re"
    R"re()(\\?"?\s*[:=]\s*))re"
    // A quoted value (plain or backslash-escaped quotes, as in JSON held in a string) goes whole up
    // to its closing quote, spaces included; a JSON object or array whole, to its balanced end; an
    // unquoted one up to the next separator, with the scheme word of an authorization value.
    R"re((?:(\\?")(?:(?!\\?").)*|(?<nest>\{(?:[^{}]++|(?&nest))*+\}|\[(?:[^\[\]]++|(?&nest))*+\]))re"
    R"re(|(?:(?:bearer|basic)\s+)?[^"&,;\s}\\]+))re";
constexpr const char* kBearerPattern = R"re((bearer\s+)(?!\[REDACTED\])[A-Za-z0-9\-._~+/]+=*)re";

// A text that cannot be processed is replaced whole: losing a report line is better than leaking.
std::string Replace(const std::string& text, const char* pattern, const char* replacement) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_CASELESS,
                                     &errorCode, &errorOffset, nullptr);
    if (code == nullptr) return "[REDACTED]";
    std::vector<PCRE2_UCHAR> output(text.size() * 2 + 64);
    PCRE2_SIZE length = output.size();
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
    int rc =
        pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options, nullptr, nullptr,
                         reinterpret_cast<PCRE2_SPTR>(replacement), PCRE2_ZERO_TERMINATED, output.data(), &length);
    if (rc == PCRE2_ERROR_NOMEMORY) {
        output.resize(length);
        rc =
            pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options, nullptr, nullptr,
                             reinterpret_cast<PCRE2_SPTR>(replacement), PCRE2_ZERO_TERMINATED, output.data(), &length);
    }
    pcre2_code_free(code);
    if (rc < 0) return "[REDACTED]";
    return std::string(reinterpret_cast<const char*>(output.data()), length);
}
}  // namespace

std::string CrashReportSanitizer::Sanitize(const std::string& text) {
    return Replace(Replace(text, kBearerPattern, "$1[REDACTED]"), kKeyValuePattern, "$1$2$3[REDACTED]");
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
