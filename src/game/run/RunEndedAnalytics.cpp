/*
 * Keeps the reason a run ended in a context shared through the analytics context service, and
 * copies it into the event data when that is built.
 */
#include "game/run/RunEndedAnalytics.h"

#include <utility>

namespace Brask::Tezra::Run {

RunEndedAnalytics::RunEndedAnalytics(std::shared_ptr<Analytics::IAnalyticsContextService> contextService)
    : m_contextService(std::move(contextService)) {}

void RunEndedAnalytics::SetTimeoutAsEndReason() { SetReason(TimeoutReason); }

void RunEndedAnalytics::SetQuitFromPauseAsEndReason() { SetReason(QuitReason); }

void RunEndedAnalytics::AddRunEndedData(Analytics::AnalyticsFields& data) {
    std::shared_ptr<RunEndedAnalyticsContext> context;
    // The context is read only after TryGetContext succeeds, so a run without a recorded reason
    // takes the empty string.
    const bool hasReason = m_contextService->TryGetContext(context) && context->LevelOutcomeReason.has_value();
    data.Set(OutcomeReasonField, hasReason ? *context->LevelOutcomeReason : std::string());
}

void RunEndedAnalytics::SetReason(const char* reason) {
    std::shared_ptr<RunEndedAnalyticsContext> context;
    // An existing context is reused, so a later reason replaces an earlier one.
    if (!m_contextService->TryGetContext(context)) {
        context = std::make_shared<RunEndedAnalyticsContext>();
        m_contextService->SetContext(context);
    }
    context->LevelOutcomeReason = reason;
}

}  // namespace Brask::Tezra::Run
