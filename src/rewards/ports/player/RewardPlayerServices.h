#pragma once
// What the reward classes use of the player state: the wallet, the feather
// grant and the card level limit, served by an adapter over the player
// controller and the player data controller
// (rewards/player/PlayerRewardServices.h). The energy they read and refill is
// the player controller's own IPlayerEnergyController.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "player/controller/PlayerEnergyController.h"
#include "player/document/Wallet.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {
struct RepickInfo;
}

namespace Brask::Tezra::Player {

class IRewardPlayerController {
public:
    virtual ~IRewardPlayerController() = default;
    // Writing it changes the wallet of the saved player document.
    virtual std::shared_ptr<IWallet> GetWallet() = 0;
    // The highest card level the player can reach.
    virtual int32_t GetMaxCardLevel() = 0;
    // Adds the amount as tokens to the bird's card with those analytics
    // details and saves the player data locally.
    virtual void ConsumeFeathers(int32_t amount, const std::string& birdId,
                                 GameServer::Common::Models::Rewards::RewardSource source,
                                 GameServer::Common::Models::Rewards::RewardType type,
                                 const std::optional<Rewards::RepickInfo>& repickInfo,
                                 const std::optional<std::map<std::string, std::string>>& metadata) = 0;
};

}  // namespace Brask::Tezra::Player
