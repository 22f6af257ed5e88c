/*
 * Supplies one object that records logged events and adds the session and player-state fields, and
 * a guard that swaps a service in the global locator for the length of a scope.
 */
#pragma once
// Recording stand-ins for the analytics tests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Analytics {

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Session field "session_id" "4", player-state field "level" "12"; records events.
class RecordingAnalytics final : public IAnalyticsLogger, public ISessionAnalytics, public IPlayerStateAnalytics {
public:
    void LogEvent(const std::string& eventName, const AnalyticsFields& fields) override {
        // Stores a copy, so later changes to the caller's fields do not alter what was recorded.
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string& eventName) override { postInstalls.push_back(eventName); }
    // Add keeps an existing value, so a session_id set earlier by the caller wins.
    void SetSessionData(AnalyticsFields& fields) override { fields.Add("session_id", "4"); }
    int SessionCount() const override { return 4; }
    void SetPlayerState(AnalyticsFields& fields) override { fields.Add("level", "12"); }

    std::vector<std::pair<std::string, AnalyticsFields>> events;
    std::vector<std::string> postInstalls;
};

// Puts `service` into the service locator for the test's duration.
template <class T>
class ScopedService {
public:
    // The previous service is read in the initializer list, before the body replaces it; in the
    // other order the guard would restore its own service.
    explicit ScopedService(std::shared_ptr<T> service) : m_previous(::ServiceLocator<T>::Service()) {
        ::ServiceLocator<T>::SetService(std::move(service));
    }
    // Nested guards for one type unwind correctly because locals are destroyed in reverse order.
    ~ScopedService() { ::ServiceLocator<T>::SetService(m_previous); }
    // A copy would restore the previous service a second time, possibly too early.
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    std::shared_ptr<T> m_previous;
};

}  // namespace Brask::Tezra::Analytics
