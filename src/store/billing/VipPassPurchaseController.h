#pragma once
// The premium pass purchase of the season pass's purchase popup: buys the pass through a purchase
// flow of its own, tells the player through the advisor when the purchase is pending or failed,
// and on success hands out what the purchase ledger holds for the pass's product (the oldest
// delivery not yet shown), marking it shown in the same local save as the rewards' registration,
// so that a second presentation, or one after a restart, hands out nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Vantor {
class IPaymentControllerAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Store::SeasonPass {
class ISeasonPassPurchase;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
}
namespace Core::BillingSystem::DelayedPurchase {
class PurchaseLedger;
}

namespace Brask::Tezra::Payment {

class IPurchaseFlow;

class IVipPassPurchaseController {
public:
    virtual ~IVipPassPurchaseController() = default;
    // The pass's display price; empty when the payment controller does not know the product.
    virtual std::string Price() = 0;
    virtual void Initialize() = 0;
    virtual Runtime::Task<Player::PurchaseStatus> Purchase() = 0;
};

class VipPassPurchaseController final : public IVipPassPurchaseController,
                                        public std::enable_shared_from_this<VipPassPurchaseController> {
public:
    static constexpr const char* LAYER_NAME = "SeasonPass";
    static constexpr const char* PENDING_KEY = "Purchase Pending";
    static constexpr const char* FAILED_KEY = "Purchase-Failed";
    static constexpr int32_t MESSAGE_MILLISECONDS = 2000;
    static constexpr int32_t RENDER_QUEUE = 5000;

    struct Services {
        std::shared_ptr<Commons::Vantor::IPaymentControllerAdapter> PaymentAdapter;
        std::shared_ptr<IPurchaseFlow> PurchaseFlow;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        // The pass's store product id.
        std::shared_ptr<Store::SeasonPass::ISeasonPassPurchase> ProductIdProvider;
        std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> PurchaseLedger;
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> Advisor;
        // Waits the milliseconds; the engine clock's delay when empty.
        std::function<Runtime::Task<void>(int32_t)> Wait;
    };

    // Every service but Wait is required (ArgumentNullException naming it).
    explicit VipPassPurchaseController(Services services);

    std::string Price() override;
    // Binds the flow to a new layer named "SeasonPass" with no purchase confirmation.
    void Initialize() override;
    // The flow's outcome, after its message or its hand-out; errors of either pass to the caller.
    Runtime::Task<Player::PurchaseStatus> Purchase() override;

private:
    Runtime::Task<void> Finish(Player::PurchaseStatus result);
    Runtime::Task<void> HandOut();
    Runtime::Task<void> ShowMessage(std::string key);

    Services m_services;
};

}  // namespace Brask::Tezra::Payment
