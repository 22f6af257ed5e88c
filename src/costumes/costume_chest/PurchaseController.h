#pragma once
// The costume chest roll: confirm the spend, take the gems, post the roll to the game server,
// turn its results into rewards, play the reveal and hand the rewards out.
//
// Spend and grant: a roll request that ends without an answer (offline, transport error, error
// status) rolled nothing, so the price goes back into the wallet and the flow answers false;
// the season pass's "OpenChest" is counted only once an answer arrived. With an answer the
// rewards are built and registered before anything else that can fail. The connecting popup
// is sent back on every path.
//
// Main thread only. No state between calls; a second Purchase while one runs is not refused.

#include <memory>

#include "costumes/costume_chest/IPurchaseController.h"

namespace Brask::Tezra::Gateway::Clients {
class ICostumeChestEventClient;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct {
class PaymentServiceActFeatureChecker;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class IConfirmationPresenterFactory;
}
namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::Costumes::CostumeChest {

class ICostumeChestGemWallet;
class ICostumeChestRewardsHandler;
class IFeaturedCostumeChestRewardsHandler;
class RewardEvaluator;
class RewardFactory;
class DuplicateCoinsAnalytics;

struct PurchaseControllerServices {
    std::shared_ptr<ICostumeChestGemWallet> Wallet;
    std::shared_ptr<Gateway::Clients::ICostumeChestEventClient> RollClient;
    std::shared_ptr<ICostumeChestRewardsHandler> RewardsHandler;
    std::shared_ptr<IFeaturedCostumeChestRewardsHandler> RevealHandler;
    std::shared_ptr<RewardEvaluator> Evaluator;
    std::shared_ptr<CostumeController> Costumes;
    std::shared_ptr<RewardFactory> Rewards;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
    std::shared_ptr<DuplicateCoinsAnalytics> Analytics;
    std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> PsaFeatureChecker;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory> Confirmations;
    // The full-screen popup stack that shows the connecting popup.
    std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
    // None: too few gems open no shop.
    std::shared_ptr<Shop::IGemShopFactory> GemShop;
    // Hears the gem display's refresh.
    std::shared_ptr<GameStates::IEventManager> EventManager;
};

class PurchaseController final : public IPurchaseController {
public:
    // Every service but GemShop is required (ArgumentNullException naming it).
    explicit PurchaseController(PurchaseControllerServices services);

    Runtime::Task<bool> Purchase(Runtime::Guid eventId, int32_t price, int32_t rollAmount) override;
    bool CanPurchase(int32_t price) override;

private:
    PurchaseControllerServices m_services;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
