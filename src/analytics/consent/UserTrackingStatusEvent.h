#pragma once
// The app-tracking prompt's report of the platform's tracking authorisation.

#include <string>

#include "backend/sdk/VantorTypes.h"

namespace Brask::Tezra::Analytics {

struct UserTrackingStatusEvent {
    ::Vantor::TrackingAuthorizationStatus Status = ::Vantor::TrackingAuthorizationStatus::None;
    bool IsApiAvailable = false;
    // The name of the entry point that asked.
    std::string EntryPoint;
    bool IsTriggerConditionValid = false;
};

}  // namespace Brask::Tezra::Analytics
