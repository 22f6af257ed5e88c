#pragma once
// The player state as the reward classes reach it: the wallet and the card level limit of the
// player controller, the feather grant of the player data controller, and the eagle shop's section
// of the player document. RewardInstaller registers them.
//
// Main thread only.

#include <memory>

#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/ports/events/EagleShop.h"
#include "rewards/ports/player/RewardPlayerServices.h"

namespace Brask::Tezra::Rewards {

class RewardPlayerController final : public Player::IRewardPlayerController {
public:
    RewardPlayerController(std::shared_ptr<Player::PlayerController> player,
                           std::shared_ptr<Player::PlayerDataController> playerData);
    std::shared_ptr<Player::IWallet> GetWallet() override;
    int32_t GetMaxCardLevel() override;
    // The repick record's absent texts reach the inventory event as empty texts.
    void ConsumeFeathers(int32_t amount, const std::string& birdId,
                         GameServer::Common::Models::Rewards::RewardSource source,
                         GameServer::Common::Models::Rewards::RewardType type,
                         const std::optional<RepickInfo>& repickInfo,
                         const std::optional<std::map<std::string, std::string>>& metadata) override;

private:
    std::shared_ptr<Player::PlayerController> m_player;
    std::shared_ptr<Player::PlayerDataController> m_playerData;
};

// The purchased items of the eagle shop's section of the loaded player document; nothing is saved
// here (the reward's hand-out saves).
class PlayerEagleShopData final : public Events::IEagleShopDataProvider {
public:
    explicit PlayerEagleShopData(std::shared_ptr<Player::PlayerDataController> playerData);
    bool HasPurchasedItem(const std::string& itemId) override;
    void AddPurchasedItem(const std::string& itemId) override;

private:
    std::shared_ptr<Player::PlayerDataController> m_playerData;
};

}  // namespace Brask::Tezra::Rewards
