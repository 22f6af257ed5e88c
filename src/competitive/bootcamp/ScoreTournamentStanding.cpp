/*
 * Two read-only adapters over the tournament controller's cached state. Neither starts a fetch nor
 * keeps a copy, so an answer changes as soon as the controller's season or leaderboard answer
 * does. A missing season or leaderboard answer comes back as no value.
 */
#include "competitive/bootcamp/ScoreTournamentStanding.h"

#include <utility>

#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament {

ScoreTournamentCurrentSeason::ScoreTournamentCurrentSeason(std::shared_ptr<IScoreTournamentController> controller)
    : m_controller(std::move(controller)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

std::optional<int32_t> ScoreTournamentCurrentSeason::CurrentSeasonId() const {
    const auto& season = m_controller->CurrentSeason();
    // Keeps "no season" apart from an id of 0, which the controller's own CurrentSeasonId would
    // merge.
    if (!season) return std::nullopt;
    return season->Id;
}

ScoreTournamentStanding::ScoreTournamentStanding(std::shared_ptr<IScoreTournamentController> controller,
                                                 FramesSource frames)
    : m_controller(std::move(controller)), m_frames(std::move(frames)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

int32_t ScoreTournamentStanding::GetFrameLevel(int32_t frameXp) const {
    // The source is asked on each call, so a configuration loaded later counts. An unset source
    // passes null, just as an unloaded configuration does.
    return AQBAnalyticsFrame::GetFrameLevel(m_frames ? m_frames() : nullptr, frameXp);
}

// This value is static and does not come from the controller.
std::optional<int32_t> ScoreTournamentStanding::FrameXpCache() const { return AQBAnalytics::FrameXPCache(); }

std::optional<Competitive::AquilorLeaderboardPositions> ScoreTournamentStanding::LeaderboardPositions() const {
    const auto& response = m_controller->ScoreTournamentResponse();
    if (!response) return std::nullopt;
    Competitive::AquilorLeaderboardPositions positions;
    // Each place is filled on its own: a player with a global entry but no local one gets
    // GlobalPosition alone. An answer without any boards still returns a positions object, not
    // none.
    if (const auto& current = response->CurrentLeaderboard) {
        if (current->PlayerEntryInLocalLeaderboard)
            positions.LocalLeaderboardPosition = current->PlayerEntryInLocalLeaderboard->PlayerPosition();
        if (current->PlayerEntry) positions.GlobalPosition = current->PlayerEntry->PlayerPosition();
    }
    if (const auto& season = response->CurrentLocalSeasonTournamentLeaderboard)
        positions.LocalSeasonPosition = season->PlayerLocalSeasonPosition;
    return positions;
}

}  // namespace Brask::Tezra::ScoreTournament
