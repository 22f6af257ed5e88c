#pragma once
// What the tower-climb event's screens and runs offer the live events core: the player's climb
// (the progression controller), the state of each bird's tower and the rewards of a chapter.
// The tower-climb event implements them when it is built; until then nothing binds them, and
// the core's tower-climb analytics take them from whoever builds the event's screens.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Events {
class PowerGrindEventData;
}

namespace Brask::Tezra::PowerGrind {

enum class BirdState : int32_t {
    Available = 0,
    Started = 1,
    Finished = 2,
    PartiallyFinished = 3,
    Locked = 4,
    Cooldown = 5,
};
TEZRA_ENUM(BirdState, Available, Started, Finished, PartiallyFinished, Locked, Cooldown)

class IBirdStateProvider {
public:
    virtual ~IBirdStateProvider() = default;
    virtual BirdState GetState(const std::string& birdId) = 0;
};

class IPowerGrindProgressionController {
public:
    virtual ~IPowerGrindProgressionController() = default;
    // The attempts of the floor being played.
    virtual int32_t GetCurrentLevelAttempts() = 0;
    virtual void IncrementLevelAttempts() = 0;
    // The player's saved climb of the event.
    virtual std::shared_ptr<const Events::PowerGrindEventData> GetCurrentProgression() = 0;
    // The configuration's chapter of the selected bird; none when the configuration has none.
    virtual std::optional<GameServer::Common::Models::Events::BirdChapter> GetSelectedBirdChapter() = 0;
};

class IRewardsProvider {
public:
    virtual ~IRewardsProvider() = default;
    // The reward quantities of every floor of `chapter`.
    virtual std::vector<GameServer::Common::Models::Rewards::RewardQuantity> GetAllChapterRewards(
        const GameServer::Common::Models::Events::BirdChapter& chapter) = 0;
};

}  // namespace Brask::Tezra::PowerGrind
