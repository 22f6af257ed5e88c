/*
 * Builds the bootcamp's analytics events. Each one starts from the shared player and session
 * fields, gains what is special to it and goes to the logger. The frame XP cache is a single
 * function-local static behind static accessors, so it belongs to no instance and a value set
 * through one caller is seen by the others. The constructor settles the required services once,
 * which is why the event methods use them without a check.
 */
#include "competitive/bootcamp/AQBAnalytics.h"

#include <utility>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/ports/events/BootcampLiveEventIds.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

std::optional<int32_t>& Cache() {
    static std::optional<int32_t> cache;
    return cache;
}

}  // namespace

int32_t AQBAnalyticsFrame::GetFrameLevel(const Social::IFramesConfig* frames, int32_t frameXp) {
    if (frames == nullptr) return -1;
    // The configured level is shifted by one: 0 becomes 1 and 4 becomes 5.
    return frames->GetFrameLevel(frameXp) + 1;
}

AQBAnalytics::AQBAnalytics(Services services) : m_services(std::move(services)) {
    if (!m_services.Logger) throw Runtime::ArgumentNullException("analyticsLogger");
    if (!m_services.Session) throw Runtime::ArgumentNullException("sessionAnalytics");
    if (!m_services.PlayerState) throw Runtime::ArgumentNullException("playerAnalytics");
    if (!m_services.Controller) throw Runtime::ArgumentNullException("scoreTournamentController");
    if (!m_services.PlayerId) {
        // The id is looked up at each call, not here, so this object can be built before the local
        // player is known. Asking too early throws instead of handing out an empty id.
        m_services.PlayerId = [] {
            std::string id = LocalGameServerPlayerId();
            if (id.empty()) throw Runtime::InvalidOperationException("No player controller is set.");
            return id;
        };
    }
}

std::optional<int32_t> AQBAnalytics::FrameXPCache() { return Cache(); }

void AQBAnalytics::SetFrameXPCache(std::optional<int32_t> frameXp) { Cache() = frameXp; }

Analytics::AnalyticsFields AQBAnalytics::Fields() {
    Analytics::AnalyticsFields fields;
    m_services.PlayerState->SetPlayerState(fields);
    m_services.Session->SetSessionData(fields);
    return fields;
}

void AQBAnalytics::FrameUpgraded(int32_t frameLevel) {
    Analytics::AnalyticsFields fields = Fields();
    fields.Set("details", std::to_string(frameLevel));
    if (m_services.LiveEventIds) m_services.LiveEventIds->SetLiveEventIds(fields);
    m_services.Logger->LogEvent(AQB_FRAME_CHANGED, fields);
}

void AQBAnalytics::SeasonEnded() {
    Analytics::AnalyticsFields fields = Fields();
    if (m_services.LiveEventIds) m_services.LiveEventIds->SetLiveEventIds(fields);
    m_services.Logger->LogEvent(AQB_SEASON_ENDED, fields);
}

int32_t AQBAnalytics::CurrentSeasonNumber() const {
    const auto& season = m_services.Controller->CurrentSeason();
    return season ? season->Id : 0;
}

void AQBLobbyAnalyticsContext::AddContext(const std::string&, Analytics::AnalyticsFields& fields) {
    if (SeasonId) fields.Set("season_id", std::to_string(*SeasonId));
}

}  // namespace Brask::Tezra::ScoreTournament
