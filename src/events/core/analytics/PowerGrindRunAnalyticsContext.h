#pragma once
// Set while a tower-climb floor's run is played: "level_started" and "level_finished" carry the
// attempts at the floor ("event_level_attempts"), and "level_finished" the state of the run's
// reward pickups ("level_rewards_status"), when the run has pickups.
//
// The pickup state, per configured pickup (in the settings' order, joined with ";"): its id, its
// configured rewards, the rewards collected from it and the rewards of every spawn of it, joined
// with ","; a list is its rewards as "{type}_{amount}" ("{type}-{identifier}_{amount}" for a
// reward that names something) joined with ":", the rewards of one id merged by the reward merger.
//
// Main thread only; the attempts and pickups are read at each event.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "analytics/context/IAnalyticsContextService.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::Run {
class IRunPickupHandler;
}
namespace Brask::Tezra::Rewards {
class IRewardMerger;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::PowerGrind {
class IPowerGrindProgressionController;
}

namespace Brask::Tezra::PowerGrind::Analytics {

class PowerGrindRunPickupAnalytics {
public:
    using RunPickupSettings = std::unordered_map<std::string, GameServer::Common::Models::Shared::RunPickup>;

    // `runPickupSettings` and `runPickupHandler` may be null (a run without pickups); the merger
    // and the mapper are required (ArgumentNullException naming them).
    PowerGrindRunPickupAnalytics(std::shared_ptr<const RunPickupSettings> runPickupSettings,
                                 std::shared_ptr<Run::IRunPickupHandler> runPickupHandler,
                                 std::shared_ptr<Rewards::IRewardMerger> rewardMerger,
                                 std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);
    virtual ~PowerGrindRunPickupAnalytics() = default;

    // The pickup state; none when the run has no pickup settings, no pickups configured or no
    // pickup handler.
    virtual std::optional<std::string> Get();

private:
    std::shared_ptr<const RunPickupSettings> m_runPickupSettings;
    std::shared_ptr<Run::IRunPickupHandler> m_runPickupHandler;
    std::shared_ptr<Rewards::IRewardMerger> m_rewardMerger;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

class PowerGrindRunAnalyticsContext final : public ::Brask::Tezra::Analytics::IAnalyticsContext {
public:
    // Both are required (ArgumentNullException naming them).
    PowerGrindRunAnalyticsContext(std::shared_ptr<PowerGrindRunPickupAnalytics> runPickupAnalytics,
                                  std::shared_ptr<IPowerGrindProgressionController> progressionController);

    void AddContext(const std::string& eventName, ::Brask::Tezra::Analytics::AnalyticsFields& fields) override;

private:
    std::shared_ptr<PowerGrindRunPickupAnalytics> m_runPickupAnalytics;
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
};

}  // namespace Brask::Tezra::PowerGrind::Analytics
