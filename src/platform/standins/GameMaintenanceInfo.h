#pragma once
// What the game knows of a planned server maintenance, from the gateway section of the master
// configuration: whether the warning window before it is open now, and the warning's text. Lives
// here until the platform services bring their maintenance service.
//
// Main thread only.

#include <string>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
}

namespace Brask::Tezra::Platform {

class GameMaintenanceInfo {
public:
    GameMaintenanceInfo() = delete;

    // A maintenance is planned (its time is not the default), the warning lasts more than 0 s and
    // `now` lies strictly inside (time - warning, time).
    static bool HasUpcomingMaintenance(const Online::ApiGatewayConfiguration& configuration, Runtime::DateTime now);
    // The localised "Maintenance-Popup-Message" with {0} the maintenance's duration in its largest
    // whole unit and {1} the maintenance time written "MM/dd HH:mm".
    static std::string GetUpcomingMaintenanceMessage(const Online::ApiGatewayConfiguration& configuration,
                                                     Frameworks::Localization::ILocalizationAdapter& localization);
    // "2 Time-Duration-Hours"-like: the count of the largest unit (days, hours, minutes, seconds)
    // that fits wholly, and that unit's localised name (singular for 1).
    static std::string GetDurationText(Runtime::TimeSpan duration,
                                       Frameworks::Localization::ILocalizationAdapter& localization);
};

}  // namespace Brask::Tezra::Platform
