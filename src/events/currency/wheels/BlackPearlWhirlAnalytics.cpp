/*
 * Counts free spins, paid spins and pearls won in memory between PopupOpened and PopupClosed, and
 * sends them as one event at the close. PopupOpened has to come first, since it sets the entry
 * point and clears what the previous visit counted.
 */
#include "events/currency/wheels/BlackPearlWhirlAnalytics.h"

#include <string>
#include <utility>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Events::Currency::Wheels {

BlackPearlWhirlAnalytics::BlackPearlWhirlAnalytics(
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)) {}

void BlackPearlWhirlAnalytics::PopupOpened(BlackPearlWhirlEntryPoint entryPoint) {
    m_entryPoint = entryPoint;
    m_freeSpinCount = 0;
    m_paidSpinCount = 0;
    m_pearlsReceived = 0;
}

void BlackPearlWhirlAnalytics::SpinCompleted(bool isFreeSpin, const Rewards::RewardPtr& reward) {
    if (isFreeSpin) {
        ++m_freeSpinCount;
    } else {
        ++m_paidSpinCount;
    }
    // A null reward still counts as a spin above; it just adds no pearls.
    if (reward && reward->RewardType() == Rewards::RewardModels::RewardType::BlackPearl)
        m_pearlsReceived += reward->Amount();
}

void BlackPearlWhirlAnalytics::PopupClosed() {
    if (!m_analyticsLogger) return;
    Analytics::AnalyticsFields fields;
    fields.Set("context", Context);
    fields.Set("entry_point", Runtime::EnumToString(m_entryPoint));
    // The first number is free plus paid: 2 free spins and 1 paid spin with 30 pearls give
    // "3;1;30". The counts stay as they are afterwards, until the next PopupOpened clears them.
    fields.Set("details", std::to_string(m_freeSpinCount + m_paidSpinCount) + ";" + std::to_string(m_paidSpinCount) +
                              ";" + std::to_string(m_pearlsReceived));
    if (m_sessionAnalytics) m_sessionAnalytics->SetSessionData(fields);
    if (m_playerStateAnalytics) m_playerStateAnalytics->SetPlayerState(fields);
    m_analyticsLogger->LogEvent(ANALYTICS_EVENT_NAME, fields);
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
