#pragma once
// Reports a click on the level-up button of the level lobby ("Saga_Lobby") or the saga run-failed
// screen ("Saga_Loss"), which recommend a flock power for the level, as "upgrade_popup_clicked".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "game/ports/saga/LevelUpButtonAnalytics.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class ISessionAnalytics;
class IPlayerStateAnalytics;
}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Saga {

class ILevelTypeCatalogue;

class LevelUpButtonAnalytics final : public ILevelUpButtonAnalytics {
public:
    LevelUpButtonAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                           std::shared_ptr<Analytics::ISessionAnalytics> session,
                           std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                           std::shared_ptr<ILevelTypeCatalogue> levels);

    // Power below the recommendation is "LowFP", equal or above "HighFP"; "level_id" is set last.
    void LogEvent(const std::string& popupName, int32_t totalLevelNumber, int32_t flockPower,
                  int32_t recommendedFlockPower) override;

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_session;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<ILevelTypeCatalogue> m_levels;
};

}  // namespace Brask::Tezra::Saga
