#pragma once
// The bird fever rule: whether a fever runs, which birds it names, by how much it multiplies
// their power and whether a given bird benefits. The flock-power calculators, the reward icons,
// the event button and the fever's popup content ask it; it follows the event fetcher's refreshes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "events/core/controller/EventController.h"
#include "flock/ports/events/BirdFever.h"
#include "game/ports/events/ShutdownServices.h"
#include "runtime/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/ports/events/RunningEvents.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}

namespace Brask::Tezra::Events::BirdFever {

using BirdFeverEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::BirdFeverEventConfiguration>;

class BirdFeverService final : public IBirdFeverService, public IBirdFeverMultipliers, public IBirdFeverQuery {
public:
    using Interfaces = std::tuple<IBirdFeverService, IBirdFeverMultipliers, IBirdFeverQuery>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<EventController>,
                                    std::shared_ptr<Player::IPlayerUnlockedBirds>>;

    // ArgumentNullException naming the missing service.
    BirdFeverService(std::shared_ptr<Commons::ServerTime::IServerTime> time,
                     std::shared_ptr<EventController> eventController,
                     std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds);
    ~BirdFeverService() override;

    // Follows the fetcher's refreshes from now on; Dispose stops that.
    void Initialize();
    void Dispose() override;

    // A fever event whose window, both ends included, holds the server's now.
    bool IsEventActive() override;
    // The three below raise InvalidOperationException without an active fever.
    int32_t GetBirdMultiplier() override;
    // False for a bird the player has not unlocked.
    bool IsValidFeverEventIdentifier(const std::string& birdId) override;
    std::vector<std::string> GetBirdIds();

private:
    void RefreshBirdFeverEvents();
    std::shared_ptr<const BirdFeverEvent> TryGetActiveEvent();
    std::shared_ptr<const GameServer::Common::Models::Events::BirdFeverEventConfiguration> ActiveConfiguration();

    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    // Absent until first filled.
    std::optional<std::vector<std::shared_ptr<const BirdFeverEvent>>> m_events;
    Runtime::Connection m_refreshConnection;
};

}  // namespace Brask::Tezra::Events::BirdFever
