/*
 * Decides whether a bootcamp play is free and spends the matching usages through injected
 * functions. Having a leaderboard entry is the switch between the first play and later ones, and
 * it is read from the tournament controller at each call. Both spending methods change the usages
 * first and start the cloud sync last.
 */
#include "competitive/bootcamp/AQBFreePlayController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament {

AQBFreePlayController::AQBFreePlayController(Services services) : m_services(std::move(services)) {
    if (!m_services.IsFreeMatchConsumable) throw Runtime::ArgumentNullException("IsFreeMatchConsumable");
    if (!m_services.TimeOfNextFreeMatch) throw Runtime::ArgumentNullException("TimeOfNextFreeMatch");
    if (!m_services.ConsumeFreeMatch) throw Runtime::ArgumentNullException("ConsumeFreeMatch");
    if (!m_services.IsAdPlayConsumable) throw Runtime::ArgumentNullException("IsAdPlayConsumable");
    if (!m_services.ConsumeAdPlay) throw Runtime::ArgumentNullException("ConsumeAdPlay");
    if (!m_services.StartCloudSync) throw Runtime::ArgumentNullException("StartCloudSync");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("ServerTime");
    if (!m_services.Controller) throw Runtime::ArgumentNullException("Controller");
}

bool AQBFreePlayController::HasLeaderboardEntry() const {
    const auto& response = m_services.Controller->ScoreTournamentResponse();
    // Each link is tested before the next is read. A response that has not arrived counts as no
    // entry, so the play is then free.
    return response && response->CurrentLeaderboard && response->CurrentLeaderboard->PlayerEntry;
}

bool AQBFreePlayController::HasFreePlayAvailable() {
    return !HasLeaderboardEntry() || m_services.IsFreeMatchConsumable();
}

void AQBFreePlayController::ConsumeFreePlay() {
    if (!HasLeaderboardEntry()) m_services.ConsumeAdPlay();
    m_services.ConsumeFreeMatch();
    m_services.StartCloudSync();
}

bool AQBFreePlayController::IsWatchAdPlayAvailable() { return m_services.IsAdPlayConsumable(); }

void AQBFreePlayController::ConsumeAdWatchEntry() {
    m_services.ConsumeAdPlay();
    m_services.StartCloudSync();
}

Runtime::TimeSpan AQBFreePlayController::TimeUntilNextFreePlay(Runtime::DateTime endSeasonTime) {
    const auto now = m_services.ServerTime->Now();
    // One clock reading serves both spans. With the next free match in 5 hours and the season
    // ending in 3, the result is 3 hours; a moment already past gives a negative span.
    return std::min(m_services.TimeOfNextFreeMatch() - now, endSeasonTime - now);
}

}  // namespace Brask::Tezra::ScoreTournament
