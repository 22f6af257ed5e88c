/*
 * Turns game-state, interaction-layer and popup notifications into short texts and keeps the
 * latest ones in memory. The three loggers only format a message and pass it with a category to
 * the shared ICrashReporterSdk. CrashReporterSdkAdapter implements that interface: it sanitizes
 * each text, then stores it in a bounded queue. The loggers use their reporter without a null
 * check, so it must be set at construction.
 */
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"

#include "bootstrap/diagnostics/CrashReportSanitizer.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs::CrashReporter {

namespace {
// Appends first, then drops from the front until the limit holds, so the newest entry survives for
// any limit above zero. With limit 100, the 101st push removes the oldest entry.
template <class T>
void PushBounded(std::deque<T>& queue, T value, size_t limit) {
    queue.push_back(std::move(value));
    while (queue.size() > limit) queue.pop_front();
}
}  // namespace

void CrashReporterSdkAdapter::AddBreadcrumb(const std::string& message,
                                            CrashReporterBreadcrumbsCategory breadcrumbsCategory) {
    PushBounded(m_breadcrumbs, Breadcrumb{CrashReportSanitizer::Sanitize(message), breadcrumbsCategory},
                MaxBreadcrumbs);
}

// Captured messages have their own queue and limit, so a burst of breadcrumbs cannot push them
// out.
void CrashReporterSdkAdapter::CaptureMessage(const std::string& message) {
    PushBounded(m_capturedMessages, CrashReportSanitizer::Sanitize(message), MaxCapturedMessages);
}

GameStateBreadcrumbLogger::GameStateBreadcrumbLogger(std::shared_ptr<ICrashReporterSdk> crashReporter)
    : m_crashReporter(std::move(crashReporter)) {}

void GameStateBreadcrumbLogger::OnGameStateBegin(const std::string& gameState, const std::string& previousState) {
    m_crashReporter->AddBreadcrumb("Game state began: " + gameState + " (after " + previousState + ")",
                                   CrashReporterBreadcrumbsCategory::GameState);
}

// The two texts mirror each other: a change from Menu to Shop reads "Game state ended: Menu
// (before Shop)" and "Game state began: Shop (after Menu)".
void GameStateBreadcrumbLogger::OnGameStateEnd(const std::string& gameState, const std::string& nextState) {
    m_crashReporter->AddBreadcrumb("Game state ended: " + gameState + " (before " + nextState + ")",
                                   CrashReporterBreadcrumbsCategory::GameState);
}

CrashReporterInteractionLayerBreadcrumbLogger::CrashReporterInteractionLayerBreadcrumbLogger(
    std::shared_ptr<ICrashReporterSdk> crashReporter)
    : m_crashReporter(std::move(crashReporter)) {}

void CrashReporterInteractionLayerBreadcrumbLogger::TrackInteractionLayerPushed(const std::string& interactionLayer) {
    m_crashReporter->AddBreadcrumb("Interaction layer pushed: " + interactionLayer,
                                   CrashReporterBreadcrumbsCategory::UI);
}

void CrashReporterInteractionLayerBreadcrumbLogger::TrackInteractionLayerPopped(const std::string& interactionLayer) {
    m_crashReporter->AddBreadcrumb("Interaction layer popped: " + interactionLayer,
                                   CrashReporterBreadcrumbsCategory::UI);
}

CrashReporterPopupLifecycleBreadcrumbLogger::CrashReporterPopupLifecycleBreadcrumbLogger(
    std::shared_ptr<ICrashReporterSdk> crashReporter)
    : m_crashReporter(std::move(crashReporter)) {}

// The stored text speaks of a request, so it should not be read as proof that the popup appeared.
void CrashReporterPopupLifecycleBreadcrumbLogger::TrackPopupShown(const std::string& popupName) {
    m_crashReporter->AddBreadcrumb("Popup show requested: " + popupName, CrashReporterBreadcrumbsCategory::UI);
}

void CrashReporterPopupLifecycleBreadcrumbLogger::TrackPopupHidden(const std::string& popupName) {
    m_crashReporter->AddBreadcrumb("Popup hide requested: " + popupName, CrashReporterBreadcrumbsCategory::UI);
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs::CrashReporter
