#pragma once
// Messages for a test-automation harness, built from a few analytics events
// (level start and end, rooms, shots, the debug menu, screens, cards). Other
// events build nothing. The sink writes nothing; a harness replaces it.
//
// Main thread only.

#include <functional>
#include <string>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics::Hub {

class Automation {
public:
    using Sink = std::function<void(const std::string& message)>;

    static void LogEvent(const std::string& eventName, const AnalyticsFields& parameters);
    // The message for `eventName`, or nothing when no builder is listed for it.
    static bool TryBuild(const std::string& eventName, const AnalyticsFields& parameters, std::string& message);
    static void Log(const std::string& message);
    // Where Log sends its messages; none (the default) drops them.
    static void SetSink(Sink sink);
};

}  // namespace Brask::Tezra::Analytics::Hub
