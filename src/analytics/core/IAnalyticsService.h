#pragma once
// Where the analytics hub sends its finished events and post-install
// milestones: the local sink of the backend binding. What a service does with
// them (batching, delivery, retry) is its own concern; the hub relies on no
// answer.
//
// Main thread only.

#include <string>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    // May change `parameters` (null values become "" on the way out).
    virtual void Log(const std::string& eventName, AnalyticsFields& parameters) = 0;
    virtual void LogPostInstallEvent(const std::string& eventName) = 0;
};

class NullAnalyticsService final : public IAnalyticsService {
public:
    void Initialize() override {}
    void Log(const std::string&, AnalyticsFields&) override {}
    void LogPostInstallEvent(const std::string&) override {}
};

}  // namespace Brask::Tezra::Analytics
