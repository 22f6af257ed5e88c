/*
 * Empty bodies: a logged event is dropped and the passed fields stay unchanged.
 */
#include "analytics/core/Analytics.h"

namespace Brask::Tezra::Analytics {

void Analytics::LogEvent(const std::string&, const AnalyticsFields&) {}
void Analytics::SetSessionData(AnalyticsFields&) {}
void Analytics::SetPlayerState(AnalyticsFields&) {}

}  // namespace Brask::Tezra::Analytics
