#pragma once
// What the UI's reward icons read of a reward and of where it is shown. The
// rewards subsystem owns IReward and RewardDisplayContext and, being above
// the UI, fills this record from them; the UI never sees its classes.
//
// Value types; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {

struct RewardDisplayInfo {
    GameServer::Common::Models::Rewards::RewardType rewardType = GameServer::Common::Models::Rewards::RewardType{};
    int32_t amount = 0;
    // The bird identifier of a feathers reward; none for other rewards.
    std::optional<std::string> identifier;
    // The reward's generic atlas sprite name.
    std::string spriteName;
    // Set for a reward whose amount may follow running events: whether it does.
    std::optional<bool> mutableAmountEnabled;
};

struct RewardDisplaySource {
    GameServer::Common::Models::Rewards::RewardSource rewardSource =
        GameServer::Common::Models::Rewards::RewardSource{};
};

}  // namespace Brask::Tezra::Rewards
