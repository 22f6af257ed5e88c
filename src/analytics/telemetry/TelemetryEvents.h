#pragma once
// Messages of the telemetry: the performance monitor's measures, the storage diagnostics and
// the platform's player statistics.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics {

// One finished measure of the performance monitor: its name, duration and frame-time
// statistics as text. The receivers may add their own fields to a copy.
struct PerformanceMonitorEvent {
    AnalyticsFields Info;
};

// The size of one directory of the application's storage.
struct DirectoryDiagnosticsReport {
    std::string Name;
    int64_t SizeInBytes = 0;
};

// The storage diagnostics walk ended; the reports are in walk order.
struct DiagnosticReportEventArgs {
    std::vector<DirectoryDiagnosticsReport> Reports;
};

// The platform games service's estimates for the signed-in player; probabilities from 0 to 1,
// the spend in the platform's unit.
struct GmsPlayerStats {
    float ChurnProbability = 0.0f;
    float SpendProbability = 0.0f;
    float TotalSpendNext28Days = 0.0f;
    float HighSpenderProbability = 0.0f;
};

// The statistics are absent when the platform's answer held none.
struct GmsPlayerStatsEventArgs {
    std::optional<GmsPlayerStats> PlayerStats;
};

}  // namespace Brask::Tezra::Analytics
