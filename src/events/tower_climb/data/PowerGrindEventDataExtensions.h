#pragma once
// Helpers over a tower-climb event's saved state. They change the record in place and never
// save it: the live events core saves it with the player document.

#include "events/core/controller/EventDataComponents.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::PowerGrind {

class PersistentRewardQuantityExtensions {
public:
    // Straight copies both ways: nothing is scaled or checked.
    static Events::PersistentRewardQuantity ToPersistentRewardQuantity(
        const GameServer::Common::Models::Rewards::RewardQuantity& reward);
    static GameServer::Common::Models::Rewards::RewardQuantity ToRewardQuantity(
        const Events::PersistentRewardQuantity& reward);
};

class PowerGrindEventDataExtensions {
public:
    // Adds `toAdd` to the stash entry of its reward id in place, or appends a new entry at the
    // end. InvalidOperationException while the stash does not exist yet.
    static void AddRewardToStash(Events::PowerGrindEventData& progression,
                                 const GameServer::Common::Models::Rewards::RewardQuantity& toAdd);
};

class PowerGrindProgressionExtensions {
public:
    // The progression of the selected bird, created (and the list with it) when missing. The
    // reference stays valid until another progression is added.
    static Events::PowerGrindBirdProgression& GetSelectedBirdProgression(Events::PowerGrindEventData& data);
    // Appends a fresh progression for the selected bird (level 0, no cooldown) and returns it.
    static Events::PowerGrindBirdProgression& CreateBirdProgressionForSelectedBird(Events::PowerGrindEventData& data);
    // The floor the progression plays next (key Level + 1). InvalidOperationException when the
    // chapter has no such floor.
    static const GameServer::Common::Models::Events::Floor& GetCurrentFloor(
        const GameServer::Common::Models::Events::BirdChapter& chapter,
        const Events::PowerGrindBirdProgression& progression);
};

}  // namespace Brask::Tezra::PowerGrind
