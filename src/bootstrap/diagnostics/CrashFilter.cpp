/*
 * Compiles the configured patterns with PCRE2 and tests messages against them until one matches.
 * Each pattern keeps its own compiled code, limits and warning flag, and matching turns every
 * failure into a plain "no match" for that pattern.
 */
#include "bootstrap/diagnostics/CrashFilter.h"

// PCRE2 needs this defined before its header is included; 8 selects the byte-wide functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/Debug.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

namespace {
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}
}  // namespace

// Owns the compiled code and a match context carrying the limits; null code marks a pattern
// that failed to compile.
struct CrashFilter::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    // Set on any match error other than no match, which includes a message that is not valid UTF-8
    // as well as a spent limit.
    bool budgetErrorLogged = false;

    ~Compiled() {
        // Both free functions accept null, so a pattern that failed to compile needs no special
        // case.
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

CrashFilter::CrashFilter() = default;

CrashFilter::CrashFilter(std::vector<std::string> regexPatterns) : m_regexPatterns(std::move(regexPatterns)) {
    for (const auto& pattern : m_regexPatterns) {
        auto compiled = std::make_unique<Compiled>();
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF,
                                       &errorCode, &errorOffset, nullptr);
        if (compiled->code == nullptr) {
            Engine::Debug::LogWarning("[CrashFilter] Crash filter \"" + pattern + "\" does not compile: " +
                                      ErrorText(errorCode) + " at " + std::to_string(errorOffset));
        } else {
            compiled->context = pcre2_match_context_create(nullptr);
            pcre2_set_match_limit(compiled->context, MatchLimit);
            pcre2_set_depth_limit(compiled->context, DepthLimit);
        }
        // Failed patterns are stored too, so that index i means the same pattern in m_compiled and
        // m_regexPatterns; the warning in MatchesAnyFilter relies on this.
        m_compiled.push_back(std::move(compiled));
    }
}

// Defined here because destroying the unique_ptr elements needs the complete Compiled type, which
// the header only declares.
CrashFilter::~CrashFilter() = default;

bool CrashFilter::MatchesAnyFilter(std::string_view input) {
    for (size_t i = 0; i < m_compiled.size(); ++i) {
        auto& compiled = *m_compiled[i];
        if (compiled.code == nullptr) continue;
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled.code, nullptr);
        const int rc = pcre2_match(compiled.code, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), 0, 0, data,
                                   compiled.context);
        // Only the return code is used, so the match data can go before the result is examined.
        pcre2_match_data_free(data);
        if (rc >= 0) return true;
        if (rc == PCRE2_ERROR_NOMATCH) continue;
        if (!compiled.budgetErrorLogged) {
            // The flag is set before logging, so a log listener that calls this filter again
            // cannot repeat the warning for this pattern.
            compiled.budgetErrorLogged = true;
            Engine::Debug::LogWarning("[CrashFilter] Crash filter \"" + m_regexPatterns[i] +
                                      "\" failed while matching: " + ErrorText(rc));
        }
    }
    return false;
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
