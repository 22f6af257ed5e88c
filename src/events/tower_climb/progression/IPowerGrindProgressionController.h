#pragma once
// The one writer of a tower-climb event's saved state: every rule of the climb (run start, win,
// loss, bird choice, cash-out, attempts) changes the shared event data through this interface.
// Several controllers of one event agree because they work on the same data object.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Events {
class PowerGrindEventData;
struct PersistentRewardQuantity;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::PowerGrind {

class IPowerGrindProgressionController {
public:
    virtual ~IPowerGrindProgressionController() = default;

    // Marks a run as started and starts the selected bird's cooldown.
    virtual void OnRunStarted() = 0;
    // Sends the selected bird back to level 0 and empties the stash; the cooldown stays.
    virtual void OnRunLost() = 0;
    // The selected bird has won every floor of its chapter.
    virtual bool HasCompletedSelectedBirdChapter() = 0;
    // Pays the current floor (feathers multiplied) into the stash, adds the picked-up rewards
    // unchanged and advances the bird; returns the floor's rewards, then the picked-up ones.
    virtual std::vector<GameServer::Common::Models::Rewards::RewardQuantity> OnRunWon(
        const std::vector<GameServer::Common::Models::Rewards::RewardQuantity>& pickedUpRewards) = 0;
    // Switches the selected bird; another bird empties the stash.
    virtual void SelectBird(const std::string& birdId) = 0;
    // The event's data itself, its lists and selected bird filled in on first use.
    virtual std::shared_ptr<Events::PowerGrindEventData> GetCurrentProgression() = 0;
    // Ends the selected bird's climb after its stash was collected.
    virtual void FinishProgression() = 0;
    // The stash's entries as they are now; a copy, so what was read stays whole when the climb is
    // finished or lost afterwards.
    virtual std::vector<Events::PersistentRewardQuantity> GetRewards() = 0;
    // The configuration's chapter of the selected bird; none when it has none.
    virtual std::optional<GameServer::Common::Models::Events::BirdChapter> GetSelectedBirdChapter() = 0;
    // Every chapter's bird has a finished progression.
    virtual bool HasFullCompletion() = 0;
    // Records a run the application ended before its outcome was known.
    virtual void CaptureForceExit() = 0;
    // The bird's climb is over with at most its last floor missing.
    virtual bool HasFullChapterCompletion(const std::string& birdId) = 0;
    // Counts one more attempt of the current level.
    virtual void IncrementLevelAttempts() = 0;
    // The attempts of the current level; 1 while none is counted.
    virtual int32_t GetCurrentLevelAttempts() = 0;
};

}  // namespace Brask::Tezra::PowerGrind
