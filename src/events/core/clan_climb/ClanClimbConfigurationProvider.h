#pragma once
// The running clan climb and its configuration, read from the event controller. The running clan
// climb is the one running event whose configuration is a clan climb's; what reads it raises
// InvalidOperationException while none or more than one runs. The three running queries answer
// false while none runs instead.
//
// Main thread only.

#include <memory>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::ClanClimb {

using ClanClimbEventConfiguration = GameServer::Common::Models::Events::ClanClimbEventConfiguration;
using MilestoneReward = GameServer::Common::Models::Events::ClanClimb::MilestoneReward;
using PlacementReward = GameServer::Common::Models::Events::ClanClimb::PlacementReward;
using MilestoneRewardList = std::shared_ptr<const std::vector<MilestoneReward>>;
using PlacementRewardList = std::shared_ptr<const std::vector<PlacementReward>>;

class ClanClimbConfigurationProvider {
public:
    // ArgumentNullException for a missing controller or clock.
    ClanClimbConfigurationProvider(std::shared_ptr<EventController> eventFetcher,
                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    virtual ~ClanClimbConfigurationProvider() = default;

    // The end of the grace period.
    virtual Runtime::DateTime GetEventEndDate();
    virtual Runtime::DateTime GetGracePeriodBeginDate();
    virtual Runtime::Guid GetEventId();
    virtual bool IsRunningNotInGrace();
    virtual bool IsRunning();
    // Never null: an event without a list has an empty one.
    virtual PlacementRewardList GetPlacementRewards();
    // Whether the server clock lies in the grace period of the one running clan climb.
    virtual bool IsInGrace();
    // Null when the running event has no configuration or no list.
    MilestoneRewardList GetMilestoneRewards();

protected:
    // For test doubles that answer every query themselves.
    ClanClimbConfigurationProvider() = default;

private:
    std::shared_ptr<const ClanClimbEventConfiguration> RunningConfiguration();

    std::shared_ptr<EventController> m_eventFetcher;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Events::ClanClimb
