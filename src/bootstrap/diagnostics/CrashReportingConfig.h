#pragma once
// The remote crash-reporting configuration, read from the downloaded file "CrashFilters.txt".

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Config {

struct CrashReportingConfig {
    bool CollectScreenshot = false;
    bool CollectAnalytics = false;
    int32_t NumAnalyticsEntries = 0;
    // An error whose message matches any of these is not reported.
    std::vector<std::string> RegexPatterns;
    bool ShouldCaptureInEditor = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CollectScreenshot", s.CollectScreenshot);
        v("CollectAnalytics", s.CollectAnalytics);
        v("NumAnalyticsEntries", s.NumAnalyticsEntries);
        v("RegexPatterns", s.RegexPatterns);
        v("ShouldCaptureInEditor", s.ShouldCaptureInEditor);
    }
};
TEZRA_JSON_RECORD(CrashReportingConfig);

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Config
