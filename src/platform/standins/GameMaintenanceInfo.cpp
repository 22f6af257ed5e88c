/*
 * Tells whether a given time falls inside the notice window before a planned maintenance, and
 * words the notice. The caller supplies the current time, so the check reads no clock. The message
 * takes its length from GetDurationText, which reduces a duration to a single localised unit.
 */
#include "platform/standins/GameMaintenanceInfo.h"

#include <cmath>
#include <cstdint>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"
#include "server/client/config/ApiGatewayConfiguration.h"

namespace Brask::Tezra::Platform {

bool GameMaintenanceInfo::HasUpcomingMaintenance(const Online::ApiGatewayConfiguration& configuration,
                                                 Runtime::DateTime now) {
    if (configuration.ExpectedMaintenanceTime == Runtime::DateTime()) return false;
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // durations.
    if (!(configuration.MaintenanceNotificationDurationSeconds > 0.0f)) return false;
    const Runtime::DateTime start = configuration.ExpectedMaintenanceTime.AddSeconds(
        -static_cast<double>(configuration.MaintenanceNotificationDurationSeconds));
    return now > start && now < configuration.ExpectedMaintenanceTime;
}

std::string GameMaintenanceInfo::GetDurationText(Runtime::TimeSpan duration,
                                                 Frameworks::Localization::ILocalizationAdapter& localization) {
    struct Unit {
        double total;
        const char* singular;
        const char* plural;
    };
    // The order from largest to smallest is what makes the first match the largest unit; each
    // total expresses the whole duration, not a leftover part.
    const Unit units[] = {{duration.TotalDays(), "Time-Duration-Day", "Time-Duration-Days"},
                          {duration.TotalHours(), "Time-Duration-Hour", "Time-Duration-Hours"},
                          {duration.TotalMinutes(), "Time-Duration-Minute", "Time-Duration-Minutes"}};
    for (const Unit& unit : units) {
        if (unit.total >= 1.0) {
            const auto count = static_cast<int64_t>(std::trunc(unit.total));
            return Runtime::Format("{0} {1}", count, localization.Get(count == 1 ? unit.singular : unit.plural));
        }
    }
    // Reached below one minute, so 45.8 seconds shows 45. Zero takes the plural word, and a
    // negative duration also ends up here.
    const auto seconds = static_cast<int64_t>(std::trunc(duration.TotalSeconds()));
    return Runtime::Format("{0} {1}", seconds,
                           localization.Get(seconds == 1 ? "Time-Duration-Second" : "Time-Duration-Seconds"));
}

std::string GameMaintenanceInfo::GetUpcomingMaintenanceMessage(
    const Online::ApiGatewayConfiguration& configuration,
    Frameworks::Localization::ILocalizationAdapter& localization) {
    const std::string duration = GetDurationText(
        Runtime::TimeSpan::FromSeconds(static_cast<double>(configuration.MaintenanceDurationSeconds)), localization);
    // The stored start time is formatted with month, day, hour and minute, without the year.
    return localization.Format("Maintenance-Popup-Message",
                               {duration, configuration.ExpectedMaintenanceTime.ToString("MM/dd HH:mm")});
}

}  // namespace Brask::Tezra::Platform
