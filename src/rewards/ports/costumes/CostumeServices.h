#pragma once
// The costume controller as the reward model uses it. Owned by the costumes
// subsystem, which implements it and takes the declaration over.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Costumes {

class ICostumeController {
public:
    virtual ~ICostumeController() = default;
    // The score multiplier of a costume set, with or without the bonuses of
    // running events.
    virtual float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) = 0;
};

}  // namespace Brask::Tezra::Costumes
