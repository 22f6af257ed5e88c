/*
 * Answers whether the bootcamp's two badges show. Both resolvers compute the answer synchronously
 * from their services and wrap it in a finished task, keeping no result between calls.
 */
#include "competitive/bootcamp/AQBBadgeResolvers.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament {

EnterAQBBadgeResolver::EnterAQBBadgeResolver(Services services) : m_services(std::move(services)) {
    if (!m_services.IsBootcampUnlocked) throw Runtime::ArgumentNullException("IsBootcampUnlocked");
    if (!m_services.IsFreeMatchConsumable) throw Runtime::ArgumentNullException("IsFreeMatchConsumable");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("ServerTime");
    if (!m_services.Controller) throw Runtime::ArgumentNullException("Controller");
}

bool EnterAQBBadgeResolver::State() const {
    if (!m_services.IsBootcampUnlocked()) return false;
    // The actionable mark is tested before the season, so it shows the badge even in the grace
    // period or with no season known.
    if (m_services.Controller->IsScoreTournamentActionable()) return true;
    const auto& season = m_services.Controller->CurrentSeason();
    if (!season) return false;
    const auto now = m_services.ServerTime->Now();
    // Both ends belong to the grace period. With an end at 12:00 and grace until 14:00, 12:00 and
    // 14:00 give false, while 11:59 and 14:01 go on to the free-match check.
    if (now >= season->EndTime && now <= season->GracePeriodEndTime) return false;
    return m_services.IsFreeMatchConsumable();
}

Runtime::Task<bool> EnterAQBBadgeResolver::GetNotificationState() { return Runtime::FromResult(State()); }

AQBFreePlayBadgeResolver::AQBFreePlayBadgeResolver(std::shared_ptr<IAQBFreePlayController> freePlay)
    : m_freePlay(std::move(freePlay)) {
    if (!m_freePlay) throw Runtime::ArgumentNullException("freePlay");
}

Runtime::Task<bool> AQBFreePlayBadgeResolver::GetNotificationState() {
    return Runtime::FromResult(m_freePlay->HasFreePlayAvailable());
}

}  // namespace Brask::Tezra::ScoreTournament
