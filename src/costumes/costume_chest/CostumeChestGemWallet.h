#pragma once
// The player's gems as a costume chest roll spends them: the withdrawal with its analytics
// arguments, and the give-back when the roll was not made. PlayerControllerGemWallet is the one
// over the player controller.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "player/controller/InventoryChange.h"

namespace Brask::Tezra::Player {
class PlayerController;
}

namespace Brask::Tezra::Costumes::CostumeChest {

class ICostumeChestGemWallet {
public:
    virtual ~ICostumeChestGemWallet() = default;
    virtual int32_t Gems() = 0;
    // Takes `args.HardCurrencyDelta` gems when the wallet holds them, announces the change,
    // saves and syncs; Failed (nothing taken) otherwise.
    virtual Player::PurchaseStatus RequestGemWithdrawal(const Player::InventoryChangeEventArgs& args) = 0;
    // Puts `amount` gems back and saves.
    virtual void GiveBackGems(int32_t amount) = 0;
};

class PlayerControllerGemWallet final : public ICostumeChestGemWallet {
public:
    // ArgumentNullException naming "playerController" for a null controller.
    explicit PlayerControllerGemWallet(std::shared_ptr<Player::PlayerController> playerController);

    int32_t Gems() override;
    Player::PurchaseStatus RequestGemWithdrawal(const Player::InventoryChangeEventArgs& args) override;
    void GiveBackGems(int32_t amount) override;

private:
    std::shared_ptr<Player::PlayerController> m_playerController;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
