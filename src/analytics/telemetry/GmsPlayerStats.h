#pragma once
// The native player statistics plugin's answer, read into the statistics record.

#include <string_view>

#include "analytics/telemetry/TelemetryEvents.h"

namespace Brask::Tezra::Analytics {

// A JSON object whose "ChurnProbability", "SpendProbability", "TotalSpendNext28Days" and
// "HighSpenderProbability" are numbers (an absent one is 0); Runtime::FormatException for any
// other text, and for a number beyond the range of float.
GmsPlayerStats ParseGmsPlayerStats(std::string_view json);

}  // namespace Brask::Tezra::Analytics
