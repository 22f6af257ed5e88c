#pragma once
// VoidAnalytics: the analytics service and the hub's three faces that do
// nothing, for test runs. The fields handed in are left as they are and the
// session count stays 0.
//
// Main thread only.

#include <string>

#include "analytics/core/IAnalyticsService.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics::Debug {

class VoidAnalytics final : public IAnalyticsService,
                            public IAnalyticsLogger,
                            public IPlayerStateAnalytics,
                            public ISessionAnalytics {
public:
    void Initialize() override {}
    void Log(const std::string&, AnalyticsFields&) override {}
    void LogPostInstallEvent(const std::string&) override {}
    void LogEvent(const std::string&, const AnalyticsFields&) override {}
    void LogPostInstall(const std::string&) override {}
    void SetPlayerState(AnalyticsFields&) override {}
    void SetSessionData(AnalyticsFields&) override {}
    int SessionCount() const override { return 0; }
};

}  // namespace Brask::Tezra::Analytics::Debug
