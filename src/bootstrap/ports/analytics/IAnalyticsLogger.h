#pragma once
// The analytics side that start-up reports to: events with text fields, and
// the session and player-state fields every event carries.
//
// Main thread only.

#include <string>
#include <unordered_map>

namespace Brask::Tezra::Analytics {

using AnalyticsFields = std::unordered_map<std::string, std::string>;

class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    // `eventName` in snake case ("initialization_completed").
    virtual void LogEvent(const std::string& eventName, const AnalyticsFields& fields) = 0;
};

class ISessionAnalytics {
public:
    virtual ~ISessionAnalytics() = default;
    // Adds the session's fields to `fields`.
    virtual void SetSessionData(AnalyticsFields& fields) = 0;
};

class IPlayerStateAnalytics {
public:
    virtual ~IPlayerStateAnalytics() = default;
    // Adds the player-state fields to `fields`.
    virtual void SetPlayerState(AnalyticsFields& fields) = 0;
};

}  // namespace Brask::Tezra::Analytics
