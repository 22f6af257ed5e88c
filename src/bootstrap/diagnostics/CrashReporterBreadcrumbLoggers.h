#pragma once
// The breadcrumb loggers over the crash reporter, and the crash reporter itself. No outside
// crash-reporting service is attached to this client: CrashReporterSdkAdapter is the local one,
// chosen by the crash installer. It keeps the newest MaxBreadcrumbs breadcrumbs and
// MaxCapturedMessages captured messages, oldest first, after the crash report sanitizer, so that
// a long session neither grows without bound nor keeps a credential.
//
// Main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/diagnostics/Breadcrumbs.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs::CrashReporter {

class CrashReporterSdkAdapter final : public ICrashReporterSdk {
public:
    using Interfaces = std::tuple<ICrashReporterSdk>;

    static constexpr size_t MaxBreadcrumbs = 100;
    static constexpr size_t MaxCapturedMessages = 20;

    struct Breadcrumb {
        std::string Message;
        CrashReporterBreadcrumbsCategory Category = CrashReporterBreadcrumbsCategory::UI;
    };

    void AddBreadcrumb(const std::string& message, CrashReporterBreadcrumbsCategory breadcrumbsCategory) override;
    void CaptureMessage(const std::string& message) override;

    const std::deque<Breadcrumb>& Breadcrumbs() const noexcept { return m_breadcrumbs; }
    const std::deque<std::string>& CapturedMessages() const noexcept { return m_capturedMessages; }

private:
    std::deque<Breadcrumb> m_breadcrumbs;
    std::deque<std::string> m_capturedMessages;
};

// Game-state changes, in the category GameState.
class GameStateBreadcrumbLogger final : public IGameStateBreadcrumbLogger {
public:
    using Interfaces = std::tuple<IGameStateBreadcrumbLogger>;
    using Dependencies = std::tuple<std::shared_ptr<ICrashReporterSdk>>;

    explicit GameStateBreadcrumbLogger(std::shared_ptr<ICrashReporterSdk> crashReporter);

    // "Game state began: Menu (after StartScreen)" and "Game state ended: Menu (before GameRunState)".
    void OnGameStateBegin(const std::string& gameState, const std::string& previousState) override;
    void OnGameStateEnd(const std::string& gameState, const std::string& nextState) override;

private:
    std::shared_ptr<ICrashReporterSdk> m_crashReporter;
};

// Interaction-layer pushes and pops, in the category UI.
class CrashReporterInteractionLayerBreadcrumbLogger final : public IInteractionLayerBreadcrumbLogger {
public:
    using Interfaces = std::tuple<IInteractionLayerBreadcrumbLogger>;
    using Dependencies = std::tuple<std::shared_ptr<ICrashReporterSdk>>;

    explicit CrashReporterInteractionLayerBreadcrumbLogger(std::shared_ptr<ICrashReporterSdk> crashReporter);

    void TrackInteractionLayerPushed(const std::string& interactionLayer) override;
    void TrackInteractionLayerPopped(const std::string& interactionLayer) override;

private:
    std::shared_ptr<ICrashReporterSdk> m_crashReporter;
};

// Popup show and hide requests, in the category UI.
class CrashReporterPopupLifecycleBreadcrumbLogger final : public IPopupLifecycleBreadcrumbLogger {
public:
    using Interfaces = std::tuple<IPopupLifecycleBreadcrumbLogger>;
    using Dependencies = std::tuple<std::shared_ptr<ICrashReporterSdk>>;

    explicit CrashReporterPopupLifecycleBreadcrumbLogger(std::shared_ptr<ICrashReporterSdk> crashReporter);

    void TrackPopupShown(const std::string& popupName) override;
    void TrackPopupHidden(const std::string& popupName) override;

private:
    std::shared_ptr<ICrashReporterSdk> m_crashReporter;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs::CrashReporter
