#pragma once
// Whether a hat part boosts a bird's score, as the bird-power icons ask it. A
// narrow stand-in until the costumes subsystem implements it.
//
// Main thread only.

#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Costumes {

class ICostumeScoreBoostQuery {
public:
    virtual ~ICostumeScoreBoostQuery() = default;
    virtual bool IsScoreBoosted(const CostumePartId& costumePartId) = 0;
};

}  // namespace Brask::Tezra::Costumes
