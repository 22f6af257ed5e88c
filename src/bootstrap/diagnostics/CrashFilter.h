#pragma once
// Decides which error messages are not reported: each configured regular expression is tried in
// order against the message. Patterns are compiled once, at construction. Matching runs under a
// match limit and a depth limit, so a pattern from the remote configuration cannot stall the
// game. A pattern that does not compile, or that exhausts its budget on a message, counts as no
// match and the later patterns are still tried, so one bad downloaded pattern cannot switch the
// others off. Such failures are logged as warnings (once per
// pattern), never as errors, because the crash handler hears errors and calls this filter.
//
// Not thread-safe.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

class ICrashFilter {
public:
    virtual ~ICrashFilter() = default;
    virtual bool MatchesAnyFilter(std::string_view input) = 0;
};

class CrashFilter final : public ICrashFilter {
public:
    // Budget of one match: backtracking steps and nested depth (PCRE2's units).
    static constexpr uint32_t MatchLimit = 100000;
    static constexpr uint32_t DepthLimit = 1000;

    CrashFilter();
    explicit CrashFilter(std::vector<std::string> regexPatterns);
    ~CrashFilter() override;
    CrashFilter(const CrashFilter&) = delete;
    CrashFilter& operator=(const CrashFilter&) = delete;

    bool MatchesAnyFilter(std::string_view input) override;

private:
    struct Compiled;
    std::vector<std::string> m_regexPatterns;
    std::vector<std::unique_ptr<Compiled>> m_compiled;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
