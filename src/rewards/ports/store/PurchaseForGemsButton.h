#pragma once
// What the hunt party popup uses of the shop's purchase-for-gems button, a scene component of the
// shop subsystem, which builds on the reward model: a button that shows a gem price against the
// wallet and, when tapped, withdraws the gems through the given request and calls the success
// callback, or opens the gem shop when the player cannot pay. Declared here in the owner's
// namespace; the shop builds the button.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "player/controller/InventoryChange.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Player {
class Wallet;
}

namespace Brask::Tezra::Shop {

class PurchaseForGemsButton : public UI::GUI::Button {
public:
    using GemWithdrawal = std::function<Player::PurchaseStatus(int32_t amount, Player::InventoryChangeType type,
                                                               const std::string& details)>;

    struct Purchase {
        int32_t Price = 0;
        std::shared_ptr<Player::Wallet> Wallet;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        GemWithdrawal Withdraw;
        Player::InventoryChangeType InventoryChange = Player::InventoryChangeType::BonusBirdPack;
        std::string Details;
        UI::ClickDelegate OnSuccess;
        // The price's affordability follows the wallet.
        bool AutoUpdate = true;
    };

    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer, Purchase purchase) = 0;
};

}  // namespace Brask::Tezra::Shop
