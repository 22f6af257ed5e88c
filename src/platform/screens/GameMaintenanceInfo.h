#pragma once
// Whether a planned server maintenance is near enough to announce, and the announcement's text.
// Both read the gateway section of the master configuration; the start screen's maintenance button
// and its button set ask them.
//
// Main thread only (the text reads the localisation tables).

#include <string>

namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Platform {

struct GameMaintenanceInfo {
    GameMaintenanceInfo() = delete;

    static constexpr const char* MESSAGE_KEY = "Maintenance-Popup-Message";

    // True when a maintenance time is set, the notification duration is above 0 and the server's
    // now lies strictly between the maintenance time less that duration and the maintenance time.
    static bool HasUpcomingMaintenance(const Online::ApiGatewayConfiguration& apiConfig,
                                       const Commons::ServerTime::IServerTime& serverTime);
    // "Maintenance-Popup-Message" with {0} the maintenance's length, each non-zero unit localised,
    // and {1} its start as stored, "MM/dd HH:mm".
    static std::string GetUpcomingMaintenanceMessage(const Online::ApiGatewayConfiguration& apiConfig,
                                                     Frameworks::Localization::ILocalizationAdapter& localization);
};

}  // namespace Brask::Tezra::Platform
