#pragma once
// What the probability fiddler asks the game model about costumes.
//
// Main thread only.

#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::RezidEdUrereru {

class ICostumeStatusHandler {
public:
    virtual ~ICostumeStatusHandler() = default;
    // The player owns the part, or it already lies in this run's loot pile.
    virtual bool IsRewardAnOwnedCostume(const Costumes::CostumePartId& costumePart) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
