#pragma once
// How the tower-climb event screen was opened: from outside a run (the entry points pass it as
// made) or on the way back from a floor run, with the run's outcome and the rewards picked up in
// it. Made by whoever opens the screen and read by the screen's presenter.

#include <vector>

#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::PowerGrind {

struct PowerGrindViewContext {
    bool IsInRun = false;
    bool HasWonRun = false;
    std::vector<GameServer::Common::Models::Rewards::RewardQuantity> RunPickupRewards;
};

}  // namespace Brask::Tezra::PowerGrind
