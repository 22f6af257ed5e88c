#pragma once
// The analytics service: the event logger every feature reports to, and the
// session and player-state fields that every event carries. The analytics
// subsystem brings the event pipeline; until then an event goes nowhere and
// no fields are added.
//
// Main thread only.

#include <string>
#include <tuple>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics {

class Analytics final : public IAnalyticsLogger, public ISessionAnalytics, public IPlayerStateAnalytics {
public:
    using Interfaces = std::tuple<IAnalyticsLogger, ISessionAnalytics, IPlayerStateAnalytics>;

    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& eventName, const AnalyticsFields& fields) override;
    int SessionCount() const override { return -1; }
    void SetSessionData(AnalyticsFields& fields) override;
    void SetPlayerState(AnalyticsFields& fields) override;
};

}  // namespace Brask::Tezra::Analytics
