#pragma once
// Date questions about the current bootcamp tournament and season, answered from the score
// tournament controller's last leaderboard answer. The season end is kept on the device
// ("season_end_time", invariant "G" text, read back as universal time) so that the season check
// still answers while no season is known.
//
// Main thread only.

#include <memory>
#include <optional>

#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "runtime/time/DateTime.h"

class IObjectStore;

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

class TournamentInformationProvider final : public Competitive::ITournamentInformationProvider {
public:
    static constexpr const char* CURRENT_SEASON_END_TIME_KEY = "season_end_time";

    // A null controller answers as one without a cached leaderboard.
    TournamentInformationProvider(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                  std::shared_ptr<::IObjectStore> objectStore,
                                  std::shared_ptr<IScoreTournamentController> controller);

    std::optional<Runtime::DateTime> GetCurrentTournamentStartDate() override;
    std::optional<Runtime::DateTime> GetCurrentTournamentEndDate() override;
    bool IsCurrentTournamentActive() override;
    // Stores the known season's end when it differs (at whole seconds) from the stored one.
    bool IsCurrentSeasonOutsideGracePeriod() override;

private:
    std::optional<Runtime::DateTime> StoredSeasonEnd() const;

    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<::IObjectStore> m_objectStore;
    std::shared_ptr<IScoreTournamentController> m_controller;
};

}  // namespace Brask::Tezra::ScoreTournament
