#pragma once
// The pick-your-flock run's part of the analytics player state.

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Competitive {

class IPickYourFlockRunAnalytics {
public:
    virtual ~IPickYourFlockRunAnalytics() = default;
    // While a pick-your-flock run context is set: "flock_picked",
    // "flock_available", "flock_locked" and "pick_your_flock_context".
    virtual void TryAddRunContextData(Analytics::AnalyticsFields& fields) const = 0;
};

}  // namespace Brask::Tezra::Competitive
