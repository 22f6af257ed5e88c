#pragma once
// Tags the analytics events of the jetpack run's economy with the event's id while the player is
// inside the event: "currency_change", "token_gained" and "costume_rewarded" get "live_ops_ids" =
// the id (replacing any value); other events are left as they are.
//
// Main thread only.

#include <string>

#include "analytics/context/IAnalyticsContextService.h"

namespace Brask::Tezra::JetpackRun::Analytics {

class JetPackRunAnalyticsContext final : public ::Brask::Tezra::Analytics::IAnalyticsContext {
public:
    explicit JetPackRunAnalyticsContext(std::string eventId) : m_eventId(std::move(eventId)) {}

    void AddContext(const std::string& eventName, ::Brask::Tezra::Analytics::AnalyticsFields& fields) override;
    const std::string& EventId() const { return m_eventId; }

private:
    std::string m_eventId;
};

}  // namespace Brask::Tezra::JetpackRun::Analytics
