/*
 * Clears the current room of grublings in two passes over a copy of its pig list.
 */
#include "game/level/PigUtil.h"

#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

void PigUtil::KillAllGrublings() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    if (room == nullptr) return;
    // A copy: a kill may change the room's list.
    const std::vector<Pig*> pigs = room->Pigs();
    // The whole list is searched for a living boss before anything is killed, so a boss listed
    // last still spares every grubling before it.
    for (const Pig* pig : pigs) {
        if (pig != nullptr && pig->IsBossPig() && pig->IsPigAlive()) return;
    }
    for (Pig* pig : pigs) {
        if (pig != nullptr && pig->GetPigType() == PigType::Grubling) pig->KillPig(0.0f, false);
    }
}

}  // namespace Brask::Tezra::Run
