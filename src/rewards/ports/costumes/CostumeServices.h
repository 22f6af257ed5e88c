#pragma once
// The costume controller as the reward model uses it. Owned by the costumes
// subsystem, which implements it and takes the declaration over.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Costumes {

class ICostumeController {
public:
    virtual ~ICostumeController() = default;
    // The score multiplier of a costume set, with or without the bonuses of
    // running events.
    virtual float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) = 0;
    // The hat parts available to the player within the multiplier range, by
    // the birds' drop weights; owned parts left out when asked.
    virtual std::vector<Flock::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>& weightsPerBird, Player::IPlayerController& playerController,
        float minMultiplier, float maxMultiplier, bool filterOwnedHats) = 0;
};

}  // namespace Brask::Tezra::Costumes
