/*
 * Lets a chest roll read, withdraw and give back gems through the player controller, fetching the
 * wallet anew on each read or give-back instead of keeping it.
 */
#include "costumes/costume_chest/CostumeChestGemWallet.h"

#include "player/account/WalletExtensions.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::CostumeChest {

PlayerControllerGemWallet::PlayerControllerGemWallet(std::shared_ptr<Player::PlayerController> playerController)
    : m_playerController(std::move(playerController)) {
    if (!m_playerController) throw Runtime::ArgumentNullException("playerController");
}

// A missing wallet reads as 0 gems, so callers need no null check.
int32_t PlayerControllerGemWallet::Gems() {
    auto wallet = m_playerController->GetWallet();
    return wallet ? wallet->Gems : 0;
}

Player::PurchaseStatus PlayerControllerGemWallet::RequestGemWithdrawal(const Player::InventoryChangeEventArgs& args) {
    return m_playerController->GetPlayerDataController().RequestGemWithdrawal(args);
}

void PlayerControllerGemWallet::GiveBackGems(int32_t amount) {
    auto wallet = m_playerController->GetWallet();
    // Throws before anything changes: returning quietly would lose the gems being given back.
    if (!wallet) throw Runtime::InvalidOperationException("The player has no wallet to give the gems back to");
    // As a refund elsewhere: the gems come back as free gems.
    wallet->Gems = Tezra::Player::AddToBalance(wallet->Gems, amount, "gems");
    // Saved after the balance is changed, so the stored data includes the returned gems.
    m_playerController->GetPlayerDataController().SaveToLocalStorage();
}

}  // namespace Brask::Tezra::CostumeChest
