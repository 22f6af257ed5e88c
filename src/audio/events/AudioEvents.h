#pragma once
// Messages of the audio subsystem.

#include <utility>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Audio {

// Headphones were plugged in or out. `StartupEvent` marks the report of the state found at
// start-up rather than a change.
struct HeadphoneJackEventArgs {
    bool Connected = false;
    bool StartupEvent = false;
};

// The data of one finished audio session, flushed for analytics: logged as given, in order.
class AudioSessionEventArgs {
public:
    explicit AudioSessionEventArgs(Analytics::AnalyticsFields parameters = {}) : m_parameters(std::move(parameters)) {}
    const Analytics::AnalyticsFields& Parameters() const { return m_parameters; }
    void SetParameters(Analytics::AnalyticsFields parameters) { m_parameters = std::move(parameters); }

private:
    Analytics::AnalyticsFields m_parameters;
};

}  // namespace Brask::Tezra::Audio
