#pragma once
// What the player controller calls to report the live-event status of a player document: builds
// the player status of the document and sends "player_live_ops_status" with the running events and
// those the player is eligible for. Without one of its services it logs and sends nothing.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>

#include "player/ports/events/LiveEventPlayerStatus.h"
#include "events/content/player_status/PlayerStatusFactory.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Saga {
class IFeatureUnlockData;
}
namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events {

class LiveEventPlayerStatusReporter final : public ILiveEventPlayerStatusAnalytics {
public:
    using Interfaces = std::tuple<ILiveEventPlayerStatusAnalytics>;

    struct Services {
        std::shared_ptr<Analytics::IAnalyticsLogger> AnalyticsLogger;
        std::shared_ptr<Analytics::ISessionAnalytics> SessionAnalytics;
        std::shared_ptr<Analytics::IPlayerStateAnalytics> PlayerStateAnalytics;
        std::shared_ptr<EventController> Events;
        std::shared_ptr<Saga::IFeatureUnlockData> FeatureUnlockData;
        // Looked up at each report when left empty.
        std::function<PlayerStatusFactory::Services()> StatusServices;
    };

    explicit LiveEventPlayerStatusReporter(Services services);

    void SendPlayerStatus(const ::PlayerData& playerData) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Events
