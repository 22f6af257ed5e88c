/*
 * Answers tournament questions from the controller's cached leaderboard and the season question
 * from its current season or, failing that, from the end time kept in the object store. The three
 * tournament getters share one lookup that treats each missing link as no tournament. The season
 * check also writes: it refreshes the stored end, which is what later calls without a season rely
 * on.
 */
#include "competitive/bootcamp/TournamentInformationProvider.h"

#include <string>
#include <utility>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "competitive/bootcamp/ScoreTournamentController.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// A tick is 100 nanoseconds; dividing by this drops the fraction of a second.
constexpr int64_t kTicksPerSecond = 10'000'000;

// The pointer leads into the controller's cached answer and dangles once that answer is replaced,
// so callers read it at once and do not keep it.
const TournamentModels::ScoreTournament* CurrentTournament(const IScoreTournamentController* controller) {
    if (!controller) return nullptr;
    const auto& response = controller->ScoreTournamentResponse();
    if (!response || !response->CurrentLeaderboard || !response->CurrentLeaderboard->Tournament) return nullptr;
    return &*response->CurrentLeaderboard->Tournament;
}

}  // namespace

TournamentInformationProvider::TournamentInformationProvider(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<::IObjectStore> objectStore,
    std::shared_ptr<IScoreTournamentController> controller)
    : m_serverTime(std::move(serverTime)), m_objectStore(std::move(objectStore)), m_controller(std::move(controller)) {}

std::optional<Runtime::DateTime> TournamentInformationProvider::GetCurrentTournamentStartDate() {
    const auto* tournament = CurrentTournament(m_controller.get());
    if (!tournament) return std::nullopt;
    return tournament->StartTime;
}

std::optional<Runtime::DateTime> TournamentInformationProvider::GetCurrentTournamentEndDate() {
    const auto* tournament = CurrentTournament(m_controller.get());
    if (!tournament) return std::nullopt;
    return tournament->EndTime;
}

bool TournamentInformationProvider::IsCurrentTournamentActive() {
    const auto* tournament = CurrentTournament(m_controller.get());
    // Decided by the status alone; neither the start and end times nor the server clock are
    // consulted.
    return tournament && tournament->Status == TournamentModels::ScoreTournament::PendingScoreTournamentStatus;
}

std::optional<Runtime::DateTime> TournamentInformationProvider::StoredSeasonEnd() const {
    if (!m_objectStore->HasKey(CURRENT_SEASON_END_TIME_KEY)) return std::nullopt;
    Runtime::DateTime stored;
    // Unreadable text counts as nothing stored, so the next check with a known season overwrites
    // it.
    if (!Runtime::DateTime::TryParse(m_objectStore->GetString(CURRENT_SEASON_END_TIME_KEY), stored)) {
        return std::nullopt;
    }
    // Labels the parsed time as universal without shifting its clock value.
    return Runtime::DateTime::SpecifyKind(stored, Runtime::DateTimeKind::Utc);
}

// True while the server time is before the season's end, false from that instant on. With an end
// of 12:00:00, 11:59:59 gives true and 12:00:00 gives false. With neither a season nor a stored
// end it is false.
bool TournamentInformationProvider::IsCurrentSeasonOutsideGracePeriod() {
    const auto now = m_serverTime->Now();
    const auto stored = StoredSeasonEnd();
    if (m_controller && m_controller->CurrentSeason()) {
        const auto end = m_controller->CurrentSeason()->EndTime;
        // The stored text keeps whole seconds only, so a fraction alone is no change.
        if (!stored || stored->Ticks() / kTicksPerSecond != end.Ticks() / kTicksPerSecond) {
            // An end of 12:00:00.7 is stored as 12:00:00; the next call finds equal seconds and
            // skips this write.
            m_objectStore->SetString(CURRENT_SEASON_END_TIME_KEY, end.ToString());
            m_objectStore->Persist();
        }
        return now < end;
    }
    // The stored end has lost its fraction, so this answer can turn false up to a second earlier
    // than the one from a known season.
    if (stored) return now < *stored;
    return false;
}

}  // namespace Brask::Tezra::ScoreTournament
