#pragma once
// The score tournament's current season and the player's standing in it, read from the
// tournament controller at each call: the season the frames of players' pictures follow, and the
// frame level and leaderboard places that analytics reports.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "competitive/aquilor/AquilorStanding.h"
#include "flock/ports/social/FrameLevels.h"

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

class ScoreTournamentCurrentSeason final : public Competitive::IScoreTournamentSeason {
public:
    // ArgumentNullException without the controller.
    explicit ScoreTournamentCurrentSeason(std::shared_ptr<IScoreTournamentController> controller);

    std::optional<int32_t> CurrentSeasonId() const override;

private:
    std::shared_ptr<IScoreTournamentController> m_controller;
};

class ScoreTournamentStanding final : public Competitive::IAquilorStanding {
public:
    // The frames configuration now; null while none is loaded.
    using FramesSource = std::function<const Social::IFramesConfig*()>;

    // ArgumentNullException without the controller; without a frames source no configuration
    // is loaded.
    ScoreTournamentStanding(std::shared_ptr<IScoreTournamentController> controller, FramesSource frames);

    int32_t GetFrameLevel(int32_t frameXp) const override;
    std::optional<int32_t> FrameXpCache() const override;
    std::optional<Competitive::AquilorLeaderboardPositions> LeaderboardPositions() const override;

private:
    std::shared_ptr<IScoreTournamentController> m_controller;
    FramesSource m_frames;
};

}  // namespace Brask::Tezra::ScoreTournament
