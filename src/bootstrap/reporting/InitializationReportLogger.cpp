/*
 * Turns the measured start-up times into one analytics event. Both maps of the caller's report are
 * replaced by copies sorted by time, and the configuration then decides whether anything is sent.
 * The joined texts are cut from those sorted maps, so sorting has to come before joining. The
 * shared fields object is passed through the session and player-state helpers before the three
 * report values are added.
 */
#include "bootstrap/reporting/InitializationReportLogger.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/reporting/InitializationReport.h"

namespace Brask::Tezra::Bootstrap {

namespace {

using Times = Runtime::OrderedDictionary<std::string, float>;

// Longest first; equal times end up in reverse insertion order.
Times OrderedByTime(const Times& times) {
    // The dictionary keeps insertion order, so sorting means copying the pairs out and inserting
    // them again. A=5, B=9, C=5 sorts to A, C, B and is reversed to B, C, A.
    std::vector<std::pair<std::string, float>> entries(times.begin(), times.end());
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::reverse(entries.begin(), entries.end());
    Times ordered;
    for (auto& [name, milliseconds] : entries) ordered.insert_or_assign(std::move(name), milliseconds);
    return ordered;
}

// The fraction is dropped, as an integer conversion does.
std::string WholeMilliseconds(float milliseconds) { return std::to_string(static_cast<int64_t>(milliseconds)); }

// Lists at most `count` entries from the front. With B=9.7 and A=5.2, a count of 2 gives
// "B:9;A:5", a count of 1 gives "B:9" and a count of 0 gives an empty text.
std::string InitializationReportLoggerJoin(const Times& times, size_t count) {
    std::string text;
    size_t written = 0;
    for (const auto& [name, milliseconds] : times) {
        if (written == count) break;
        if (written > 0) text += ';';
        text += name + ":" + WholeMilliseconds(milliseconds);
        ++written;
    }
    return text;
}

}  // namespace

InitializationReportLogger::InitializationReportLogger(
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger,
    std::shared_ptr<ConfigurationProvider> configurationProvider)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_logger(std::move(logger)),
      m_configurationProvider(std::move(configurationProvider)) {}

InitializationReportLogger::~InitializationReportLogger() = default;

void InitializationReportLogger::LogInitializationReport(InitializationReport& report) {
    // Done before the configuration check, so the caller's report ends up ordered even when no
    // event is sent.
    report.TypeInitializationTime = OrderedByTime(report.TypeInitializationTime);
    report.GroupInitializationTime = OrderedByTime(report.GroupInitializationTime);

    InitializationConfiguration configuration = m_configurationProvider->GetConfiguration();
    if (!configuration.SendInitializationReport) return;

    Analytics::AnalyticsFields fields;
    m_sessionAnalytics->SetSessionData(fields);
    m_playerStateAnalytics->SetPlayerState(fields);
    fields.Set("context", WholeMilliseconds(report.TotalInitializationTime));
    fields.Set("description",
               InitializationReportLoggerJoin(report.GroupInitializationTime, report.GroupInitializationTime.size()));
    // A negative count lists nothing.
    size_t top = static_cast<size_t>(std::max<int32_t>(configuration.SendTopXInitializers, 0));
    // The first `top` entries are the slowest only because the map was sorted above. The count was
    // clamped before its cast, since -1 as a size_t would list every initializer.
    fields.Set("details", InitializationReportLoggerJoin(report.TypeInitializationTime, top));
    m_analyticsLogger->LogEvent("initialization_completed", fields);
}

}  // namespace Brask::Tezra::Bootstrap
