#pragma once
// The analytics service's part in the application's life (pause, resume and
// exit) and the performance monitor's measures, as the application root calls
// them through the service locator.

#include <string>

namespace Brask::Tezra::Analytics {

class IApplicationLifecycleAnalytics {
public:
    virtual ~IApplicationLifecycleAnalytics() = default;
    // Each pause (true) and resume (false) after start-up.
    virtual void HandleApplicationPause(bool paused) = 0;
    virtual void OnSessionEnded() = 0;
    // Unsubscribes every analytics handler from the event bus.
    virtual void Shutdown() = 0;
};

class IPerformanceMonitor {
public:
    virtual ~IPerformanceMonitor() = default;
    virtual void StartMeasure(const std::string& name) = 0;
    // Reports the measure open since the last start, named by its ids and this one joined with
    // "-"; the measure stays open.
    virtual void EndMeasure(const std::string&) {}
    virtual void AddIdToCurrentMeasure(const std::string&) {}
    // Reported as "perf_" followed by the key.
    virtual void AddArbitraryDataToCurrentMeasure(const std::string&, const std::string&) {}
    // The launch's file-system timing diagnostics.
    virtual void StartIODiagnostics() = 0;
};

}  // namespace Brask::Tezra::Analytics
