#pragma once
// The feather-meter event's rules over the running events and the per-bird records of the player
// document. A bird's event counts as running only once the player's last unlocked saga level has
// reached the event's MinimumSagaLevel. Any query may add the bird's record to the document.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "game/deck/ports/events/FeatherMeter.h"
#include "rewards/ports/events/FeatherMeter.h"

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
namespace Content {
class FeatherMeterPlayerData;
}
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::FeatherMeter {

class FeatherMeterEventController final : public IFeatherMeterEventController, public IFeatherMeterEvents {
public:
    using Interfaces = std::tuple<IFeatherMeterEventController, IFeatherMeterEvents>;

    FeatherMeterEventController(
        std::shared_ptr<IEventFetcher> eventController, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>> progress,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Content::FeatherMeterPlayerData>> playerData);

    bool HasRunningEvent(const std::string& birdId) override;
    // The first running feather-meter event of the bird, in the controller's order.
    std::shared_ptr<const FeatherMeterEvent> GetRunningEvent(const std::string& birdId) override;
    bool HasParticipatedExpiredEvent(const std::string& birdId) override;
    // Without a loaded section the record is made but kept nowhere (logged).
    std::shared_ptr<Content::FeatherMeterEventData> GetEventData(const std::string& birdId) override;
    std::shared_ptr<Content::FeatherMeterEventData> SetEventSeen(const FeatherMeterEvent& event) override;

    bool IsEventRunningFor(const std::string& birdId) override { return HasRunningEvent(birdId); }

private:
    std::shared_ptr<IEventFetcher> m_eventController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>> m_progress;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Content::FeatherMeterPlayerData>> m_playerData;
};

}  // namespace Brask::Tezra::Events::FeatherMeter
