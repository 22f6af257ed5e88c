/*
 * Decides from the gateway configuration and the server clock whether a maintenance notice is due,
 * and builds its localised text. The two functions are independent: the message does not check
 * that the notice window is open, so callers ask for that first if it matters.
 */
#include "platform/screens/GameMaintenanceInfo.h"

#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/text/Format.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Platform {

bool GameMaintenanceInfo::HasUpcomingMaintenance(const Online::ApiGatewayConfiguration& apiConfig,
                                                 const Commons::ServerTime::IServerTime& serverTime) {
    // A default DateTime means no maintenance is planned. Leaving here also avoids computing a
    // window from that empty date.
    if (apiConfig.ExpectedMaintenanceTime == Runtime::DateTime() ||
        apiConfig.MaintenanceNotificationDurationSeconds <= 0.0f)
        return false;
    const Runtime::DateTime now = serverTime.Now();
    const Runtime::DateTime noticeFrom =
        apiConfig.ExpectedMaintenanceTime -
        Runtime::TimeSpan::FromSeconds(static_cast<double>(apiConfig.MaintenanceNotificationDurationSeconds));
    // Both ends are excluded. With maintenance at 12:00 and a notification duration of 3600
    // seconds, 11:00 and 12:00 give false and 11:30 gives true.
    return now > noticeFrom && now < apiConfig.ExpectedMaintenanceTime;
}

std::string GameMaintenanceInfo::GetUpcomingMaintenanceMessage(
    const Online::ApiGatewayConfiguration& apiConfig, Frameworks::Localization::ILocalizationAdapter& localization) {
    const std::string duration = UI::GUIHelper::GetFilteredHightestTimeUnitLocalized(
        Runtime::TimeSpan::FromSeconds(static_cast<double>(apiConfig.MaintenanceDurationSeconds)), localization);
    // The order matters: the length fills {0} and the start time {1}.
    const std::vector<Runtime::FormatArg> arguments = {duration,
                                                       apiConfig.ExpectedMaintenanceTime.ToString("MM/dd HH:mm")};
    return localization.Format(MESSAGE_KEY, arguments);
}

}  // namespace Brask::Tezra::Platform
