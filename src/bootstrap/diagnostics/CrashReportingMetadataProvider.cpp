/*
 * Builds a fresh metadata record per call from the game-state collector and, if configured, the
 * analytics collector. SetConfig decides which parts are gathered; until it is called, the default
 * configuration leaves AnalyticsData unset.
 */
#include "bootstrap/diagnostics/CrashReportingMetadataProvider.h"

#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "bootstrap/diagnostics/CrashModels.h"
#include "bootstrap/ports/analytics/GameStateMetadataCollector.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

CrashReportingMetadataProvider::CrashReportingMetadataProvider(
    std::shared_ptr<Analytics::AnalyticsMetadataCollector> analyticsLogger,
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> gameStateCollector)
    : m_analyticsLogger(std::move(analyticsLogger)), m_gameStateCollector(std::move(gameStateCollector)) {}

void CrashReportingMetadataProvider::SetConfig(const Config::CrashReportingConfig& config) {
    m_config = config;
    // The same flag guards GetContent below, so the analytics collector is read only after a
    // configuration has initialized it.
    if (m_config.CollectAnalytics) m_analyticsLogger->Initialize(m_config.NumAnalyticsEntries);
}

// Not a coroutine: the work happens during the call, and an error from a collector leaves the call
// itself, not the task. CrashHandler makes the call inside its try block, which covers both.
Runtime::Task<std::shared_ptr<Models::ExceptionMetadata>> CrashReportingMetadataProvider::GetExceptionMetadata() {
    auto metadata = std::make_shared<Models::ExceptionMetadata>();
    metadata->GameStateData = m_gameStateCollector->ToString();
    if (m_config.CollectAnalytics) metadata->AnalyticsData = m_analyticsLogger->GetContent();
    // No screen capture exists in this engine layer and no tracker sends a screenshot, so
    // CollectScreenshot leaves ScreenShotData empty.
    return Runtime::FromResult(std::move(metadata));
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
