#pragma once
// Breadcrumbs: short notes of what the player went through (game states, interaction layers,
// popups, ads) that accompany a later crash report. The game states, the UI coordinator and the
// popups call the loggers; the loggers hand their notes to the crash reporter through
// ICrashReporterSdk.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs {

// The states name themselves: a beginning state its key and the previous key, an
// ending state its key and the class name of the state that follows.
class IGameStateBreadcrumbLogger {
public:
    virtual ~IGameStateBreadcrumbLogger() = default;
    virtual void OnGameStateBegin(const std::string& gameState, const std::string& previousState) = 0;
    virtual void OnGameStateEnd(const std::string& gameState, const std::string& nextState) = 0;
};

class IInteractionLayerBreadcrumbLogger {
public:
    virtual ~IInteractionLayerBreadcrumbLogger() = default;
    virtual void TrackInteractionLayerPushed(const std::string& interactionLayer) = 0;
    virtual void TrackInteractionLayerPopped(const std::string& interactionLayer) = 0;
};

class IPopupLifecycleBreadcrumbLogger {
public:
    virtual ~IPopupLifecycleBreadcrumbLogger() = default;
    virtual void TrackPopupShown(const std::string& popupName) = 0;
    virtual void TrackPopupHidden(const std::string& popupName) = 0;
};

class IAdsBreadcrumbLogger {
public:
    virtual ~IAdsBreadcrumbLogger() = default;
    virtual void TrackAdOpened(const std::string& placementId) = 0;
    virtual void TrackAdClosed(const std::string& placementId) = 0;
};

enum class CrashReporterBreadcrumbsCategory : int32_t { Ads = 0, GameState = 1, UI = 2 };
TEZRA_ENUM(CrashReporterBreadcrumbsCategory, Ads, GameState, UI)

// The crash reporter as the breadcrumb loggers see it.
class ICrashReporterSdk {
public:
    virtual ~ICrashReporterSdk() = default;
    virtual void AddBreadcrumb(const std::string& message, CrashReporterBreadcrumbsCategory breadcrumbsCategory) = 0;
    virtual void CaptureMessage(const std::string& message) = 0;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs
