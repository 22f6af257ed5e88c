/*
 * Matches event names exactly, case included, so a renamed economy event loses its "live_ops_ids"
 * tag until the list here is changed too.
 */
#include "events/core/analytics/JetPackRunAnalyticsContext.h"

namespace Brask::Tezra::JetpackRun::Analytics {

void JetPackRunAnalyticsContext::AddContext(const std::string& eventName,
                                            ::Brask::Tezra::Analytics::AnalyticsFields& fields) {
    if (eventName == "currency_change" || eventName == "token_gained" || eventName == "costume_rewarded")
        fields.Set("live_ops_ids", m_eventId);
}

}  // namespace Brask::Tezra::JetpackRun::Analytics
