#pragma once
// The hat-coin shop's products: the product presenter (handing out under the costume chest),
// its view, the reward containers of its items and the factory that builds a product per item.
//
// Main thread only.

#include <memory>
#include <string>

#include "rewards/core/RewardContainerType.h"
#include "rewards/ui/RewardGrid.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductView.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Rewards {
class RewardDisplayContext;
}

namespace Brask::Tezra::CostumeChest {

// The container of an item: hats and evolutions with the white top-left number and the hat's
// name, any other reward without a number for one and with the small side number for more.
class CostumeChestRewardContainerFactory {
public:
    // ArgumentNullException for a missing collaborator.
    CostumeChestRewardContainerFactory(std::shared_ptr<Rewards::UI::IRewardContainerFactory> containerFactory,
                                       std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);

    // Null when the item's reward maps to none.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Shop::ShopItem& shopItem);
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType containerType, bool usePrefix,
                                                          int32_t renderQueue,
                                                          Frameworks::Localization::ILocale& locale,
                                                          const Rewards::RewardDisplayContext& displayContext,
                                                          const std::string& overrideLabelText);
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr& reward, Rewards::Size size,
                                                          Rewards::RewardContainerType containerType,
                                                          int32_t renderQueue,
                                                          Frameworks::Localization::ILocale& locale);

    // The container type of a reward in this shop.
    static Rewards::RewardContainerType ContainerTypeFor(const Rewards::IReward& reward);

private:
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_containerFactory;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

class CostumeChestShopProductPresenter final : public Shop::ShopProductPresenter {
public:
    explicit CostumeChestShopProductPresenter(Shop::ShopProductPresenterArgs args);

    void SetRewardContainerFactory(std::shared_ptr<CostumeChestRewardContainerFactory> factory) {
        m_rewardContainerFactory = std::move(factory);
    }

    // CostumeChest (61).
    Rewards::RewardModels::RewardSource ShopRewardSource() const override;
    // Null without a container factory.
    std::shared_ptr<Rewards::UI::IRewardContainer> CreateRewardContainer() override;

private:
    std::shared_ptr<CostumeChestRewardContainerFactory> m_rewardContainerFactory;
};

class CostumeChestShopProductView final : public Shop::ShopProductView {
public:
    static constexpr const char* TemplatePath = "UI/CostumeChest/CostumeChestShopProductView";
};

// Makes the view of a product (none when its template cannot be made).
class ICostumeChestShopProductViewFactory {
public:
    virtual ~ICostumeChestShopProductViewFactory() = default;
    virtual std::shared_ptr<Shop::IShopProductView> CreateView() = 0;
};

class CostumeChestShopProductFactory final : public Shop::IShopProductFactory {
public:
    // ArgumentNullException for a missing purchase adapter or availability evaluator factory.
    // Without a view factory the product views are made from their template.
    CostumeChestShopProductFactory(std::shared_ptr<Shop::IShopPurchaseProcessor> purchaseProcessor,
                                   std::shared_ptr<Shop::IShopProductAvailabilityEvaluatorFactory> evaluatorFactory,
                                   std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                                   std::shared_ptr<Shop::IShopConfirmationPopupFactory> confirmationPopupFactory,
                                   std::shared_ptr<Shop::IShopPurchaseAdapter> purchaseAdapter,
                                   std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                                   std::shared_ptr<ICostumeChestShopProductViewFactory> viewFactory = nullptr,
                                   std::shared_ptr<Rewards::UI::IRewardContainerFactory> containerFactory = nullptr);

    // InvalidOperationException when the product's view cannot be made.
    std::shared_ptr<Shop::IShopProductPresenter> Create(const Shop::ShopItem& shopItem, Shop::IShopView& parentView,
                                                        std::shared_ptr<Shop::IShopAnalytics> shopAnalytics) override;

private:
    std::shared_ptr<Shop::IShopPurchaseProcessor> m_purchaseProcessor;
    std::shared_ptr<Shop::IShopProductAvailabilityEvaluatorFactory> m_evaluatorFactory;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBird;
    std::shared_ptr<Shop::IShopConfirmationPopupFactory> m_confirmationPopupFactory;
    std::shared_ptr<Shop::IShopPurchaseAdapter> m_purchaseAdapter;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<ICostumeChestShopProductViewFactory> m_viewFactory;
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> m_containerFactory;
};

}  // namespace Brask::Tezra::CostumeChest
