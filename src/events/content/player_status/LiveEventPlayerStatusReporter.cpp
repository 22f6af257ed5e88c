/*
 * Turns a player document into a status, derives the eligibility from it and hands both to the
 * analytics sender, all within one call and with nothing kept between reports.
 */
#include "events/content/player_status/LiveEventPlayerStatusReporter.h"

#include <utility>

#include "engine/Debug.h"
#include "events/core/analytics/LiveEventPlayerStatusAnalytics.h"
#include "events/core/controller/EventController.h"
#include "events/core/eligibility/LiveEventEligibilityHandler.h"

namespace Brask::Tezra::Events {

LiveEventPlayerStatusReporter::LiveEventPlayerStatusReporter(Services services) : m_services(std::move(services)) {
    // Stores the function, not its result, so services registered after construction are still
    // found. It also means StatusServices needs no check below.
    if (!m_services.StatusServices) m_services.StatusServices = &PlayerStatusFactory::Services::FromServiceLocator;
}

void LiveEventPlayerStatusReporter::SendPlayerStatus(const ::PlayerData& playerData) {
    // Checked before anything is built, so a report is either complete or not attempted.
    if (!m_services.AnalyticsLogger || !m_services.SessionAnalytics || !m_services.PlayerStateAnalytics ||
        !m_services.Events || !m_services.FeatureUnlockData) {
        Engine::Debug::LogError(
            "The live-event player status is not sent: the analytics, the event controller or "
            "the feature unlocks are missing.");
        return;
    }
    const PlayerStatus status = PlayerStatusFactory(playerData, m_services.StatusServices()).Create();
    // The handler and the report get the same status, so eligibility and reported facts cannot
    // disagree.
    auto eligibility =
        std::make_shared<LiveEventEligibilityHandler>(m_services.FeatureUnlockData, m_services.Events, status);
    LiveEventPlayerStatusAnalytics(m_services.AnalyticsLogger, m_services.SessionAnalytics,
                                   m_services.PlayerStateAnalytics, m_services.Events, std::move(eligibility), status)
        .SendEvent();
}

}  // namespace Brask::Tezra::Events
