#pragma once
// Builds the hat-coin shop under a parent (the event popup's shop parent) from the service
// locator's services: its view from the template, the items of the running costume shop event
// from the game server, and the presenter with its products, purchase and analytics.
//
// Main thread only.

#include <memory>

#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class IPopupStack;
}
namespace Brask::Tezra::Rewards::UI {
class IRewardContainerFactory;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::Shop {
class IShopConfirmationPopupFactory;
class IShopPurchaseAdapter;
class IShopPurchaseProcessor;
class ShopConfirmationPopupFactory;
}  // namespace Brask::Tezra::Shop

namespace Brask::Tezra::CostumeChest {

class CostumeChestShopPresenter;
class CostumeChestShopProductFactory;

class CostumeChestShopFactory {
public:
    // ArgumentNullException "parent cannot be null for CostumeChestShop" for a null parent;
    // InvalidOperationException naming the first service the locator does not hold. The task
    // faults when the items cannot be read.
    Runtime::Task<std::shared_ptr<CostumeChestShopPresenter>> Create(Engine::Transform* parent);

    static std::shared_ptr<Shop::ShopConfirmationPopupFactory> CreateShopConfirmationPopupFactory(
        std::shared_ptr<UI::IPopupStack> popupStack,
        std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);
    // With a new availability evaluator factory.
    static std::shared_ptr<CostumeChestShopProductFactory> CreateCostumeChestShopProductFactory(
        std::shared_ptr<Shop::IShopPurchaseProcessor> purchaseProcessor,
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
        std::shared_ptr<Shop::IShopConfirmationPopupFactory> confirmationPopupFactory,
        std::shared_ptr<Shop::IShopPurchaseAdapter> purchaseAdapter,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);
};

}  // namespace Brask::Tezra::CostumeChest
