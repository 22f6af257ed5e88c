// The downloaded crash-reporting configuration ("CrashFilters.txt") and its
// patterns matched against error messages. An input that starts with '{' is
// the configuration, matched against itself and a few messages; any other
// is lines of patterns whose last line is the message.

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/json/JsonHelper.h"
#include "bootstrap/diagnostics/CrashFilter.h"
#include "bootstrap/diagnostics/CrashReportingConfig.h"
#include "runtime/Exception.h"

namespace Crashes = Brask::Tezra::Frameworks::Diagnostics::Crashes;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string_view text = input.Rest();
    if (!text.empty() && text.front() == '{') {
        Crashes::Config::CrashReportingConfig config;
        try {
            config = Online::Json::JsonHelper::DeserializeObject<Crashes::Config::CrashReportingConfig>(text);
        } catch (const Runtime::Exception&) {
            return 0;
        }
        Crashes::CrashFilter filter(config.RegexPatterns);
        filter.MatchesAnyFilter(text);
        filter.MatchesAnyFilter("NullReferenceException: Object reference not set to an instance of an object");
        filter.MatchesAnyFilter(std::string(200, 'a') + "!");
        return 0;
    }
    std::vector<std::string> lines;
    while (!input.Empty()) lines.emplace_back(input.TakeLine());
    if (lines.empty()) return 0;
    const std::string message = lines.back();
    lines.pop_back();
    Crashes::CrashFilter filter(std::move(lines));
    filter.MatchesAnyFilter(message);
    return 0;
}
