/*
 * Builds one analytics event from the click's own values, then lets the session and player-state
 * services add theirs, and logs it. Each collaborator is optional, but without a logger nothing is
 * built at all.
 */
#include "saga/catalogue/LevelUpButtonAnalytics.h"

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "engine/Debug.h"
#include "game/ports/saga/LevelTypeCatalogue.h"

namespace Brask::Tezra::Saga {

LevelUpButtonAnalytics::LevelUpButtonAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                               std::shared_ptr<Analytics::ISessionAnalytics> session,
                                               std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                                               std::shared_ptr<ILevelTypeCatalogue> levels)
    : m_logger(std::move(logger)),
      m_session(std::move(session)),
      m_playerState(std::move(playerState)),
      m_levels(std::move(levels)) {}

void LevelUpButtonAnalytics::LogEvent(const std::string& popupName, int32_t totalLevelNumber, int32_t flockPower,
                                      int32_t recommendedFlockPower) {
    if (!m_logger) return;
    Analytics::AnalyticsFields fields;
    fields.Set("details", popupName);
    fields.Set("context", std::to_string(recommendedFlockPower));
    // A missing catalogue and an unknown level are treated alike: the event is still sent, without
    // a level type and with a warning.
    const std::optional<Level::LevelType> type = m_levels ? m_levels->TryGetLevelType(totalLevelNumber) : std::nullopt;
    if (type) {
        fields.Set("level_type", std::string(ToString(*type)));
    } else {
        Engine::Debug::LogWarning("upgrade_popup_clicked: no level " + std::to_string(totalLevelNumber) +
                                  " in the catalogue, so no level type is reported.");
    }
    // With 120 recommended, a flock power of 119 gives "LowFP" and 120 gives "HighFP".
    fields.Set("description", flockPower < recommendedFlockPower ? "LowFP" : "HighFP");
    // Both services write into the same field set after the values above, so the order of these
    // calls decides which value stands if they set the same key.
    if (m_session) m_session->SetSessionData(fields);
    if (m_playerState) m_playerState->SetPlayerState(fields);
    // The level goes last, after the session and player-state fields, whatever they held.
    fields.Remove("level_id");
    fields.Add("level_id", std::to_string(totalLevelNumber));
    m_logger->LogEvent("upgrade_popup_clicked", fields);
}

}  // namespace Brask::Tezra::Saga
