#pragma once
// What the tower-climb event reports: its own actions as "event_action" events (bird changed,
// play, level won, cooldown, collect, chapter and event completed), the live-event start and end,
// the feature's access and exit, and the event context its screens set meanwhile.
//
// Each action event carries, in this order: "event_name" = "PowerGrind", "action",
// "live_ops_ids" (the event's id), "event_rewards_accumulated" (the player's stash),
// "chapter_total_levels" and "chapter_total_rewards" (the selected bird's chapter), the action's
// own fields, then the player-state fields. Rewards read "{identifier}{type}:{amount}" (the
// identifier only for a reward that names something) joined with ";"
// ("XFeathers:30;HardCurrency:10"); none read "".
//
// Main thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsContextService;
class IAnalyticsLogger;
class IFeatureAccessTrackingService;
class IPlayerStateAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class ILiveEventAnalytics;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class PowerGrindEventConfiguration;
template <class T>
class TypedEvent;
}  // namespace Brask::Tezra::GameServer::Common::Models::Events
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::PowerGrind {
class IBirdStateProvider;
class IPowerGrindProgressionController;
class IRewardsProvider;
}  // namespace Brask::Tezra::PowerGrind

namespace Brask::Tezra::PowerGrind::Analytics {

using PowerGrindEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

// What every action event reports of the climb.
struct PowerGrindAnalyticsActionData {
    std::string EventId;
    Rewards::RewardList StashedRewards;
    int32_t TotalChapterLevels = 0;
    Rewards::RewardList TotalChapterRewards;
};

class IPowerGrindAnalyticsLogger {
public:
    virtual ~IPowerGrindAnalyticsLogger() = default;

    // Sets a new event context over `progressionController` (replacing one set before).
    virtual void EnterContext(std::shared_ptr<IPowerGrindProgressionController> progressionController) = 0;
    virtual void LeaveContext() = 0;
    // "live_ops_start" / "live_ops_end" for the event "PowerGrind" with `eventId`, at the server's now.
    virtual void LogEventStarted(const std::string& eventId) = 0;
    virtual void LogEventEnded(const std::string& eventId) = 0;
    virtual void LogFeatureAccessed() = 0;
    virtual void LogFeatureExited() = 0;
    // "changed_bird" with "source" = `sourceBird`.
    virtual void LogBirdChanged(const std::string& sourceBird) = 0;
    // "play" and "level_won" with "feather_multiplier" (invariant shortest form: "1.5", "2") and
    // "event_rewards_change" = the floor's rewards.
    virtual void LogPlayButtonPressed(const Rewards::RewardList& levelRewards, float featherMultiplier) = 0;
    virtual void LogLevelWon(const Rewards::RewardList& levelRewards, float featherMultiplier) = 0;
    virtual void LogCooldown() = 0;
    virtual void LogCollect() = 0;
    virtual void LogChapterCompleted() = 0;
    virtual void LogEventCompleted() = 0;
};

class PowerGrindAnalyticsLogger final : public IPowerGrindAnalyticsLogger {
public:
    // Every service is required (ArgumentNullException naming it).
    PowerGrindAnalyticsLogger(
        std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsLogger> analyticsLogger,
        std::shared_ptr<::Brask::Tezra::Analytics::IFeatureAccessTrackingService> featureAccessTrackingService,
        std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> liveEventAnalytics,
        std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> timeService,
        std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> contextService,
        std::shared_ptr<IBirdStateProvider> birdStateProvider, std::shared_ptr<const PowerGrindEvent> event,
        std::shared_ptr<IPowerGrindProgressionController> progressionController,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
        std::shared_ptr<::Brask::Tezra::Analytics::IPlayerStateAnalytics> playerStateAnalytics,
        std::shared_ptr<IRewardsProvider> rewardsProvider);

    void EnterContext(std::shared_ptr<IPowerGrindProgressionController> progressionController) override;
    void LeaveContext() override;
    void LogEventStarted(const std::string& eventId) override;
    void LogEventEnded(const std::string& eventId) override;
    void LogFeatureAccessed() override;
    void LogFeatureExited() override;
    void LogBirdChanged(const std::string& sourceBird) override;
    void LogPlayButtonPressed(const Rewards::RewardList& levelRewards, float featherMultiplier) override;
    void LogLevelWon(const Rewards::RewardList& levelRewards, float featherMultiplier) override;
    void LogCooldown() override;
    void LogCollect() override;
    void LogChapterCompleted() override;
    void LogEventCompleted() override;

    // The climb as the action events report it now.
    PowerGrindAnalyticsActionData GetActionData() const;

private:
    using OwnFields = std::initializer_list<std::pair<std::string, std::string>>;
    void LogAction(const std::string& action, OwnFields ownFields);

    std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<::Brask::Tezra::Analytics::IFeatureAccessTrackingService> m_featureAccessTrackingService;
    std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> m_liveEventAnalytics;
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> m_timeService;
    std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> m_contextService;
    std::shared_ptr<IBirdStateProvider> m_birdStateProvider;
    std::shared_ptr<const PowerGrindEvent> m_event;
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<::Brask::Tezra::Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<IRewardsProvider> m_rewardsProvider;
};

// Made by the tower-climb event's popup factory over the event's services; each logger it
// creates takes the analytics services from the service locator.
class PowerGrindAnalyticsLoggerFactory {
public:
    PowerGrindAnalyticsLoggerFactory(std::shared_ptr<IBirdStateProvider> birdStateProvider,
                                     std::shared_ptr<IPowerGrindProgressionController> progressionController,
                                     std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                                     std::shared_ptr<const PowerGrindEvent> event,
                                     std::shared_ptr<IRewardsProvider> rewardsProvider);

    // A new logger; ArgumentNullException naming the first service that is missing (from the
    // service locator or this factory).
    std::shared_ptr<IPowerGrindAnalyticsLogger> Create() const;

private:
    std::shared_ptr<IBirdStateProvider> m_birdStateProvider;
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<const PowerGrindEvent> m_event;
    std::shared_ptr<IRewardsProvider> m_rewardsProvider;
};

}  // namespace Brask::Tezra::PowerGrind::Analytics
