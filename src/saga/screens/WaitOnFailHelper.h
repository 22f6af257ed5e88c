#pragma once
// Wait on fail: after the player fails a saga level they have never completed, the play buttons of
// such levels (from WaitOnFailStartAtLevel on) stay locked for WaitOnFailSeconds. One device
// preference holds the time of the last counted failure, as server time in the sortable text form;
// a missing or unreadable value reads as long ago. A stamp later than now (the device or server
// clock moved back) is taken as now and stored so, so the wait never exceeds WaitOnFailSeconds.
//
// Main thread only.

#include <cstdint>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Saga {

struct WaitOnFailHelper {
    static constexpr const char* kLastFailedTimestampKey = "WaitOnFailLastTimestamp";

    // The stored stamp, never later than now.
    static Runtime::DateTime LastFailedTimestamp(const Commons::ServerTime::IServerTime& serverTime);
    static Runtime::TimeSpan TimeSinceLastFailed(const Commons::ServerTime::IServerTime& serverTime);
    static Runtime::TimeSpan TimeRemaining(const Configuration::TweakDataConfiguration& tweakData,
                                           const Commons::ServerTime::IServerTime& serverTime);
    static void SetLastFailedTimestampAsNow(const Commons::ServerTime::IServerTime& serverTime);
    static void ResetLastFailedTimestamp();
    // True with the rule off, below the start level, or once more than WaitOnFailSeconds have
    // passed since the stamp.
    static bool ShouldBeAllowedToStartLevel(const Configuration::TweakDataConfiguration& tweakData,
                                            const Commons::ServerTime::IServerTime& serverTime,
                                            int32_t totalLevelNumber);
};

}  // namespace Brask::Tezra::Saga
