#pragma once
// The bootcamp's analytics events ("aqb_frame_changed" when the profile frame levels up,
// "aqb_season_ended" before a season reward is claimed), the frame level of a frame XP total, and
// the lobby's analytics context.
//
// FrameXPCache is process-wide: the lobby sets it to the frame XP held before a season-reward
// claim and clears it when the claim has finished or failed; while it is set the player state
// reports the frame of that XP. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/context/IAnalyticsContextService.h"
#include "flock/ports/social/FrameLevels.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Competitive {
class IBootcampLiveEventIds;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

class AQBAnalyticsFrame final {
public:
    AQBAnalyticsFrame() = delete;
    // The 1-based frame level of the XP total; -1 without a frames configuration.
    static int32_t GetFrameLevel(const Social::IFramesConfig* frames, int32_t frameXp);
};

class AQBAnalytics final : public Competitive::IAqbFrameAnalytics {
public:
    static constexpr const char* AQB_FRAME_CHANGED = "aqb_frame_changed";
    static constexpr const char* AQB_SEASON_ENDED = "aqb_season_ended";

    struct Services {
        std::shared_ptr<Analytics::IAnalyticsLogger> Logger;
        std::shared_ptr<Analytics::ISessionAnalytics> Session;
        std::shared_ptr<Analytics::IPlayerStateAnalytics> PlayerState;
        // May be missing: the events then carry no live-event ids.
        std::shared_ptr<Competitive::IBootcampLiveEventIds> LiveEventIds;
        std::shared_ptr<IScoreTournamentController> Controller;
        // The game server's id of the local player, as the leaderboards carry it (not the account's
        // customer id); unset, LocalGameServerPlayerId at each use.
        std::function<std::string()> PlayerId;
    };

    // ArgumentNullException without the logger, the session or player-state analytics or the
    // controller.
    explicit AQBAnalytics(Services services);

    static std::optional<int32_t> FrameXPCache();
    static void SetFrameXPCache(std::optional<int32_t> frameXp);
    // Tests: forgets the cache.
    static void ResetFrameXPCacheForTests() { SetFrameXPCache(std::nullopt); }

    // "aqb_frame_changed" with "details" = the level as decimal text.
    void FrameUpgraded(int32_t frameLevel) override;
    void SeasonEnded();
    // The current season's id; 0 without a season.
    int32_t CurrentSeasonNumber() const override;
    std::string PlayerId() const override { return m_services.PlayerId(); }

private:
    Analytics::AnalyticsFields Fields();

    Services m_services;
};

// The lobby's analytics context: "season_id" while a season is known.
class AQBLobbyAnalyticsContext final : public Analytics::IAnalyticsContext {
public:
    explicit AQBLobbyAnalyticsContext(std::optional<int32_t> seasonId = std::nullopt) : SeasonId(seasonId) {}
    void AddContext(const std::string& eventName, Analytics::AnalyticsFields& fields) override;

    std::optional<int32_t> SeasonId;
};

}  // namespace Brask::Tezra::ScoreTournament
