#pragma once
// The app-tracking prompt: whether the platform's tracking-authorisation dialog may be requested
// at an entry point, and the presenters that request it (after the in-game explanation when the
// configuration asks for one). Every check reports `UserTrackingStatusEvent`.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "backend/sdk/VantorTypes.h"
#include "player/sections/analytics/config/AppTrackingConfiguration.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics {

struct CanAskForAuthorizationResult {
    bool IsAllowedToAsk = false;
    bool IsApiAvailable = false;
    ::Vantor::TrackingAuthorizationStatus TrackingStatus = ::Vantor::TrackingAuthorizationStatus::None;
};

// The platform's dialog. Dispose releases the platform object.
class IAppTrackingNativeAuthorization : public Runtime::IDisposable {
public:
    // Available and not determined yet.
    virtual CanAskForAuthorizationResult CanAskForAuthorization() = 0;
    // Whether the player authorised tracking.
    virtual Runtime::Task<bool> AskForAuthorizationAsync() = 0;
    virtual bool IsAuthorized() = 0;
};

class IAppTrackingPopupTrigger {
public:
    virtual ~IAppTrackingPopupTrigger() = default;
    virtual bool CanTriggerForEntryPoint(PopupEntryPoint entryPoint) = 0;
    virtual bool CanTriggerForLevelNumber(int32_t levelNumber) = 0;
};

class IAppTrackingPopupPresenter {
public:
    virtual ~IAppTrackingPopupPresenter() = default;
    // Completes after the player's answer.
    virtual Runtime::Task<void> PresentPopupAndWaitForInputAsync() = 0;
};

class IAppTrackingFactory {
public:
    virtual ~IAppTrackingFactory() = default;
    virtual std::shared_ptr<IAppTrackingPopupPresenter> CreatePopupPresenter(PopupEntryPoint entryPoint) = 0;
};

}  // namespace Brask::Tezra::Analytics
